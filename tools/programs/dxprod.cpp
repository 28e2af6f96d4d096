// dxprod: Gram matrix of the real binary64 data set FN.Y, accumulated in binary128.
#include "rt.h"
#include "xprod.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::xprod<double>("dxprod.exe N FN");
}
