// DSKWF: pivoted skew-symmetric reduction to anti-triangular form, every
// step, then the rank at TOL (dskw.h).
#include <cmath>

#include "dskw.h"
#include "skw_steps.h"

namespace skw {

void DSKWF(const std::int32_t &N, double *A, const std::int32_t &LDA, const double &TOL,
           double *W, double *WORK, std::int32_t &INFO) {
  using namespace detail;
  if (!checks(N, LDA, TOL, INFO)) return;
  if (steps(N, A, LDA, TOL, W, WORK, false, INFO) == 0) return;
  // The rank: anti-diagonal entries above TOL.  A small one becomes a zero
  // of its own sign; a NaN entry is not counted as small.
  INFO = N;
  for (i32 i = 1; i <= N; ++i) {
    double &a = at(A, LDA, i, N + 1 - i);
    if (std::fabs(a) <= TOL) {
      a = std::copysign(0.0, a);
      --INFO;
    }
  }
}

}  // namespace skw
