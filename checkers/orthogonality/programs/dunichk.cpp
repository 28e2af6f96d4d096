// dunichk: orthogonality checker in binary128, real binary64 data.
#include "qzt/cx.h"
#include "rt.h"
#include "orthogonality/unichk.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return chk_orth::unichk<double>();
}
