// zwcolscl: column-scaled binary128 input (FN.YX) from a complex binary64 matrix.
#include "colscl.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::colscl<qzt::cx<double>>();
}
