// QSCAL: x := da*x; every element is multiplied, also for da = 0 or 1.
#include "qla.h"
using namespace qla;

extern "C" void qscal_(const i64 *n, const qreal *da, qreal *dx, const i64 *incx) {
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return;
  const qreal a = *da;
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) dx[ix] = a * dx[ix];
}
