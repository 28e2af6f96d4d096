// osj_drv.h: small scalar helpers of the sweep drivers and the step
// transformation, one per concern, generic over the working type W.
#ifndef OSJ_DRV_H
#define OSJ_DRV_H

#include <cstdint>
#include <limits>
#include <type_traits>

#include "osj_types.h"
#include "pair_util.h"
#include "prcyc.h"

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
  // A binary128 value converts through the platform's type (same bits).
  if constexpr (std::is_same_v<R, crq::q128>)
    return static_cast<std::int64_t>(static_cast<__float128>(x));
  else
    return static_cast<std::int64_t>(x);
}

// A 64-bit count handed to a 32-bit trace field, without wrapping.
inline std::int32_t clamp32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < -std::numeric_limits<std::int32_t>::max()) return -std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// The pivot search of the block order, one comparison at a time: the first
// position of P..E with the largest SV (the comparisons strict, false for a
// NaN), or 0 when none is above 0.  FOLD takes one position's value in the
// search's order, so that the search can go along as the values become
// final.
template <class R> struct PivotSearch {
  R best = 0;
  int pos = 0;
  void fold(int i, R v) {
    if (v > best) {
      best = v;
      pos = i;
    }
  }
};
template <class R> inline int pivot_position(int p, int e, const R *SV) {
  PivotSearch<R> s;
  for (int i = p; i <= e; ++i) s.fold(i, SV[i - 1]);
  return s.pos;
}

// Exchange of positions P and R: their SV and IX entries (no column moves).
template <class R> inline void exchange_positions(int p, int r, R *SV, int *IX) {
  const R ts = SV[p - 1];
  SV[p - 1] = SV[r - 1];
  SV[r - 1] = ts;
  const int ti = IX[p - 1];
  IX[p - 1] = IX[r - 1];
  IX[r - 1] = ti;
}

// Finalisation of both sweep drivers after convergence: V's columns are
// permuted by IX through WORK, then U(:,k) = G(:,IX(k)) / SV(k) (divide) or
// G(:,IX(k)) * (1/SV(k)), gathered in WORK and copied back to G.  Returns
// false, with V permuted and G untouched, when some SV(k) is not > 0.
template <class W>
bool finalise(int M, int N, W *G, int LDG, W *V, int LDV, const real_t<W> *SV,
              const int *IX, W *WORK, bool divide);

// The argument checks both sweep drivers share, the last failing one
// deciding: NSWEEP (-9), then N, LDG, LDV or JPOS (-2, -4, -6, -7), then M
// (-1).  Returns INFO as given when all of them pass.
inline int check_args(int M, int N, int LDG, int LDV, int JPOS, int NSWEEP, int info) {
  if (NSWEEP < 0) info = -9;
  if (JPOS < 0 || JPOS > N || LDV < N || LDG < M) {
    if (N < 0)
      info = -2;
    else if (LDG < M)
      info = -4;
    else if (LDV < N)
      info = -6;
    else
      info = -7;
  }
  if (M < N) info = -1;
  return info;
}

// Set-up of both sweep drivers (N >= 1, NSWEEP = 0 on entry): G scaled
// (GMAX set), V, SV and IX initialised (accurate norms or not), the sweep-0
// trace line written.  Returns 0 to go on with sweep 1; otherwise the INFO
// to return (-3, -10, or 1 when NSWEEPMAX < 1), with WORK2(N) set to 0.
template <class W>
int start(int M, int N, W *G, int LDG, W *V, int LDV, real_t<W> *SV, int &NSWEEP, int *IX,
          real_t<W> *WORK2, bool accurate, int nsweepmax, int channel, real_t<W> &gmax);

// End of a sweep in both drivers: the trace line of sweep SWEEP (HMAX, ROTS
// rotations); with no rotations the finalisation (INFO = SWEEP, or -11),
// past the limit INFO = limit_info(NSWEEPMAX).  Returns true when the driver
// stops with INFO, false after moving SWEEP on by one.
template <class W>
bool end_sweep(int M, int N, W *G, int LDG, W *V, int LDV, real_t<W> *SV, const int &NSWEEP,
               const int *IX, W *WORK, bool accurate, int channel, real_t<W> hmax,
               std::int64_t rots, int &sweep, int nsweepmax, int &info);

// What a sweep's pairs tell the sweep loop: INFO 0 when the sweep ran
// (then ROTS rotations, HMAX the largest |tanh|), else the INFO that ends
// the run; COUNT false leaves WORK2(N) as it is.
template <class R> struct SweepEnd {
  int info = 0;
  std::int64_t rots = 0;
  R hmax = 0;
  bool count = true;
};

// The sweep loop of both drivers, after start(): every sweep takes the norms
// afresh (xPRCYC in mode REFRESH; INFO -8 when that fails), runs its pairs
// (PAIRS(), a SweepEnd) and ends in end_sweep.  At the end the rotation
// count NROT goes to WORK2(N).  Returns INFO.
template <class W, class Pairs>
int sweep_loop(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, real_t<W> *SV,
               const int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2, bool accurate,
               int refresh, int channel, int nsweepmax, int &sweep, const std::int64_t &nrot,
               Pairs pairs) {
  int info = 0;
  for (;;) {
    int st = refresh;
    prcyc<W>(M, N, G, LDG, JPOS, SV, IX, WORK, WORK2, st);
    if (st < 0) {
      info = -8;
      break;
    }
    const SweepEnd<real_t<W>> e = pairs();
    if (!e.count) return e.info;
    if (e.info != 0) {
      info = e.info;
      break;
    }
    if (end_sweep<W>(M, N, G, LDG, V, LDV, SV, NSWEEP, IX, WORK, accurate, channel, e.hmax,
                     e.rots, sweep, nsweepmax, info))
      break;
  }
  WORK2[N - 1] = static_cast<real_t<W>>(nrot);
  return info;
}

}  // namespace osj::drv

#endif  // OSJ_DRV_H
