// ceigrot: eigenvalues and eigenvectors of a complex binary32 Hermitian matrix
// by the classical Jacobi method (CJAEVD).
#include "eigrot.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return heig::eigrot<float>();
}
