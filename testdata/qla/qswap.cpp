// QSWAP: exchanges two real vectors.
#include "qla.h"
using namespace qla;

extern "C" void qswap_(const i64 *n, qreal *dx, const i64 *incx, qreal *dy, const i64 *incy) {
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  if (nn <= 0) return;
  // Each index advances by its own increment, so the two vectors may be stored with different
  // strides.
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0) {
    const qreal t = dx[ix];
    dx[ix] = dy[iy];
    dy[iy] = t;
  }
}
