// XSCAL: x := za*x as complex products, also for za = (1, 0).
#include "blas1_body.h"
using namespace qla;

extern "C" void xscal_(const i64 *n, const qcx *za, qcx *zx, const i64 *incx) {
  scal_body<wcx>(*n, wk(za), wk(zx), *incx);
}
