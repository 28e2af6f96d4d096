// XLAGHE: a random Hermitian matrix with eigenvalues D: diag(D) under N-1
// random two-sided Householder reflections, then reduced to K subdiagonals.
// Only the lower triangle is worked on; the upper one is the conjugate mirror.
//
//   N      in      int64        order, N >= 0
//   K      in      int64        subdiagonals kept, 0 <= K <= N-1
//   D      in      binary128(N) the (real) eigenvalues
//   A      out     complex binary128(LDA,N) the matrix, both triangles
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1)-2 uniform steps
//   WORK   work    complex binary128(2N)
//   INFO   out     int64        0, or -1, -2, -5 for the invalid argument
// K = 0 with N >= 2 gives diag(D) (the draws are consumed all the same).
#include "testmat_body.h"
using namespace qla;

extern "C" void xlaghe_(const i64 *n, const i64 *k, const qreal *d, qcx *a, const i64 *lda,
                        i64 *iseed, qcx *work, i64 *info) {
  lagsy_body<wcx>("XLAGHE", *n, *k, wk(d), wk(a), *lda, iseed, wk(work), info);
}
