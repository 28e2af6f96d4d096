// zmkeig: Hermitian eigenproblem test-data generator, complex binary64.
#include "eig/mkeig.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_eig::mkeig<qzt::cx<double>>();
}
