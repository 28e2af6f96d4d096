// XHER: A := alpha*x*x^H + A on one triangle (alpha real); the diagonal
// ends with imaginary parts +0, also in the columns skipped for x_j = 0.
#include "blas2_body.h"
using namespace qla;

extern "C" void xher_(const char *uplo, const i64 *n, const qreal *alpha, const qcx *x,
                      const i64 *incx, qcx *a, const i64 *lda, std::size_t) {
  syr_body<wcx>("XHER  ", uplo, *n, wk(alpha), wk(x), *incx, wk(a), *lda);
}
