// XDOTC: sum of conj(x(i))*y(i), accumulated from (0, 0) in the order i = 1..N.
#include "qla.h"
using namespace qla;

extern "C" qcx xdotc_(const i64 *n, const qcx *zx, const i64 *incx, const qcx *zy,
                      const i64 *incy) {
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  qcx t{0, 0};
  if (nn <= 0) return t;
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0)
    t = t + conj(zx[ix]) * zy[iy];
  return t;
}
