// QGEMM: C := alpha*op(A)*op(B) + beta*C in binary128 ("C" is the transpose).
#include "gemm_body.h"
using namespace qla;

// Unpacks the by-reference Fortran arguments for gemm_body, which updates c in place; the two
// unnamed trailing sizes are the hidden lengths of transa and transb and go unused.
extern "C" void qgemm_(const char *transa, const char *transb, const i64 *m, const i64 *n,
                       const i64 *k, const qreal *alpha, const qreal *a, const i64 *lda,
                       const qreal *b, const i64 *ldb, const qreal *beta, qreal *c,
                       const i64 *ldc, std::size_t, std::size_t) {
  gemm_body<wreal>("QGEMM ", transa, transb, *m, *n, *k, wk(*alpha), wk(a), *lda, wk(b), *ldb,
                   wk(*beta), wk(c), *ldc);
}
