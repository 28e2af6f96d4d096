// zeigrot: eigenvalues and eigenvectors of a complex binary64 Hermitian matrix
// by the classical Jacobi method (ZJAEVD).
#include "eigrot.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return heig::eigrot<double>();
}
