// zmkasym: skew-symmetric test-data generator (complex skew-Hermitian, binary64).
#include "qzt/cx.h"
#include "rt.h"
#include "tmkasym/mkasym.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmkasym::mkasym<qzt::cx<double>>();
}
