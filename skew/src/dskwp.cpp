// DSKWP: pivoted skew-symmetric reduction to anti-triangular form, stopped
// when the largest column norm of the unreduced block is <= TOL; the
// result is then compacted into the leading 2(K-1) x 2(K-1) block (dskw.h).
#include "blas32.h"
#include "dskw.h"
#include "skw_steps.h"

namespace skw {

namespace {

using detail::at;
using detail::i32;

// Stop at step K: clear the active block, then move each column c = K-1..1
// of the reduced part up, by one reflection of rows q..N-c+1 (q = 2K-1-c),
// onto its entry in row q, so that nothing is left outside the leading
// 2(K-1) x 2(K-1) block.
void compact(i32 N, double *A, i32 LDA, i32 K, double *W, double *WORK, i32 &INFO) {
  for (i32 j = K; j <= N - K + 1; ++j)
    for (i32 i = K; i <= N - K + 1; ++i) at(A, LDA, i, j) = 0.0;
  INFO = 2 * (K - 1);
  if (K == 1) return;
  const i32 len = N - 2 * K + 3;
  for (i32 c = K - 1; c >= 1; --c) {
    const i32 q = 2 * K - 1 - c, last = N - c + 1;
    const i32 one = 1;
    W[c - 1] = dnrm2_(&len, &at(A, LDA, q, c), &one);
    const double rho = detail::householder(len, &at(A, LDA, q, c), W[c - 1], WORK);
    if (!(rho > 0.0)) return;
    detail::normalise(len, WORK, rho);
    detail::reflect_cols(len, WORK, A, LDA, q, c);
    for (i32 i = q + 1; i <= last; ++i) at(A, LDA, i, c) = 0.0;
    detail::reflect_rows(len, WORK, A, LDA, q, c);
    for (i32 j = q + 1; j <= last; ++j) at(A, LDA, c, j) = 0.0;
    // Every pair the two reflections touched becomes exactly skew.
    for (i32 r = q; r <= last; ++r)
      for (i32 i = 1; i <= c; ++i) {
        double &lo = at(A, LDA, r, i);
        double &up = at(A, LDA, i, r);
        lo = (lo - up) * 0.5;
        up = -lo;
      }
  }
}

}  // namespace

void DSKWP(const std::int32_t &N, double *A, const std::int32_t &LDA, const double &TOL,
           double *W, double *WORK, std::int32_t &INFO) {
  if (!detail::checks(N, LDA, TOL, INFO)) return;
  const i32 K = detail::steps(N, A, LDA, TOL, W, WORK, true, INFO);
  if (K == 0) return;
  if (K <= N / 2)
    compact(N, A, LDA, K, W, WORK, INFO);
  else
    INFO = 2 * (N / 2);
}

}  // namespace skw
