// PXGEMM and the positioned reads of the GSVD and hyperbolic-SVD residual
// checkers: see chkpair.h.
#include "chkpair.h"
#include "crmath.h"
#include "pbio.h"
#include "qresid.h"

namespace chk_pair {

namespace {

// Subtracts a product from C in place, takes the Frobenius norm of what remains, and wraps the
// positioned reads. Both PXGEMM overloads forward to residual, so real and complex data go through
// the same steps. C must arrive holding the matrix under test and leaves holding the difference.
template <class Q>
void residual(i64 m, i64 n, i64 k, const Q *a, i64 lda, const Q *b, i64 ldb, Q *c, i64 ldc,
              quad *work, i64 nwork, quad &res) {
  gen_common::subtract_product(m, n, k, a, lda, b, ldb, c, ldc);
  // Every cell is cleared because the loop below adds them all, though only work[0] receives
  // squares. That cell is used whatever nwork is, so nwork must be at least 1.
  for (i64 w = 0; w < nwork; ++w) work[w] = 0;
  work[0] = gen_common::sum_squares(m, n, c, ldc, work[0]);
  qla::wreal s = 0;
  for (i64 w = 0; w < nwork; ++w) s = s + work[w];
  res = qla::api(cr_sqrtq(s));
}

}  // namespace

void PXGEMM(const i64 &M, const i64 &N, const i64 &K, const quad *A, const i64 &LDA,
            const quad *B, const i64 &LDB, quad *C, const i64 &LDC, quad *WORK,
            const i64 &NWORK, quad &RES) {
  residual(M, N, K, A, LDA, B, LDB, C, LDC, WORK, NWORK, RES);
}
void PXGEMM(const i64 &M, const i64 &N, const i64 &K, const qcx *A, const i64 &LDA,
            const qcx *B, const i64 &LDB, qcx *C, const i64 &LDC, quad *WORK, const i64 &NWORK,
            quad &RES) {
  residual(M, N, K, A, LDA, B, LDB, C, LDC, WORK, NWORK, RES);
}

void BREAD2(const i64 &FD, double *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO) {
  chk_common::pxfer(chk_common::Xfer::read_columns, FD, A, M, N, NB, INFO);
}
void BREAD2(const i64 &FD, qzt::cx<double> *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO) {
  chk_common::pxfer(chk_common::Xfer::read_columns, FD, A, M, N, NB, INFO);
}
void BREAD1(const i64 &FD, double *A, const i64 &N, i64 &NB, i64 &INFO) {
  // The vector travels as one row of N values.
  chk_common::pxfer(chk_common::Xfer::read_whole, FD, A, 1, N, NB, INFO);
}

}  // namespace chk_pair
