// QLARGE: A := U*A*U^T with U a random orthogonal matrix, the product of N
// Householder reflections of normal random vectors (lengths 1, 2, ..., N).
//
//   N      in      int64        order, N >= 0
//   A      in/out  binary128(LDA,N)
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1) uniform steps
//   WORK   work    binary128(2N)
//   INFO   out     int64        0, or -1, -3 for the invalid argument
#include "testmat_body.h"
using namespace qla;

extern "C" void qlarge_(const i64 *n, qreal *a, const i64 *lda, i64 *iseed, qreal *work,
                        i64 *info) {
  large_body<wreal>("QLARGE", *n, wk(a), *lda, iseed, wk(work), info);
}
