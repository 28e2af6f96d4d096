// skwfull: skew-symmetric factorisation driver (FN N TOL), see skwdrv.h.
#include "rt.h"
#include "skwdrv.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return skw::skwdrv(skw::Driver::full);
}
