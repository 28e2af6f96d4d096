// QSYR2: A := alpha*x*y^T + alpha*y*x^T + A on one triangle; a column with
// x_j = y_j = 0 is skipped.
#include "syr_check.h"
using namespace qla;

// Checks the arguments, then updates the chosen triangle column by column, adding x*t1 and y*t2
// with both scalars fixed per column; n = 0 or alpha = 0 returns with A untouched.
extern "C" void qsyr2_(const char *uplo, const i64 *n_, const qreal *alpha_, const qreal *x_,
                       const i64 *incx_, const qreal *y_, const i64 *incy_, qreal *a_,
                       const i64 *lda_, std::size_t) {
  const wreal *x = wk(x_), *y = wk(y_);
  wreal *a = wk(a_);
  const i64 n = *n_, incx = *incx_, incy = *incy_, lda = *lda_;
  if (!syr2_checks("QSYR2 ", uplo, n, incx, incy, lda)) return;
  const wreal alpha = wk(*alpha_);
  if (n == 0 || alpha == 0) return;
  const bool upper = opt(uplo, "U");
  const i64 kx = start(n, incx), ky = start(n, incy);
  for (i64 j = 0, jx = kx, jy = ky; j < n; ++j, jx += incx, jy += incy) {
    if (x[jx] == 0 && y[jy] == 0) continue;
    const wreal t1 = alpha * y[jy], t2 = alpha * x[jx];
    wreal *aj = a + j * lda;
    if (upper) {
      for (i64 i = 0, ix = kx, iy = ky; i <= j; ++i, ix += incx, iy += incy)
        aj[i] = (aj[i] + x[ix] * t1) + y[iy] * t2;
    } else if (incx == 1 && incy == 1) {
      for (i64 i = j; i < n; ++i) aj[i] = (aj[i] + x[i] * t1) + y[i] * t2;
    } else {
      // Row i starts at the diagonal, so the vector offsets start at jx and jy, not kx and ky:
      // with incx = 2 and j = 3, x is read from kx + 6 on.
      for (i64 i = j, ix = jx, iy = jy; i < n; ++i, ix += incx, iy += incy)
        aj[i] = (aj[i] + x[ix] * t1) + y[iy] * t2;
    }
  }
}
