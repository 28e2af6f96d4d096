// dxcolscl: column-scaled binary128 input (FN.YX) from a real binary64 matrix.
#include "colscl.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::colscl<double>();
}
