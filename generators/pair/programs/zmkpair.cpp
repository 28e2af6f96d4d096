// zmkpair: GSVD pair test-data generator, complex binary64.
#include "tmkpair/mkpair.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmkpair::mkpair<qzt::cx<double>>();
}
