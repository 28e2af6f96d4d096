// XROTM: applies the 2x2 matrix [[A, C], [B, D]] (A, D real, B, C complex)
// to two complex vectors from the left or the right; hands the call to the
// specialisation chosen by which of B and C have a zero imaginary part.
#include "qla.h"
using namespace qla;

extern "C" void xrotm_(const char *side, const i64 *n, qcx *x, const i64 *incx, qcx *y,
                       const i64 *incy, const qreal *a, const qcx *b, const qcx *c,
                       const qreal *d, i64 *info, std::size_t lside) {
  const bool rb = wk(b->im) == 0, rc = wk(c->im) == 0;
  if (rb && rc)
    xrotm_rr_(side, n, x, incx, y, incy, a, &b->re, &c->re, d, info, lside);
  else if (rb)
    xrotm_rc_(side, n, x, incx, y, incy, a, &b->re, c, d, info, lside);
  else if (rc)
    xrotm_cr_(side, n, x, incx, y, incy, a, b, &c->re, d, info, lside);
  else
    xrotm_cc_(side, n, x, incx, y, incy, a, b, c, d, info, lside);
}
