// PQGEMM and PXGEMM of the SVD residual checkers: see chksing.h.  One body,
// in the working type of the binary128 linear algebra; the complex products
// and differences are qla's (each real operation rounded).
#include "chksing.h"
#include "crmath.h"

namespace tchksing {

namespace {

using qla::operator-;
using qla::operator*;

template <class Q>
qla::wreal residual(i64 m, i64 n, i64 k, const Q *a, i64 lda, const Q *b, i64 ldb, Q *c, i64 ldc) {
  if (n < 1) return 0;
  for (i64 j = 0; j < n; ++j) {
    Q *cj = c + j * ldc;
    for (i64 l = 0; l < k; ++l) {
      const Q blj = b[l + j * ldb];
      const Q *al = a + l * lda;
      for (i64 i = 0; i < m; ++i) cj[i] = cj[i] - al[i] * blj;
    }
  }
  qla::wreal s = 0;
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < m; ++i) s = tdata::add_squares(s, c[i + j * ldc]);
  return cr_sqrtq(s);
}

}  // namespace

quad PQGEMM(const i64 &M, const i64 &N, const i64 &K, const quad *A, const i64 &LDA,
            const quad *B, const i64 &LDB, quad *C, const i64 &LDC) {
  return qla::api(residual(M, N, K, qla::wk(A), LDA, qla::wk(B), LDB, qla::wk(C), LDC));
}
quad PXGEMM(const i64 &M, const i64 &N, const i64 &K, const qcx *A, const i64 &LDA,
            const qcx *B, const i64 &LDB, qcx *C, const i64 &LDC) {
  return qla::api(residual(M, N, K, qla::wk(A), LDA, qla::wk(B), LDB, qla::wk(C), LDC));
}

}  // namespace tchksing
