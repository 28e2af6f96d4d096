// QSYR: A := alpha*x*x^T + A on one triangle; a column with x_j = 0 is skipped.
#include "blas2_body.h"
using namespace qla;

extern "C" void qsyr_(const char *uplo, const i64 *n, const qreal *alpha, const qreal *x,
                      const i64 *incx, qreal *a, const i64 *lda, std::size_t) {
  syr_body<wreal>("QSYR  ", uplo, *n, wk(alpha), wk(x), *incx, wk(a), *lda);
}
