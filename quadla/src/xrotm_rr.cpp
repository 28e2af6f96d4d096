// XROTM_RR: XROTM with B of type qreal and C of type qreal.
#include "xrotm_body.h"
using namespace qla;

extern "C" void xrotm_rr_(const char *side, const i64 *n, qcx *x, const i64 *incx, qcx *y,
                          const i64 *incy, const qreal *a, const qreal *b, const qreal *c,
                          const qreal *d, i64 *info, std::size_t) {
  xrotm_body(side, *n, wk(x), *incx, wk(y), *incy, wk(*a), wk(*b), wk(*c), wk(*d), info);
}
