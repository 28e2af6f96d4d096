// QROT: plane rotation x := c*x + s*y, y := c*y - s*x.
#include "qla.h"
using namespace qla;

extern "C" void qrot_(const i64 *n, qreal *dx_, const i64 *incx, qreal *dy_, const i64 *incy,
                      const qreal *c, const qreal *s) {
  wreal *dx = wk(dx_), *dy = wk(dy_);
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  if (nn <= 0) return;
  const wreal cc = wk(*c), ss = wk(*s);
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0) {
    // Both old values are read before either store, because the new y needs the old x: with c = 0
    // and s = 1 the pair (3, 5) becomes (5, -3).
    const wreal x = dx[ix], y = dy[iy];
    const wreal cx_ = cc * x, sy = ss * y, cy = cc * y, sx = ss * x;
    dx[ix] = cx_ + sy;
    dy[iy] = cy - sx;
  }
}
