// XLARGE: A := U*A*U^H with U a random unitary matrix, the product of N
// Householder reflections of complex normal random vectors.
//
//   N      in      int64        order, N >= 0
//   A      in/out  complex binary128(LDA,N)
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1) uniform steps
//   WORK   work    complex binary128(2N)
//   INFO   out     int64        0, or -1, -3 for the invalid argument
#include "qla.h"
using namespace qla;

extern "C" void xlarge_(const i64 *n_, qcx *a, const i64 *lda_, i64 *iseed, qcx *work,
                        i64 *info) {
  const i64 n = *n_, lda = *lda_;
  *info = 0;
  if (n < 0) *info = -1;
  else if (lda < (n > 1 ? n : 1)) *info = -3;
  if (*info < 0) {
    report("XLARGE", -*info);
    return;
  }
  const i64 ione = 1, three = 3;
  const qcx czero{0, 0}, cone{1, 0};
  for (i64 i = n; i >= 1; --i) {
    const i64 len = n - i + 1;
    xlarnv_(&three, iseed, &len, work);
    qcx wa;
    const qcx tau = reflector(len, work, wa);
    const qcx mtau{-tau.re, -tau.im};
    qcx *ai = a + (i - 1), *aci = a + (i - 1) * lda, *y = work + n;
    xgemv_("C", &len, &n, &cone, ai, &lda, work, &ione, &czero, y, &ione, 1);
    xgerc_(&len, &n, &mtau, work, &ione, y, &ione, ai, &lda);
    xgemv_("N", &n, &len, &cone, aci, &lda, work, &ione, &czero, y, &ione, 1);
    xgerc_(&n, &len, &mtau, y, &ione, work, &ione, aci, &lda);
  }
}
