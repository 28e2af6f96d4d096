// XSWAP: exchanges two complex vectors.
#include "blas1_body.h"
using namespace qla;

extern "C" void xswap_(const i64 *n, qcx *zx, const i64 *incx, qcx *zy, const i64 *incy) {
  swap_body<wcx>(*n, wk(zx), *incx, wk(zy), *incy);
}
