// The skew-symmetric constructions: see gendat.h.
#include "gendat.h"

#include "seeds.h"

namespace gen_asym {

namespace {

void large(const i64 &n, quad *a, const i64 &lda, i64 *iseed, quad *w, i64 &info) {
  qlarge_(&n, a, &lda, iseed, w, &info);
}
void large(const i64 &n, qcx *a, const i64 &lda, i64 *iseed, qcx *w, i64 &info) {
  xlarge_(&n, a, &lda, iseed, w, &info);
}

// The matrix before the similarity: the 2 x 2 blocks of the pairs.
void start(i64 n, const quad *lq, quad *sq) {
  for (i64 j = 0; j + 1 < n; j += 2) {
    sq[(j + 1) + j * n] = lq[j];
    sq[j + (j + 1) * n] = lq[j + 1];
  }
}
// i diag(lambda).
void start(i64 n, const quad *lq, qcx *sq) {
  for (i64 j = 0; j < n; ++j) sq[j + j * n] = qcx{0, lq[j]};
}

// The skew projection of one pair of mirror elements a = SQ(i,j), b = SQ(j,i),
// in the working type of the binary128 linear algebra.
void project(quad &a, quad &b) {
  const qla::wreal t = (qla::wk(a) - qla::wk(b)) * qla::wreal(0.5);  // halving: rounds only a subnormal
  a = qla::api(t);
  b = qla::api(-t);
}
void project(qcx &a, qcx &b) {
  using namespace qla;
  const wcx z = (wk(a) - conj(wk(b))) / cx(wreal(2), wreal(0));
  a = api(z);
  b = api(wcx{-z.re, z.im});  // -conj(z)
}
void zero_diagonal(quad &d) { d = 0; }
void zero_diagonal(qcx &d) { d.re = 0; }

template <class W, class Q>
void gendat(i64 n, i64 *iseed, const quad *lq, Q *sq, W *s, Q *work, i64 &info) {
  info = gen_common::order_seed_check(n, iseed);
  if (info != 0) return;
  if (n == 0) {
    large(n, sq, n, iseed, work, info);
    return;
  }
  for (i64 k = 0; k < n * n; ++k) sq[k] = Q{};
  start(n, lq, sq);
  large(n, sq, n, iseed, work, info);
  if (info != 0) return;
  for (i64 j = 0; j < n; ++j) {
    zero_diagonal(sq[j + j * n]);
    for (i64 i = j + 1; i < n; ++i) project(sq[i + j * n], sq[j + i * n]);
  }
  for (i64 k = 0; k < n * n; ++k) s[k] = gen_common::rounded<W>(sq[k]);
}

}  // namespace

void DGENDAT(const i64 &N, i64 *ISEED, const quad *LQ, quad *SQ, double *S, quad *WORK,
             i64 &INFO) {
  gendat(N, ISEED, LQ, SQ, S, WORK, INFO);
}
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *LQ, qcx *SQ, qzt::cx<double> *S, qcx *WORK,
             i64 &INFO) {
  gendat(N, ISEED, LQ, SQ, S, WORK, INFO);
}

}  // namespace gen_asym
