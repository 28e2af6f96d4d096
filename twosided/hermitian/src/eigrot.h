// eigrot.h: the program body of the Hermitian Jacobi programs zeigrot
// (complex binary64, ZJAEVD) and ceigrot (complex binary32, CJAEVD).
//
//   zeigrot FN N JOB     ceigrot FN N JOB
// reads FN.A (FN.a), N x N complex, lets ?JAEVD diagonalise it with the job
// spec JOB, reports "[INFO] S=" and "INFO=" on standard error, prints the
// eigenvalues (largest first) on standard output and writes them to FN.E
// (FN.e), and with JOB bit 1 the eigenvectors to FN.U (FN.u).  A negative N
// stands for its magnitude and makes the run verbose: the matrix is printed
// (orders up to 9) and the driver's messages go to standard error.
#ifndef HEIG_EIGROT_H
#define HEIG_EIGROT_H

namespace heig {

template <class R>
int eigrot();

}  // namespace heig

// The programs and their real types.
#define QZT_EIGROT_PROGRAMS(X) \
  X(zeigrot, double)           \
  X(ceigrot, float)

#endif  // HEIG_EIGROT_H
