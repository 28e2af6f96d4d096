// osj_drv.h: small scalar helpers of the sweep drivers and the step
// transformation, one per concern, generic over the working type W.
#ifndef OSJ_DRV_H
#define OSJ_DRV_H

#include <cstdint>
#include <limits>

#include "osj_types.h"
#include "pair_util.h"

namespace osj::drv {

using pu::make;
using pu::re;

// TOL0 = sqrt(M) * u, u the unit roundoff of the real type, all in that type
// (the binary128 square root correctly rounded).
template <class R>
inline R tol0(std::int32_t m) {
  return rtraits<R>::sqrt(static_cast<R>(m)) * rtraits<R>::eps();
}

// The sweep-limit report NSWEEPMAX + 1, kept inside the 32-bit range: at the
// largest limit it saturates instead of wrapping to a negative (error) code.
inline std::int32_t limit_info(std::int32_t nsweepmax) {
  return nsweepmax < std::numeric_limits<std::int32_t>::max() ? nsweepmax + 1
                                                             : nsweepmax;
}

// The rotation count WORK2(N) as an 8-byte integer, truncated toward zero; a
// NaN gives 0 and a value beyond the 8-byte range the nearest end of it.
template <class R>
inline std::int64_t rot_count(R x) {
  if (x != x) return 0;
  if (x >= R(9223372036854775807.0)) return std::numeric_limits<std::int64_t>::max();
  if (x <= R(-9223372036854775807.0)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// A 64-bit count handed to a 32-bit trace field, without wrapping.
inline std::int32_t clamp32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < -std::numeric_limits<std::int32_t>::max()) return -std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// Finalisation of both sweep drivers after convergence: V's columns are
// permuted by IX through WORK, then U(:,k) = G(:,IX(k)) / SV(k) (divide) or
// G(:,IX(k)) * (1/SV(k)), gathered in WORK and copied back to G.  Returns
// false, with V permuted and G untouched, when some SV(k) is not > 0.
template <class W>
bool finalise(int M, int N, W *G, int LDG, W *V, int LDV, const real_t<W> *SV,
              const int *IX, W *WORK, bool divide);

}  // namespace osj::drv

#endif  // OSJ_DRV_H
