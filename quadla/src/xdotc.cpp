// XDOTC: sum of conj(x(i))*y(i), accumulated from (0, 0) in the order i = 1..N.
#include "qla.h"
using namespace qla;

extern "C" qcx xdotc_(const i64 *n, const qcx *zx_, const i64 *incx, const qcx *zy_,
                      const i64 *incy) {
  const wcx *zx = wk(zx_), *zy = wk(zy_);
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  wcx t{0, 0};
  if (nn <= 0) return api(t);
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0)
    t = t + conj(zx[ix]) * zy[iy];
  return api(t);
}
