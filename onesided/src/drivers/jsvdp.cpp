// xJSVDP: the step-parallel one-sided Jacobi sweep driver.  See jsvdp.h.
// The pairs of a step are disjoint, so each pair keeps its own maximum
// (WORK2(i)), tangent magnitude (WORK2(NPAIRS+i)) and outcome mark (row 1 of
// PAIRS); after the step the maxima are combined and G is rescaled at most
// once.  The pairs are processed in column order; a group of pairs first
// has its dot products formed in one pass over the rows (trnsp_dots), while
// the V columns it will rotate are fetched, and then each pair is
// transformed with its dot product; the columns that the next group will
// need are requested ahead.  Results are bit for bit those of one xTRNSP
// call per pair.
#include "jsvdp.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <immintrin.h>

#include "jsweep.h"
#include "lanes.h"
#include "osj_drv.h"
#include "scalg.h"
#include "steps.h"
#include "store.h"
#include "trnsp.h"

namespace osj {

namespace {

// Hint to bring a column into the second-level cache (no effect on values).
template <class W>
inline void prefetch_col(const W *x, int len) {
  const char *b = reinterpret_cast<const char *>(x);
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(len) * static_cast<std::ptrdiff_t>(sizeof(W));
  for (std::ptrdiff_t o = 0; o < bytes; o += 64) _mm_prefetch(b + o, _MM_HINT_T1);
}

// Pairs per group of dot products.  A group's dot products read 2*kgrp
// columns of G at once; when the column stride maps every column to the same
// one or two first-level cache sets (a leading dimension that is a multiple
// of a large power of two, such as 1024 doubles), more than 8 such streams
// evict one another, and groups of at most 4 pairs run faster.
template <class W>
inline int group_size(int ldg) {
  constexpr int K = trnsp_group<W>;
  const std::int64_t bytes = static_cast<std::int64_t>(ldg) * static_cast<std::int64_t>(sizeof(W));
  if (K <= 4 || bytes % 64 != 0) return K;
  // Distinct sets (of 64) that the columns' first lines fall into:
  // 64 / gcd(64, stride in lines).
  std::int64_t a = 64, b = (bytes / 64) % 64;
  while (b != 0) {
    const std::int64_t r = a % b;
    a = b;
    b = r;
  }
  return 64 / a <= 2 ? 4 : K;
}

// The columns of V (and of G) of pair (P, Q), when both positions are valid.
template <class W>
inline void prefetch_pair(const W *A, int lda, int len, int n, const int *ix, int p, int q) {
  if (p < 1 || p > n || q < 1 || q > n) return;
  prefetch_col(A + at(0, ix[p - 1] - 1, lda), len);
  prefetch_col(A + at(0, ix[q - 1] - 1, lda), len);
}

}  // namespace

namespace {

// Everything after the argument checks, for N >= 1 and NSWEEP = 0 (GS) on
// entry: returns INFO.
template <class W>
int sweeps(const int M, const int N, W *G, const int LDG, W *V, const int LDV, const int JPOS,
           real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2, const int *TABLE,
           int *PAIRS, const int opt, const int nsweepmax) {
  using R = real_t<W>;
  const bool accurate = (opt & 1) != 0;
  const int code = (opt & 2) ? 4 : 2;
  const int nsteps = (N >= 2) ? PAIRS[0] : 0;
  const int npairs = (N >= 2) ? PAIRS[1] : 0;
  const int channel = IX[0];
  std::int64_t nrot = 0;

  R gmax;
  if (const int e = drv::start<W>(M, N, G, LDG, V, LDV, SV, NSWEEP, IX, WORK2, accurate,
                                  nsweepmax, channel, gmax);
      e != 0)
    return e;
  int sweep = 1;
  const R tol0 = drv::tol0<R>(M);
  const R rchannel = static_cast<R>(channel);
  const int refresh = accurate ? 0 : 1;
  const int kind_t = accurate ? 2 : 0;
  const int kgrp = group_size<W>(LDG);
  // The hardware types take a step at a time (steps.h); a step it cannot
  // take, and the binary128 types, go pair by pair below.
  constexpr bool hw = lanes::has_lanes_v<W>;
  using Sp = std::conditional_t<hw, steps::Stepper<W>, int>;
  std::unique_ptr<Sp> sp;
  if constexpr (hw) {
    if (N >= 2)
      sp = std::make_unique<Sp>(M, N, G, LDG, V, LDV, JPOS, SV, IX, nsteps, npairs, TABLE,
                                accurate);
  }
  auto flush = [&]() {
    if constexpr (hw) {
      if (sp) sp->flush();
    }
  };
  auto invalidate = [&]() {
    if constexpr (hw) {
      if (sp) sp->invalidate();
    }
  };

  // One sweep's steps.
  auto sweep_pairs = [&]() -> drv::SweepEnd<R> {
    invalidate();  // the norms are new
    int info = 0;
    // After a step: G rescaled when its largest magnitude exceeds the limit
    // (the norms follow); false when the rescale failed (INFO = -12).
    auto rescale_step = [&](R stepmax) -> bool {
      if (stepmax > gmax) {
        gmax = stepmax;
        int e = -sweep - 1;
        scalg<W>(M, N, G, LDG, gmax, NSWEEP, e);
        if (e < 0) {
          info = -12;
          return false;
        }
        if (e > 0) {
          for (int j = 0; j < N; ++j) SV[j] = scal2(SV[j], -e);
          invalidate();
        }
      }
      return true;
    };
    R hmax = 0;
    std::int64_t srot = 0;
    bool busy = true;  // the last group of pairs had rotations
    bool stop = false;
    // With N >= 2 a sweep has at least one step: a step buffer that says
    // otherwise (NSTEPS < 1) is refused by JSTEP at step 1.  Steps of more
    // than N/2 pairs would run past WORK2 (2*NPAIRS entries per step): they
    // are refused the same way.
    const int nk = (N >= 2 && nsteps < 1) ? 1 : nsteps;
    for (int k = 1; k <= nk; ++k) {
      int js = -5;
      if (npairs <= N / 2) JSTEP(&code, &N, &nsteps, &k, &npairs, TABLE, PAIRS, &js);
      if (js != 0) {
        flush();
        return {-14, 0, 0, false};  // WORK2(N) not written
      }
      R stepmax = 0;
      int worst = 0;
      if constexpr (hw) {
        std::int64_t r = 0;
        if (sp && sp->usable() &&
            sp->step(k, nk, PAIRS, WORK2, tol0, rchannel, hmax, stepmax, r)) {
          srot += r;
          nrot += r;
          if (!rescale_step(stepmax)) {
            stop = true;
            break;
          }
          continue;
        }
        flush();  // the pairs below rotate V themselves
      }
      // Pairs in groups: their dot products are formed in one pass
      // (independent chains), then the pairs are transformed in order.
      constexpr int K = trnsp_group<W>;
      for (int i0 = 1; i0 <= npairs; i0 += kgrp) {
        const int kg = (npairs - i0 + 1 < kgrp) ? npairs - i0 + 1 : kgrp;
        int gp[K], gq[K];
        for (int j = 0; j < kg; ++j) {
          gp[j] = PAIRS[2 * (i0 + j - 1)];
          gq[j] = PAIRS[2 * (i0 + j - 1) + 1];
        }
        W dots[K];
        bool ok[K];
        if (busy) {
          // Pairs are being rotated: their V columns will be needed.
          for (int j = 0; j < kg; ++j) prefetch_pair(V, LDV, N, N, IX, gp[j], gq[j]);
        } else {
          // Mostly negligible pairs: the passes over G follow one another,
          // so ask now for the G columns of the next group of the step.
          for (int j = i0 + kg; j < i0 + kg + kgrp && j <= npairs; ++j)
            prefetch_pair(G, LDG, M, N, IX, PAIRS[2 * (j - 1)], PAIRS[2 * (j - 1) + 1]);
        }
        trnsp_dots<W>(M, N, G, LDG, SV, IX, kg, gp, gq, accurate, dots, ok);
        int rotated = 0;
        for (int j = 0; j < kg; ++j) {
          const int i = i0 + j;
          int &row1 = PAIRS[2 * (i - 1)];
          int &row2 = PAIRS[2 * (i - 1) + 1];
          const int p = gp[j], q = gq[j];
          W tol = drv::make<W>(tol0, static_cast<R>(k));
          R &pmax = WORK2[i - 1];
          pmax = rchannel;
          const bool hyp = p <= JPOS && JPOS < q;
          row1 = hyp ? 1 : 0;
          row2 = kind_t + (hyp ? 1 : 0);
          trnsp_pre<W>(M, N, G, LDG, V, LDV, SV, pmax, p, q, tol, IX, WORK, row2,
                       ok[j] ? &dots[j] : nullptr);
          R &th = WORK2[npairs + i - 1];
          th = fabs_(drv::re(tol));
          if (row1 == 1) hmax = (hmax > th) ? hmax : th;
          const int s = row2;
          const int mark = (s == 0 || s == 1) ? 0 : ((s == 2 || s == 3) ? -i : i);
          row1 = mark;
          if (mark < 0) ++rotated;
          if (mark > worst) worst = mark;
          stepmax = (stepmax > pmax) ? stepmax : pmax;
        }
        busy = rotated > 0;
      }
      if (worst > 0) {
        info = -5;
        stop = true;
        break;
      }
      std::int64_t r = 0;
      for (int i = 0; i < npairs; ++i)
        if (PAIRS[2 * i] < 0) ++r;
      srot += r;
      nrot += r;
      if (!rescale_step(stepmax)) {
        stop = true;
        break;
      }
    }
    flush();
    return {stop ? info : 0, srot, hmax};
  };
  return drv::sweep_loop<W>(M, N, G, LDG, V, LDV, JPOS, SV, NSWEEP, IX, WORK, WORK2, accurate,
                            refresh, channel, nsweepmax, sweep, nrot, sweep_pairs);
}

}  // namespace

template <class W>
void jsvdp(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2,
           const int *TABLE, int *PAIRS, int &INFO) {
  // Argument checks: the last failing one decides; a negative option is
  // returned unchanged, one above 3 is -15 once N >= 1.
  const int opt = INFO;
  INFO = drv::enter(M, N, G, LDG, V, LDV, JPOS, NSWEEP, WORK, opt, opt > 3 ? -15 : 0,
                    [&](W *g, int ldg, W *v, int ldv, W *work, int nsweepmax) {
                      return sweeps<W>(M, N, g, ldg, v, ldv, JPOS, SV, NSWEEP, IX, work, WORK2,
                                       TABLE, PAIRS, opt, nsweepmax);
                    });
}

#define QZT_JSVDP_INSTANTIATE(NAME, W) template QZT_JSVDP_INSTANCE(NAME, W);
QZT_JSVDP_ENTRIES(QZT_JSVDP_INSTANTIATE)

}  // namespace osj

#define QZT_JSVDP_DEFINE(NAME, W)                                                              \
  extern "C" QZT_JSVDP_SIGNATURE(NAME, W) {                                                    \
    osj::jsvdp<W>(*M, *N, G, *LDG, V, *LDV, *JPOS, SV, *NSWEEP, IX, WORK, WORK2, TABLE, PAIRS, \
                  *INFO);                                                                      \
  }
QZT_JSVDP_ENTRIES(QZT_JSVDP_DEFINE)
