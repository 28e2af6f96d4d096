// The eigenproblem construction: see gendat.h.
#include "gendat.h"

#include "seeds.h"

namespace tmkeig {

namespace {

// The two overloads let the gendat template pick the real or the complex generator from its
// element type; n is also passed as the leading dimension, so the matrix is stored without gaps.
void lag(const i64 &n, const i64 &k, const quad *d, quad *a, i64 *iseed, quad *w, i64 &info) {
  qlagsy_(&n, &k, d, a, &n, iseed, w, &info);
}
void lag(const i64 &n, const i64 &k, const quad *d, qcx *a, i64 *iseed, qcx *w, i64 &info) {
  xlaghe_(&n, &k, d, a, &n, iseed, w, &info);
}

template <class W, class Q>
void gendat(i64 n, i64 *iseed, const quad *d, Q *aq, W *a, Q *work, i64 &info) {
  info = tdata::order_seed_check(n, iseed);
  if (info != 0) return;
  // All n - 1 subdiagonals are kept, so the matrix is full; n = 1 gives 0.
  const i64 k = n - 1;
  lag(n, k, d, aq, iseed, work, info);
  if (info != 0) return;
  // This k is a new index that hides the bandwidth above. The copy is rounded from aq, which keeps
  // its binary128 values; after a nonzero info, a is never written.
  for (i64 k = 0; k < n * n; ++k) a[k] = tdata::rounded<W>(aq[k]);
  // The diagonal of a Hermitian matrix is real: its imaginary parts are +0.
  if constexpr (tdata::is_cx_v<W>)
    for (i64 j = 0; j < n; ++j) a[j + j * n].im = 0;
}

}  // namespace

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

}  // namespace tmkeig
