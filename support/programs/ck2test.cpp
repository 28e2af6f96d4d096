// ck2test: accuracy test of the 2x2 hyperbolic-rotation kernel qzt_cljv2
// against qzt_wljv2 on random matrices.
#include "k2test.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return k2::k2test<qzt::cx<float>>();
}
