// XGERC: A := alpha*x*y^H + A.
#include "blas2_body.h"
using namespace qla;

// Hands the rank-one update to ger_body with its flag set to true, the form that takes y
// conjugated.
extern "C" void xgerc_(const i64 *m, const i64 *n, const qcx *alpha, const qcx *x,
                       const i64 *incx, const qcx *y, const i64 *incy, qcx *a, const i64 *lda) {
  ger_body<wcx, true>("XGERC ", *m, *n, wk(*alpha), wk(x), *incx, wk(y), *incy, wk(a), *lda);
}
