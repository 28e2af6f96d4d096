// XSWAP: exchanges two complex vectors.
#include "qla.h"
using namespace qla;

extern "C" void xswap_(const i64 *n, qcx *zx, const i64 *incx, qcx *zy, const i64 *incy) {
  const i64 nn = *n, ix0 = *incx, iy0 = *incy;
  if (nn <= 0) return;
  for (i64 i = 0, ix = start(nn, ix0), iy = start(nn, iy0); i < nn; ++i, ix += ix0, iy += iy0) {
    // zx[ix] is overwritten first, so its old value is held here until it can be stored in zy.
    const qcx t = zx[ix];
    zx[ix] = zy[iy];
    zy[iy] = t;
  }
}
