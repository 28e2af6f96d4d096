// xJSVDF: the sequential one-sided Jacobi sweep driver.  See jsvdf.h for the
// argument list.  Sweeps run in the block order with pivoting (or row-cyclic)
// over column positions; position k stands for column IX(k) of G and V and
// SV(k) is its norm, so pivoting moves two entries of SV and IX, and the
// columns move once, in the finalisation.
#include "jsvdf.h"

#include <cstdint>
#include <memory>
#include <type_traits>

#include "inisx.h"
#include "lanes.h"
#include "osj_drv.h"
#include "prcyc.h"
#include "store.h"
#include "scalg.h"
#include "track.h"
#include "trnsf.h"
#include "truti.h"
#include "wave.h"

namespace osj {

namespace drv {

// Finalisation after convergence: permute V's columns by IX through WORK,
// then U(:,k) = G(:,IX(k)) / SV(k) (accurate) or * (1/SV(k)) (fast).
// Returns false (V permuted, G untouched) when some SV(k) is not > 0.
template <class W>
bool finalise(int M, int N, W *G, int LDG, W *V, int LDV, const real_t<W> *SV,
              const int *IX, W *WORK, bool divide) {
  using R = real_t<W>;
  const std::size_t ldg = static_cast<std::size_t>(LDG), ldv = static_cast<std::size_t>(LDV),
                    ldw = static_cast<std::size_t>(M);
  for (int k = 0; k < N; ++k) {
    const W *src = V + static_cast<std::size_t>(IX[k] - 1) * ldv;
    W *dst = WORK + static_cast<std::size_t>(k) * ldw;
    for (int i = 0; i < N; ++i) dst[i] = src[i];
  }
  for (int k = 0; k < N; ++k) {
    const W *src = WORK + static_cast<std::size_t>(k) * ldw;
    W *dst = V + static_cast<std::size_t>(k) * ldv;
    for (int i = 0; i < N; ++i) dst[i] = src[i];
  }
  for (int k = 0; k < N; ++k) {
    const R s = SV[k];
    if (!(s > R(0))) return false;
    const W *src = G + static_cast<std::size_t>(IX[k] - 1) * ldg;
    W *dst = WORK + static_cast<std::size_t>(k) * ldw;
    if (divide) {
      for (int i = 0; i < M; ++i) {
        if constexpr (is_complex_v<W>)
          dst[i] = W{src[i].re / s, src[i].im / s};
        else
          dst[i] = src[i] / s;
      }
    } else {
      const R r = R(1) / s;
      for (int i = 0; i < M; ++i) {
        if constexpr (is_complex_v<W>)
          dst[i] = W{src[i].re * r, src[i].im * r};
        else
          dst[i] = src[i] * r;
      }
    }
  }
  for (int k = 0; k < N; ++k) {
    const W *src = WORK + static_cast<std::size_t>(k) * ldw;
    W *dst = G + static_cast<std::size_t>(k) * ldg;
    for (int i = 0; i < M; ++i) dst[i] = src[i];
  }
  return true;
}

template <class W>
int start(int M, int N, W *G, int LDG, W *V, int LDV, real_t<W> *SV, int &NSWEEP, int *IX,
          real_t<W> *WORK2, bool accurate, int nsweepmax, int channel, real_t<W> &gmax) {
  using R = real_t<W>;
  gmax = 0;
  int st = -1;
  scalg<W>(M, N, G, LDG, gmax, NSWEEP, st);
  if (st < 0) {
    WORK2[N - 1] = R(0);
    return -3;
  }
  st = accurate ? 1 : 0;
  inisx<W>(M, N, G, LDG, V, LDV, SV, IX, st);
  if (st != 0) {
    WORK2[N - 1] = R(0);
    return -10;
  }
  {
    int sweep0 = 0, nr = -nsweepmax;
    track<R>(N, SV, gmax, NSWEEP, sweep0, nr, channel);
  }
  if (nsweepmax < 1) {
    WORK2[N - 1] = R(0);
    return 1;
  }
  return 0;
}

template <class W>
bool end_sweep(int M, int N, W *G, int LDG, W *V, int LDV, real_t<W> *SV, const int &NSWEEP,
               const int *IX, W *WORK, bool accurate, int channel, real_t<W> hmax,
               std::int64_t rots, int &sweep, int nsweepmax, int &info) {
  {
    int nr = -clamp32(rots);
    track<real_t<W>>(N, SV, hmax, NSWEEP, sweep, nr, channel);
  }
  if (rots == 0) {
    info = finalise<W>(M, N, G, LDG, V, LDV, SV, IX, WORK, accurate) ? sweep : -11;
    return true;
  }
  if (sweep < nsweepmax) {
    ++sweep;
    return false;
  }
  info = limit_info(nsweepmax);
  return true;
}

#define QZT_DRV_INSTANTIATE(NAME, W)                                                           \
  template bool finalise<W>(int, int, W *, int, W *, int, const real_t<W> *, const int *, W *, \
                            bool);                                                             \
  template int start<W>(int, int, W *, int, W *, int, real_t<W> *, int &, int *, real_t<W> *,  \
                        bool, int, int, real_t<W> &);                                          \
  template bool end_sweep<W>(int, int, W *, int, W *, int, real_t<W> *, const int &,           \
                             const int *, W *, bool, int, real_t<W>, std::int64_t, int &,      \
                             int, int &);
QZT_JSVDF_ENTRIES(QZT_DRV_INSTANTIATE)

}  // namespace drv

namespace {

// Everything after the argument checks, for N >= 1 and NSWEEP = 0 (GS) on
// entry: returns INFO.
template <class W>
int sweeps(const int M, const int N, W *G, const int LDG, W *V, const int LDV, const int JPOS,
           real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2, const int opts,
           const int nsweepmax) {
  using R = real_t<W>;
  int info = 0;
  const bool accurate = (opts & 1) != 0, rowcyc = (opts & 2) != 0, fused = (opts & 4) != 0;
  const int channel = IX[0];
  std::int64_t nrot = 0;

  R gmax;
  if (const int e = drv::start<W>(M, N, G, LDG, V, LDV, SV, NSWEEP, IX, WORK2, accurate,
                                  nsweepmax, channel, gmax);
      e != 0)
    return e;
  int sweep = 1;
  int st;
  const R tol0 = drv::tol0<R>(M);
  const int refresh = fused ? 2 : (accurate ? 0 : 1);
  const int kind_t = accurate ? 2 : 0;

  std::int64_t changes = 0;
  R hmax = 0;
  bool failed = false;

  // The pairs (p, q), q = q0..q1, in this order; false on a failure.  Both
  // transformations take a whole pivot row at a time, which lets them form
  // dot products ahead (the results are those of one call per pair).
  auto row = [&](int p, int q0, int q1) -> bool {
    if (q0 > q1) return true;
    const W tolin = drv::make<W>(tol0, static_cast<R>(sweep));
    int s = 0;
    if (fused)
      truti_row<W>(M, N, G, LDG, V, LDV, SV, gmax, NSWEEP, p, q0, q1, tolin, kind_t, JPOS, IX,
                   WORK, WORK2, changes, nrot, hmax, s);
    else
      trnsf_row<W>(M, N, G, LDG, V, LDV, SV, gmax, NSWEEP, p, q0, q1, tolin, kind_t, JPOS, IX,
                   WORK, changes, nrot, hmax, s);
    return s == 0;
  };
  // Pivot at p over positions p..e: the first largest SV moves to p.
  auto pivot = [&](int p, int e) {
    const int bp = drv::pivot_position(p, e, SV);
    if (bp > p) {
      drv::exchange_positions(p, bp, SV, IX);
      ++changes;
    }
  };

  // The hardware types take the pivot rows in bands of rows in flight
  // together (wave.h); a band that cannot go that way, and the binary128
  // types, take one pivot row after the other.
  using wave::Stage;
  constexpr bool hw = lanes::has_lanes_v<W>;
  using Sw = std::conditional_t<hw, wave::Sweeper<W>, int>;
  std::unique_ptr<Sw> sw;
  if constexpr (hw) {
    sw = std::make_unique<Sw>(M, N, G, LDG, V, LDV, JPOS, SV, IX, WORK, WORK2, fused, accurate);
  }
  // Rows PA..PB-1 of a stage, one pivot row after the other.
  auto rows_seq = [&](Stage stg, int pa, int pb) -> bool {
    for (int p = pa; p < pb; ++p) {
      switch (stg) {
        case Stage::rowcyc:
          if (!row(p, p + 1, N)) return false;
          break;
        case Stage::pos:
          if (p >= 2) pivot(p, JPOS);
          if (!row(p, p + 1, JPOS)) return false;
          break;
        case Stage::mix:
          if (!row(p, JPOS + 1, N)) return false;
          break;
        case Stage::neg:
          pivot(p, N);
          if (!row(p, p + 1, N)) return false;
          break;
      }
    }
    return true;
  };
  auto stage = [&](Stage stg, int pa, int pb) -> bool {
    for (int p = pa; p < pb; p += wave::kBandRows) {
      const int p1 = pb - p < wave::kBandRows ? pb : p + wave::kBandRows;
      if constexpr (hw) {
        if (sw && sw->usable() &&
            sw->band(stg, p, p1, drv::make<W>(tol0, static_cast<R>(sweep)), gmax, changes, nrot,
                     hmax))
          continue;
      }
      if (!rows_seq(stg, p, p1)) return false;
    }
    return true;
  };

  for (;;) {
    st = refresh;
    prcyc<W>(M, N, G, LDG, JPOS, SV, IX, WORK, WORK2, st);
    if (st < 0) {
      info = -8;
      break;
    }
    changes = 0;
    hmax = 0;
    if (rowcyc) {
      failed = !stage(Stage::rowcyc, 1, N);
    } else {
      failed = !stage(Stage::pos, 1, JPOS);
      if (!failed && 1 <= JPOS && JPOS < N) failed = !stage(Stage::mix, 1, JPOS + 1);
      if (!failed) failed = !stage(Stage::neg, JPOS + 1, N);
    }
    if (failed) {
      info = -5;
      break;
    }
    if (drv::end_sweep<W>(M, N, G, LDG, V, LDV, SV, NSWEEP, IX, WORK, accurate, channel, hmax,
                          changes, sweep, nsweepmax, info))
      break;
  }
  WORK2[N - 1] = static_cast<R>(nrot);
  return info;
}

}  // namespace

template <class W>
void jsvdf(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2,
           int &INFO) {
  // Argument checks: the last failing one decides (OPTS first, -13).
  const int opts = INFO;
  INFO = drv::enter(M, N, G, LDG, V, LDV, JPOS, NSWEEP, WORK, (opts < 0 || opts > 7) ? -13 : opts,
                    0, [&](W *g, int ldg, W *v, int ldv, W *work, int nsweepmax) {
                      return sweeps<W>(M, N, g, ldg, v, ldv, JPOS, SV, NSWEEP, IX, work, WORK2,
                                       opts, nsweepmax);
                    });
}

#define QZT_JSVDF_INSTANTIATE(NAME, W) template QZT_JSVDF_INSTANCE(NAME, W);
QZT_JSVDF_ENTRIES(QZT_JSVDF_INSTANTIATE)

}  // namespace osj

#define QZT_JSVDF_DEFINE(NAME, W)                                                        \
  extern "C" QZT_JSVDF_SIGNATURE(NAME, W) {                                              \
    osj::jsvdf<W>(*M, *N, G, *LDG, V, *LDV, *JPOS, SV, *NSWEEP, IX, WORK, WORK2, *INFO); \
  }
QZT_JSVDF_ENTRIES(QZT_JSVDF_DEFINE)
