// dmkasym: skew-symmetric test-data generator (real skew-symmetric, binary64).
#include "qzt/cx.h"
#include "rt.h"
#include "asym/mkasym.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_asym::mkasym<double>();
}
