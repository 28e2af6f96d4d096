// QGER: A := alpha*x*y^T + A.
#include "blas2_body.h"
using namespace qla;

// Takes no character argument, so unlike qgemv_ it has no hidden string length ending its
// parameter list.
extern "C" void qger_(const i64 *m, const i64 *n, const qreal *alpha, const qreal *x,
                      const i64 *incx, const qreal *y, const i64 *incy, qreal *a, const i64 *lda) {
  ger_body<wreal, false>("QGER  ", *m, *n, wk(*alpha), wk(x), *incx, wk(y), *incy, wk(a), *lda);
}
