// jaevd.h: ?JAEVD, the classical (largest pivot first) Jacobi method for a
// complex Hermitian matrix, with a selectable 2x2 kernel.
//
//   ZJAEVD(JOB, N, A, LDA, U, LDU, S, INFO)   complex binary64
//   CJAEVD(JOB, N, A, LDA, U, LDU, S, INFO)   complex binary32
//   JOB   in      bits: 1 accumulate the eigenvectors in U; 2 LAPACK's
//                 ?LAEV2 in place of ?JAEV2; 4 the alternative
//                 negligibility test 2|A(p,q)| / |A(p,p) - A(q,q)| > 0;
//                 8 the matrix is given in the lower triangle.  0 to 15.
//   N     in      the order, N >= 0
//   A     in/out  the matrix in its upper (JOB bit 8: lower) triangle; out:
//                 its scaled diagonal form, the diagonal non-increasing with
//                 imaginary parts +0, the strict upper triangle zero.  Only
//                 the upper triangle is written.
//   LDA   in      leading dimension of A, >= N
//   U     in/out  N x N, referenced with JOB bit 1 only: set to the identity
//                 (INFO >= 0 on entry) or a given unitary matrix (INFO < 0),
//                 multiplied by every rotation and swap; column j belongs to
//                 the eigenvalue A(j,j)
//   LDU   in      leading dimension of U, >= N (tested also without U)
//   S     in/out  in: the message channel: < 0 channel -S-1 (-1: standard
//                 error), 0 none, > 0 channel -S (a unit the caller opened).
//                 out: eigenvalue j = A(j,j) * 2^S; after error -7 the
//                 current scaling exponent, not negated
//   INFO  in/out  in: F; the step limit is F (F >= 0) or -F-1 (F < 0), and
//                 no limit (0) stops at 2147483647 steps.  out: the number
//                 of steps (pivot choices: rotations, clearings, swaps and
//                 the last one that finds nothing to do), or -6 LDU < N,
//                 -4 LDA < N, -2 N < 0, -1 JOB outside 0..15, -3 a
//                 non-finite entry or a diagonal entry with a nonzero
//                 imaginary part, -5 a given U with a non-finite part, -7 a
//                 largest modulus that is not finite during the iteration.
#ifndef HEIG_JAEVD_H
#define HEIG_JAEVD_H

#include "heig_kind.h"

namespace heig {

// The step limit that an entry INFO of F asks for: F or -F-1, and the
// largest 32-bit count for no limit, so that the step count cannot wrap.
int step_limit(int f);

template <class R>
void jaevd(const int &job, const int &n, cx<R> *a, const int &lda, cx<R> *u, const int &ldu,
           int &s, int &info);

}  // namespace heig

// The named entry points, full names first, over the real type R.  Defined
// in jaevd.cpp through this list, which also instantiates jaevd.
#define QZT_JAEVD_ENTRIES(X) \
  X(ZJAEVD, double)          \
  X(CJAEVD, float)
#define QZT_JAEVD_SIGNATURE(NAME, R)                                                    \
  void NAME(const int *job, const int *n, heig::cx<R> *a, const int *lda, heig::cx<R> *u, \
            const int *ldu, int *s, int *info)
#define QZT_JAEVD_DECLARE(NAME, R) QZT_JAEVD_SIGNATURE(NAME, R);
extern "C" {
QZT_JAEVD_ENTRIES(QZT_JAEVD_DECLARE)
}

#endif  // HEIG_JAEVD_H
