// PQGEMM and PXGEMM of the SVD residual checkers: see chksing.h.  One body;
// the complex products and differences are qla's (each real operation
// rounded).
#include "chksing.h"
#include "crmath.h"
#include "qresid.h"

namespace chk_svd {

namespace {

template <class Q>
quad residual(i64 m, i64 n, i64 k, const Q *a, i64 lda, const Q *b, i64 ldb, Q *c, i64 ldc) {
  if (n < 1) return 0;
  gen_common::subtract_product(m, n, k, a, lda, b, ldb, c, ldc);
  return cr_sqrtq(gen_common::sum_squares(m, n, c, ldc, quad(0)));
}

}  // namespace

quad PQGEMM(const i64 &M, const i64 &N, const i64 &K, const quad *A, const i64 &LDA,
            const quad *B, const i64 &LDB, quad *C, const i64 &LDC) {
  return residual(M, N, K, A, LDA, B, LDB, C, LDC);
}
quad PXGEMM(const i64 &M, const i64 &N, const i64 &K, const qcx *A, const i64 &LDA,
            const qcx *B, const i64 &LDB, qcx *C, const i64 &LDC) {
  return residual(M, N, K, A, LDA, B, LDB, C, LDC);
}

}  // namespace chk_svd
