// dtsdrv: two-sided Jacobi eigensolver for Hermitian and J-Hermitian
// matrices, working type real binary64.
#include "rt.h"
#include "tsdrv.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tsj::tsdrv<double>("dtsdrv");
}
