// The hyperbolic factor construction: see gendat.h.
#include "gendat.h"

#include "rt.h"
#include "qtyped.h"

namespace gen_hyp {

namespace {

void factor(const i64 &n, quad *a, i64 &rank, i64 &nplus, i64 &npiv2, i64 *iw, i64 *j,
            i64 &info) {
  // iw is cut into three runs of n: for n = 4 they start at 0, 4 and 8, so the caller must supply
  // 3n entries.
  qsif_(&n, a, &n, &rank, &nplus, &npiv2, iw, j, iw + n, iw + 2 * n, &info);
}
void factor(const i64 &n, qcx *a, i64 &rank, i64 &nplus, i64 &npiv2, i64 *iw, i64 *j,
            i64 &info) {
  xhif_(&n, a, &n, &rank, &nplus, &npiv2, iw, j, iw + n, iw + 2 * n, &info);
}

template <class W, class Q>
void gendat(i64 n, i64 *iseed, const quad *d, Q *aq, W *g, i64 *j, i64 *iwork, Q *work,
            i64 &info) {
  if (!gen_common::construction_ok(n, iseed, info)) return;
  gen_common::lagsy_full(n, d, aq, iseed, work, info);
  if (info != 0) return;
  i64 rank = 0, nplus = 0, npiv2 = 0;
  factor(n, aq, rank, nplus, npiv2, iwork, j, info);
  // Printed before info is tested, so a failed factorisation still shows its counts.
  rt::write_line(6, (rt::FreeLine() << rank << nplus << npiv2).str());
  rt::flush(6);
  // A rank-deficient nonzero matrix, which the factorisation reports through info, returns here
  // with g unwritten. Order 0 also ends here, with nothing to check or round.
  if (info != 0 || n == 0) return;
  // The partition of the factorisation leaves J as it was when its count
  // disagrees with the signs; such a J does not describe G.
  if (!signs_partitioned(n, rank, nplus, j)) {
    info = -6;
    return;
  }
  // aq now holds the factor, not A, because factor worked in place.
  for (i64 k = 0; k < n * n; ++k) g[k] = gen_common::rounded<W>(aq[k]);
}

}  // namespace

// The counts are range-checked before j is read. For n = 5, rank = 4, nplus = 2 the only accepted
// j is 1, 1, -1, -1, 0; with rank 0 it must be all zeros.
bool signs_partitioned(i64 n, i64 rank, i64 nplus, const i64 *j) {
  if (rank < 0 || rank > n || nplus < 0 || nplus > rank) return false;
  for (i64 i = 0; i < n; ++i)
    if (j[i] != (i < nplus ? 1 : i < rank ? -1 : 0)) return false;
  return true;
}

void DGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, double *G, i64 *J, i64 *IWORK,
             quad *WORK, i64 &INFO) {
  gendat(N, ISEED, D, AQ, G, J, IWORK, WORK, INFO);
}
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<double> *G, i64 *J,
             i64 *IWORK, qcx *WORK, i64 &INFO) {
  gendat(N, ISEED, D, AQ, G, J, IWORK, WORK, INFO);
}

}  // namespace gen_hyp
