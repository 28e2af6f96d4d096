// zmkasym: skew-symmetric test-data generator (complex skew-Hermitian, binary64).
#include "qzt/cx.h"
#include "rt.h"
#include "asym/mkasym.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_asym::mkasym<qzt::cx<double>>();
}
