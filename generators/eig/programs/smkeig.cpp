// smkeig: Hermitian eigenproblem test-data generator, real binary32.
#include "eig/mkeig.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_eig::mkeig<float>();
}
