// The eigenproblem construction: see gendat.h.
#include "gendat.h"

#include "qtyped.h"

namespace gen_eig {

namespace {

template <class W, class Q>
void gendat(i64 n, i64 *iseed, const quad *d, Q *aq, W *a, Q *work, i64 &info) {
  // info is already set on this return, and neither the matrices nor the seed have been touched.
  if (!gen_common::construction_ok(n, iseed, info)) return;
  gen_common::lagsy_full(n, d, aq, iseed, work, info);
  if (info != 0) return;
  // LDA = n leaves no gaps between columns, so one loop over n * n entries covers the matrix. It
  // runs only after the generator succeeded; a failure leaves a as the caller passed it.
  for (i64 k = 0; k < n * n; ++k) a[k] = gen_common::rounded<W>(aq[k]);
  // The diagonal of a Hermitian matrix is real: its imaginary parts are +0.
  if constexpr (gen_common::is_cx_v<W>)
    for (i64 j = 0; j < n; ++j) a[j + j * n].im = 0;
}

}  // namespace

// W and Q are deduced from A and AQ, so the four entry points differ only in their pointer types.
void SGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, float *A, quad *WORK, i64 &INFO) {
  gendat(N, ISEED, D, AQ, A, WORK, INFO);
}
void DGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, double *A, quad *WORK, i64 &INFO) {
  gendat(N, ISEED, D, AQ, A, WORK, INFO);
}
void CGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<float> *A, qcx *WORK,
             i64 &INFO) {
  gendat(N, ISEED, D, AQ, A, WORK, INFO);
}
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<double> *A, qcx *WORK,
             i64 &INFO) {
  gendat(N, ISEED, D, AQ, A, WORK, INFO);
}

}  // namespace gen_eig
