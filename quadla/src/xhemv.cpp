// XHEMV: y := alpha*A*x + beta*y, A Hermitian given by one triangle; the
// imaginary parts of the diagonal are never read.
#include "blas2_body.h"
using namespace qla;

extern "C" void xhemv_(const char *uplo, const i64 *n, const qcx *alpha, const qcx *a,
                       const i64 *lda, const qcx *x, const i64 *incx, const qcx *beta, qcx *y,
                       const i64 *incy, std::size_t) {
  symv_body<wcx>("XHEMV ", uplo, *n, wk(*alpha), wk(a), *lda, wk(x), *incx, wk(*beta), wk(y),
                 *incy);
}
