// XGEMV: y := alpha*op(A)*x + beta*y, op(A) = A, A^T or A^H.
#include "blas2_body.h"
using namespace qla;

extern "C" void xgemv_(const char *trans, const i64 *m, const i64 *n, const qcx *alpha, const qcx *a,
                       const i64 *lda, const qcx *x, const i64 *incx, const qcx *beta, qcx *y,
                       const i64 *incy, std::size_t) {
  gemv_body<wcx>("XGEMV ", trans, *m, *n, wk(*alpha), wk(a), *lda, wk(x), *incx, wk(*beta), wk(y),
                 *incy);
}
