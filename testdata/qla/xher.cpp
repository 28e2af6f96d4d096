// XHER: A := alpha*x*x^H + A on one triangle (alpha real); the diagonal
// ends with imaginary parts +0, also in the columns skipped for x_j = 0.
#include "syr_check.h"
using namespace qla;

extern "C" void xher_(const char *uplo, const i64 *n_, const qreal *alpha_, const qcx *x,
                      const i64 *incx_, qcx *a, const i64 *lda_, std::size_t) {
  const i64 n = *n_, incx = *incx_, lda = *lda_;
  if (!syr_checks("XHER  ", uplo, n, incx, lda)) return;
  const qreal alpha = *alpha_;
  if (n == 0 || alpha == 0) return;
  const bool upper = opt(uplo, "U");
  const i64 kx = start(n, incx);
  const qcx al{alpha, 0};
  for (i64 j = 0, jx = kx; j < n; ++j, jx += incx) {
    qcx *aj = a + j * lda;
    if (is_zero(x[jx])) {
      aj[j] = qcx{aj[j].re, 0};
      continue;
    }
    const qcx t = al * conj(x[jx]);
    if (upper) {
      for (i64 i = 0, ix = kx; i < j; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
      aj[j] = qcx{aj[j].re + (x[jx] * t).re, 0};
    } else {
      aj[j] = qcx{aj[j].re + (t * x[jx]).re, 0};
      for (i64 i = j + 1, ix = jx + incx; i < n; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
    }
  }
}
