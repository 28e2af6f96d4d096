// QSCAL: x := da*x; every element is multiplied, also for da = 0 or 1.
#include "blas1_body.h"
using namespace qla;

extern "C" void qscal_(const i64 *n, const qreal *da, qreal *dx, const i64 *incx) {
  scal_body<wreal>(*n, wk(da), wk(dx), *incx);
}
