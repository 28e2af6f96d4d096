// zwprod: Gram matrix of the complex binary64 data set FN.Y, accumulated in binary128.
#include "qzt/cx.h"
#include "rt.h"
#include "xprod.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::xprod<qzt::cx<double>>("zwprod.exe N FN");
}
