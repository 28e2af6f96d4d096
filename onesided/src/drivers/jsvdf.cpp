// xJSVDF: the sequential one-sided Jacobi sweep driver.  See jsvdf.h for the
// argument list.  Sweeps run in the block order with pivoting (or row-cyclic)
// over column positions; position k stands for column IX(k) of G and V and
// SV(k) is its norm, so pivoting moves two entries of SV and IX, and the
// columns move once, in the finalisation.
#include "jsvdf.h"

#include <cstdint>
#include <memory>
#include <type_traits>

#include "lanes.h"
#include "osj_drv.h"
#include "store.h"
#include "trnsf.h"
#include "truti.h"
#include "wave.h"

namespace osj {

namespace {

// Everything after the argument checks, for N >= 1 and NSWEEP = 0 (GS) on
// entry: returns INFO.
template <class W>
int sweeps(const int M, const int N, W *G, const int LDG, W *V, const int LDV, const int JPOS,
           real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2, const int opts,
           const int nsweepmax) {
  using R = real_t<W>;
  const bool accurate = (opts & 1) != 0, rowcyc = (opts & 2) != 0, fused = (opts & 4) != 0;
  const int channel = IX[0];
  std::int64_t nrot = 0;

  R gmax;
  if (const int e = drv::start<W>(M, N, G, LDG, V, LDV, SV, NSWEEP, IX, WORK2, accurate,
                                  nsweepmax, channel, gmax);
      e != 0)
    return e;
  int sweep = 1;
  const R tol0 = drv::tol0<R>(M);
  const int refresh = fused ? 2 : (accurate ? 0 : 1);
  const int kind_t = accurate ? 2 : 0;

  std::int64_t changes = 0;
  R hmax = 0;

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

  // One sweep's pairs: the stages of the block order, or the row-cyclic one.
  auto sweep_pairs = [&]() -> drv::SweepEnd<R> {
    changes = 0;
    hmax = 0;
    bool failed;
    if (rowcyc) {
      failed = !stage(Stage::rowcyc, 1, N);
    } else {
      failed = !stage(Stage::pos, 1, JPOS);
      if (!failed && 1 <= JPOS && JPOS < N) failed = !stage(Stage::mix, 1, JPOS + 1);
      if (!failed) failed = !stage(Stage::neg, JPOS + 1, N);
    }
    return {failed ? -5 : 0, changes, hmax};
  };
  return drv::sweep_loop<W>(M, N, G, LDG, V, LDV, JPOS, SV, NSWEEP, IX, WORK, WORK2, accurate,
                            refresh, channel, nsweepmax, sweep, nrot, sweep_pairs);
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
