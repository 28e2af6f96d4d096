// QDOT: sum of x(i)*y(i), accumulated from 0 in the order i = 1..N.
#include "qla.h"
using namespace qla;

extern "C" qreal qdot_(const i64 *n, const qreal *dx_, const i64 *incx, const qreal *dy_,
                       const i64 *incy) {
  const wreal *dx = wk(dx_), *dy = wk(dy_);
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  wreal t = 0;
  if (nn <= 0) return api(t);
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0) {
    const wreal p = dx[ix] * dy[iy];
    t = t + p;
  }
  return api(t);
}
