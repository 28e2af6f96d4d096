// XLARGE: A := U*A*U^H with U a random unitary matrix, the product of N
// Householder reflections of complex normal random vectors.
//
//   N      in      int64        order, N >= 0
//   A      in/out  complex binary128(LDA,N)
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1) uniform steps
//   WORK   work    complex binary128(2N)
//   INFO   out     int64        0, or -1, -3 for the invalid argument
#include "testmat_body.h"
using namespace qla;

extern "C" void xlarge_(const i64 *n, qcx *a, const i64 *lda, i64 *iseed, qcx *work,
                        i64 *info) {
  large_body<wcx>("XLARGE", *n, wk(a), *lda, iseed, wk(work), info);
}
