// XQSCAL: complex x scaled by a real da, each part by one real product (an
// infinite or NaN part never spills into the other part).
#include "qla.h"
using namespace qla;

extern "C" void xqscal_(const i64 *n, const qreal *da, qcx *zx_, const i64 *incx) {
  wcx *zx = wk(zx_);
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return;
  const wreal a = wk(*da);
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) zx[ix] = wcx{a * zx[ix].re, a * zx[ix].im};
}
