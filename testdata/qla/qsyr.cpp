// QSYR: A := alpha*x*x^T + A on one triangle; a column with x_j = 0 is skipped.
#include "syr_check.h"
using namespace qla;

extern "C" void qsyr_(const char *uplo, const i64 *n_, const qreal *alpha_, const qreal *x,
                      const i64 *incx_, qreal *a, const i64 *lda_, std::size_t) {
  const i64 n = *n_, incx = *incx_, lda = *lda_;
  if (!syr_checks("QSYR  ", uplo, n, incx, lda)) return;
  const qreal alpha = *alpha_;
  // With alpha = 0, A stays untouched even when x holds a NaN.
  if (n == 0 || alpha == 0) return;
  const bool upper = opt(uplo, "U");
  const i64 kx = start(n, incx);
  for (i64 j = 0, jx = kx; j < n; ++j, jx += incx) {
    if (x[jx] == 0) continue;
    const qreal t = alpha * x[jx];
    qreal *aj = a + j * lda;
    if (upper) {
      // Rows 0 to j restart x at kx; for j = 2 this updates three entries.
      for (i64 i = 0, ix = kx; i <= j; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
    } else if (incx == 1) {
      for (i64 i = j; i < n; ++i) aj[i] = aj[i] + x[i] * t;
    } else {
      // Rows begin at the diagonal, so ix starts at jx, the position of x_j, not at kx.
      for (i64 i = j, ix = jx; i < n; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
    }
  }
}
