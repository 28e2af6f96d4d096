// XSCAL: x := za*x as complex products, also for za = (1, 0).
#include "qla.h"
using namespace qla;

extern "C" void xscal_(const i64 *n, const qcx *za, qcx *zx, const i64 *incx) {
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return;
  const qcx a = *za;
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) zx[ix] = a * zx[ix];
}
