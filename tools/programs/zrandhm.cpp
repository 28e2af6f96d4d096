// zrandhm: Gram matrix of a seeded random square matrix, complex binary64.
#include "qzt/cx.h"
#include "randsm.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::randsm<qzt::cx<double>>();
}
