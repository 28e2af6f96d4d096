// xrandsm: Gram matrix of a seeded random square matrix, real binary128.
#include "randsm.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::randsm<crq::q128>();
}
