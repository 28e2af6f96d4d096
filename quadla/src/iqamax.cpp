// IQAMAX: index of the first element of largest absolute value.
#include "qla.h"
using namespace qla;

extern "C" i64 iqamax_(const i64 *n, const qreal *dx_, const i64 *incx) {
  const wreal *dx = wk(dx_);
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return 0;
  if (nn == 1) return 1;
  i64 index = 1;
  wreal best = qabs(dx[0]);
  for (i64 i = 2, ix = inc; i <= nn; ++i, ix += inc) {
    const wreal a = qabs(dx[ix]);
    if (a > best) {
      index = i;
      best = a;
    }
  }
  return index;
}
