// QLARGE: A := U*A*U^T with U a random orthogonal matrix, the product of N
// Householder reflections of normal random vectors (lengths 1, 2, ..., N).
//
//   N      in      int64        order, N >= 0
//   A      in/out  binary128(LDA,N)
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1) uniform steps
//   WORK   work    binary128(2N)
//   INFO   out     int64        0, or -1, -3 for the invalid argument
#include "qla.h"
using namespace qla;

extern "C" void qlarge_(const i64 *n_, qreal *a, const i64 *lda_, i64 *iseed, qreal *work,
                        i64 *info) {
  const i64 n = *n_, lda = *lda_;
  *info = 0;
  if (n < 0) *info = -1;
  else if (lda < (n > 1 ? n : 1)) *info = -3;
  if (*info < 0) {
    report("QLARGE", -*info);
    return;
  }
  const i64 ione = 1, three = 3;
  const qreal qone = 1, qzero = 0;
  for (i64 i = n; i >= 1; --i) {
    const i64 len = n - i + 1;
    qlarnv_(&three, iseed, &len, work);
    qreal wa;
    const qreal tau = reflector(len, work, wa);
    const qreal mtau = -tau;
    qreal *ai = a + (i - 1), *aci = a + (i - 1) * lda, *y = work + n;
    qgemv_("T", &len, &n, &qone, ai, &lda, work, &ione, &qzero, y, &ione, 1);
    qger_(&len, &n, &mtau, work, &ione, y, &ione, ai, &lda);
    qgemv_("N", &n, &len, &qone, aci, &lda, work, &ione, &qzero, y, &ione, 1);
    qger_(&n, &len, &mtau, y, &ione, work, &ione, aci, &lda);
  }
}
