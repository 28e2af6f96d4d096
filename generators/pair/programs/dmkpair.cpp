// dmkpair: GSVD pair test-data generator, real binary64.
#include "tmkpair/mkpair.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmkpair::mkpair<double>();
}
