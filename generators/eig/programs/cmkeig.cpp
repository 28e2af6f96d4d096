// cmkeig: Hermitian eigenproblem test-data generator, complex binary32.
#include "tmkeig/mkeig.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmkeig::mkeig<qzt::cx<float>>();
}
