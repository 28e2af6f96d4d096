// XQSCAL: complex x scaled by a real da, each part by one real product (an
// infinite or NaN part never spills into the other part).
#include "qla.h"
using namespace qla;

extern "C" void xqscal_(const i64 *n, const qreal *da, qcx *zx, const i64 *incx) {
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return;
  const qreal a = *da;
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) zx[ix] = qcx{a * zx[ix].re, a * zx[ix].im};
}
