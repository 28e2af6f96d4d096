// dk2test: accuracy test of the 2x2 hyperbolic-rotation kernel qzt_dljv2
// against qzt_xljv2 on random matrices.
#include "k2test.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return k2::k2test<double>();
}
