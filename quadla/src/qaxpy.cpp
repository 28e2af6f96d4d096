// QAXPY: y := y + da*x.
#include "qla.h"
using namespace qla;

// Adds da times each x element to the matching y element in place, and returns early when n is not
// positive.
extern "C" void qaxpy_(const i64 *n, const qreal *da, const qreal *dx_, const i64 *incx,
                       qreal *dy_, const i64 *incy) {
  const wreal *dx = wk(dx_);
  wreal *dy = wk(dy_);
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  if (nn <= 0) return;
  const wreal a = wk(*da);
  // A zero da returns before x is read, so a NaN or infinity in x cannot reach y.
  if (a == 0) return;
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0) {
    const wreal p = a * dx[ix];
    dy[iy] = dy[iy] + p;
  }
}
