// QGEMV: y := alpha*op(A)*x + beta*y ("C" is the transpose).
#include "blas2_body.h"
using namespace qla;

// Dereferences the scalar arguments and hands the arrays on as pointers to gemv_body; the unnamed
// last argument is the hidden length of trans, unused here.
extern "C" void qgemv_(const char *trans, const i64 *m, const i64 *n, const qreal *alpha, const qreal *a,
                       const i64 *lda, const qreal *x, const i64 *incx, const qreal *beta, qreal *y,
                       const i64 *incy, std::size_t) {
  gemv_body<wreal>("QGEMV ", trans, *m, *n, wk(*alpha), wk(a), *lda, wk(x), *incx, wk(*beta), wk(y),
                   *incy);
}
