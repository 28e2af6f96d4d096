// XAXPY: y := y + za*x (complex product).
#include "qla.h"
using namespace qla;

// Adds a*x to y element by element, each vector with its own stride; a multiplier with both parts
// zero returns early, so y stays untouched even if x holds NaN.
extern "C" void xaxpy_(const i64 *n, const qcx *za, const qcx *zx_, const i64 *incx, qcx *zy_,
                       const i64 *incy) {
  const wcx *zx = wk(zx_);
  wcx *zy = wk(zy_);
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  if (nn <= 0) return;
  if (wk(qxabs1_(za)) == 0) return;
  const wcx a = wk(*za);
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0)
    zy[iy] = zy[iy] + a * zx[ix];
}
