// QLAGSY: a random symmetric matrix with eigenvalues D: diag(D) under N-1
// random two-sided Householder reflections, then reduced to K subdiagonals.
// Only the lower triangle is worked on; the upper one is mirrored at the end.
//
//   N      in      int64        order, N >= 0
//   K      in      int64        subdiagonals kept, 0 <= K <= N-1
//   D      in      binary128(N) the eigenvalues
//   A      out     binary128(LDA,N) the matrix, both triangles
//   LDA    in      int64        LDA >= max(1, N)
//   ISEED  in/out  int64(4)     seed, advanced by N*(N+1)-2 uniform steps
//   WORK   work    binary128(2N)
//   INFO   out     int64        0, or -1, -2, -5 for the invalid argument
// K = 0 with N >= 2 gives diag(D) (the draws are consumed all the same).
#include "qla.h"
using namespace qla;

extern "C" void qlagsy_(const i64 *n_, const i64 *k_, const qreal *d, qreal *a, const i64 *lda_,
                        i64 *iseed, qreal *work, i64 *info) {
  const i64 n = *n_, k = *k_, lda = *lda_;
  *info = 0;
  if (n < 0) *info = -1;
  else if (k < 0 || k > n - 1) *info = -2;
  else if (lda < (n > 1 ? n : 1)) *info = -5;
  if (*info < 0) {
    report("QLAGSY", -*info);
    return;
  }
  auto A = [&](i64 i, i64 j) -> qreal & { return a[(i - 1) + (j - 1) * lda]; };
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(i, j) = 0;
  for (i64 i = 1; i <= n; ++i) A(i, i) = d[i - 1];

  const i64 ione = 1, three = 3;
  const qreal half = 0.5Q, zero = 0, mone = -1, one = 1;
  if (k == 0) {
    // No reflection keeps the spectrum and leaves no subdiagonal: the only
    // such matrix is diag(D) itself.  The draws are consumed all the same.
    for (i64 i = n - 1; i >= 1; --i) {
      const i64 m = n - i + 1;
      qlarnv_(&three, iseed, &m, work);
    }
  } else {
    for (i64 i = n - 1; i >= 1; --i) {
      const i64 m = n - i + 1;
      qlarnv_(&three, iseed, &m, work);
      qreal wa;
      const qreal tau = reflector(m, work, wa);
      qsymv_("L", &m, &tau, &A(i, i), &lda, work, &ione, &zero, work + n, &ione, 1);
      const qreal alpha = -((half * tau) * qdot_(&m, work + n, &ione, work, &ione));
      qaxpy_(&m, &alpha, work, &ione, work + n, &ione);
      qsyr2_("L", &m, &mone, work, &ione, work + n, &ione, &A(i, i), &lda, 1);
    }
    // Band reduction: annihilate below the K-th subdiagonal column by column.
    for (i64 i = 1; i <= n - 1 - k; ++i) {
      const i64 m = n - k - i + 1, km1 = k - 1;
      qreal *u = &A(k + i, i);
      qreal wa;
      const qreal tau = reflector(m, u, wa);
      const qreal mtau = -tau;
      if (km1 > 0) {
        qgemv_("T", &m, &km1, &one, &A(k + i, i + 1), &lda, u, &ione, &zero, work, &ione, 1);
        qger_(&m, &km1, &mtau, u, &ione, work, &ione, &A(k + i, i + 1), &lda);
      }
      qsymv_("L", &m, &tau, &A(k + i, k + i), &lda, u, &ione, &zero, work, &ione, 1);
      const qreal alpha = -((half * tau) * qdot_(&m, work, &ione, u, &ione));
      qaxpy_(&m, &alpha, u, &ione, work, &ione);
      qsyr2_("L", &m, &mone, u, &ione, work, &ione, &A(k + i, k + i), &lda, 1);
      A(k + i, i) = -wa;
      for (i64 j = k + i + 1; j <= n; ++j) A(j, i) = 0;
    }
  }
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(j, i) = A(i, j);
}
