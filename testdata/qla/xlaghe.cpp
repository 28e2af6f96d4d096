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
#include "qla.h"
using namespace qla;


extern "C" void xlaghe_(const i64 *n_, const i64 *k_, const qreal *d, qcx *a, const i64 *lda_,
                        i64 *iseed, qcx *work, i64 *info) {
  const i64 n = *n_, k = *k_, lda = *lda_;
  *info = 0;
  if (n < 0) *info = -1;
  else if (k < 0 || k > n - 1) *info = -2;
  else if (lda < (n > 1 ? n : 1)) *info = -5;
  if (*info < 0) {
    report("XLAGHE", -*info);
    return;
  }
  auto A = [&](i64 i, i64 j) -> qcx & { return a[(i - 1) + (j - 1) * lda]; };
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(i, j) = qcx{0, 0};
  for (i64 i = 1; i <= n; ++i) A(i, i) = cx(d[i - 1]);

  const i64 ione = 1, three = 3;
  const qcx half{0.5Q, 0}, czero{0, 0}, cone{1, 0}, mone{-1, 0};
  if (k == 0) {
    // As in QLAGSY: diag(D), with the draws consumed.
    for (i64 i = n - 1; i >= 1; --i) {
      const i64 m = n - i + 1;
      xlarnv_(&three, iseed, &m, work);
    }
  } else {
    for (i64 i = n - 1; i >= 1; --i) {
      const i64 m = n - i + 1;
      xlarnv_(&three, iseed, &m, work);
      qcx wa;
      const qcx tau = reflector(m, work, wa);
      xhemv_("L", &m, &tau, &A(i, i), &lda, work, &ione, &czero, work + n, &ione, 1);
      const qcx p = (half * tau) * xdotc_(&m, work + n, &ione, work, &ione);
      const qcx alpha{-p.re, -p.im};
      xaxpy_(&m, &alpha, work, &ione, work + n, &ione);
      xher2_("L", &m, &mone, work, &ione, work + n, &ione, &A(i, i), &lda, 1);
    }
    for (i64 i = 1; i <= n - 1 - k; ++i) {
      const i64 m = n - k - i + 1, km1 = k - 1;
      qcx *u = &A(k + i, i);
      qcx wa;
      const qcx tau = reflector(m, u, wa);
      const qcx mtau{-tau.re, -tau.im};
      if (km1 > 0) {
        xgemv_("C", &m, &km1, &cone, &A(k + i, i + 1), &lda, u, &ione, &czero, work, &ione, 1);
        xgerc_(&m, &km1, &mtau, u, &ione, work, &ione, &A(k + i, i + 1), &lda);
      }
      xhemv_("L", &m, &tau, &A(k + i, k + i), &lda, u, &ione, &czero, work, &ione, 1);
      const qcx p = (half * tau) * xdotc_(&m, work, &ione, u, &ione);
      const qcx alpha{-p.re, -p.im};
      xaxpy_(&m, &alpha, u, &ione, work, &ione);
      xher2_("L", &m, &mone, u, &ione, work, &ione, &A(k + i, k + i), &lda, 1);
      A(k + i, i) = qcx{-wa.re, -wa.im};
      for (i64 j = k + i + 1; j <= n; ++j) A(j, i) = czero;
    }
  }
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(j, i) = conj(A(i, j));
}
