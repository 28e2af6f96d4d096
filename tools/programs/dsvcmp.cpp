// dsvcmp: SVD residual table of a one-sided solver's real binary64 run, in binary128.
#include "rt.h"
#include "svcmp.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::gsvcmp<double>();
}
