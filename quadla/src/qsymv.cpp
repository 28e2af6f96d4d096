// QSYMV: y := alpha*A*x + beta*y, A symmetric given by one triangle.
#include "blas2_body.h"
using namespace qla;

extern "C" void qsymv_(const char *uplo, const i64 *n, const qreal *alpha, const qreal *a,
                       const i64 *lda, const qreal *x, const i64 *incx, const qreal *beta,
                       qreal *y, const i64 *incy, std::size_t) {
  symv_body<wreal>("QSYMV ", uplo, *n, wk(*alpha), wk(a), *lda, wk(x), *incx, wk(*beta), wk(y),
                   *incy);
}
