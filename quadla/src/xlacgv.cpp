// XLACGV: conjugates a complex vector in place.
#include "qla.h"
using namespace qla;

extern "C" void xlacgv_(const i64 *n, qcx *x_, const i64 *incx) {
  wcx *x = wk(x_);
  const i64 nn = *n, inc = *incx;
  if (nn <= 0) return;
  for (i64 i = 0, ix = start(nn, inc); i < nn; ++i, ix += inc) x[ix].im = -x[ix].im;
}
