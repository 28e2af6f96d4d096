// XHER2: A := alpha*x*y^H + conj(alpha)*y*x^H + A on one triangle; the
// diagonal ends with imaginary parts +0, also in skipped columns.
#include "syr_check.h"
using namespace qla;

// Validates the arguments, then adds the rank-two update column by column to the chosen triangle,
// handling each diagonal entry outside the inner loop so that it is stored as real.
extern "C" void xher2_(const char *uplo, const i64 *n_, const qcx *alpha_, const qcx *x_,
                       const i64 *incx_, const qcx *y_, const i64 *incy_, qcx *a_, const i64 *lda_,
                       std::size_t) {
  const wcx *x = wk(x_), *y = wk(y_);
  wcx *a = wk(a_);
  const i64 n = *n_, incx = *incx_, incy = *incy_, lda = *lda_;
  if (!syr2_checks("XHER2 ", uplo, n, incx, incy, lda)) return;
  const wcx alpha = wk(*alpha_);
  // This return comes before the column loop, so with alpha = 0 the diagonal keeps whatever
  // imaginary parts it had.
  if (n == 0 || is_zero(alpha)) return;
  const bool upper = opt(uplo, "U");
  const i64 kx = start(n, incx), ky = start(n, incy);
  for (i64 j = 0, jx = kx, jy = ky; j < n; ++j, jx += incx, jy += incy) {
    wcx *aj = a + j * lda;
    if (is_zero(x[jx]) && is_zero(y[jy])) {
      aj[j] = wcx{aj[j].re, 0};
      continue;
    }
    const wcx t1 = alpha * conj(y[jy]), t2 = conj(alpha * x[jx]);
    if (upper) {
      for (i64 i = 0, ix = kx, iy = ky; i < j; ++i, ix += incx, iy += incy)
        aj[i] = (aj[i] + x[ix] * t1) + y[iy] * t2;
      // The two products are conjugates of each other, so their exact sum is real: alpha = 1, x_j
      // = 1+i, y_j = 2 gives (2+2i) + (2-2i) = 4.
      aj[j] = wcx{aj[j].re + (x[jx] * t1 + y[jy] * t2).re, 0};
    } else {
      aj[j] = wcx{aj[j].re + (x[jx] * t1 + y[jy] * t2).re, 0};
      for (i64 i = j + 1, ix = jx + incx, iy = jy + incy; i < n; ++i, ix += incx, iy += incy)
        aj[i] = (aj[i] + x[ix] * t1) + y[iy] * t2;
    }
  }
}
