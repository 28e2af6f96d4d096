// dmkpair: GSVD pair test-data generator, real binary64.
#include "pair/mkpair.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_pair::mkpair<double>();
}
