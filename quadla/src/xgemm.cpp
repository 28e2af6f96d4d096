// XGEMM: C := alpha*op(A)*op(B) + beta*C in complex binary128.
#include "gemm_body.h"
using namespace qla;

// Reads the scalar arguments through their pointers, converts the arrays to the working type and
// hands all to the shared gemm_body for complex elements; the two trailing string lengths are
// ignored.
extern "C" void xgemm_(const char *transa, const char *transb, const i64 *m, const i64 *n,
                       const i64 *k, const qcx *alpha, const qcx *a, const i64 *lda,
                       const qcx *b, const i64 *ldb, const qcx *beta, qcx *c, const i64 *ldc,
                       std::size_t, std::size_t) {
  gemm_body<wcx>("XGEMM ", transa, transb, *m, *n, *k, wk(*alpha), wk(a), *lda, wk(b), *ldb,
                 wk(*beta), wk(c), *ldc);
}
