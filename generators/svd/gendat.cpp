// The SVD construction: see gendat.h.
#include "gendat.h"

#include "qtyped.h"

namespace gen_svd {

namespace {

template <class W, class Q>
void gendat(i64 m, i64 n, i64 *iseed, const gen_common::real_t<W> *sigma, Q *gq, W *g, Q *work,
            i64 &info) {
  info = 0;
  // n is compared with m only once m is known to be valid, so a negative m is reported as -1
  // whatever n is.
  if (m < 0) info = -1;
  else if (n < 0 || n > m) info = -2;
  if (info != 0) return;
  i64 seed_info;
  gen_common::SEEDOK(iseed, seed_info);
  if (seed_info != 0) {
    info = -3;
    return;
  }
  // The matrix starts as zero with sigma on its diagonal, stored by columns: for m = 3 the
  // diagonal entries are gq[0], gq[4] and so on.
  for (i64 k = 0; k < m * n; ++k) gq[k] = Q{};
  for (i64 j = 0; j < n; ++j) {
    if constexpr (gen_common::is_cx_v<W>)
      gq[j + j * m] = Q{sigma[j], 0};
    else
      gq[j + j * m] = sigma[j];
  }
  // The left transformation advances the seed that the right one starts from, so swapping the two
  // calls would give another matrix.
  gen_common::laror("L", m, n, gq, iseed, work, info);
  if (info != 0) return;
  gen_common::laror("R", m, n, gq, iseed, work, info);
  if (info != 0 || n == 0) return;
  // g is written only here, so a failure above leaves it untouched, and each entry is rounded just
  // once.
  for (i64 k = 0; k < m * n; ++k) g[k] = gen_common::rounded<W>(gq[k]);
}

}  // namespace

void SGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const float *SIGMA, quad *GQ, float *G,
             quad *WORK, i64 &INFO) {
  gendat(M, N, ISEED, SIGMA, GQ, G, WORK, INFO);
}
void DGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const double *SIGMA, quad *GQ, double *G,
             quad *WORK, i64 &INFO) {
  gendat(M, N, ISEED, SIGMA, GQ, G, WORK, INFO);
}
void CGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const float *SIGMA, qcx *GQ,
             qzt::cx<float> *G, qcx *WORK, i64 &INFO) {
  gendat(M, N, ISEED, SIGMA, GQ, G, WORK, INFO);
}
void ZGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const double *SIGMA, qcx *GQ,
             qzt::cx<double> *G, qcx *WORK, i64 &INFO) {
  gendat(M, N, ISEED, SIGMA, GQ, G, WORK, INFO);
}

}  // namespace gen_svd
