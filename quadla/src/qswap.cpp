// QSWAP: exchanges two real vectors.
#include "blas1_body.h"
using namespace qla;

extern "C" void qswap_(const i64 *n, qreal *dx, const i64 *incx, qreal *dy, const i64 *incy) {
  swap_body<wreal>(*n, wk(dx), *incx, wk(dy), *incy);
}
