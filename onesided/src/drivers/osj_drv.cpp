// The set-up, the end of a sweep and the finalisation that both one-sided
// sweep drivers (xJSVDF, xJSVDP) share; declared in osj_drv.h.
#include <cstddef>
#include <cstdint>

#include "inisx.h"
#include "jsvdf.h"
#include "osj_drv.h"
#include "scalg.h"
#include "track.h"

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
  // V's columns pass through WORK because a direct copy could overwrite a column still to be read.
  // WORK keeps its stride of M, and the N rows fit since N <= M. IX is 1-based: with IX = (3, 1,
  // 2), the new first column is the old third.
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
  // G is written only after this loop has accepted every SV(k), so an early false leaves it
  // intact. The negated test also rejects a NaN.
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
      // The reciprocal and each product round separately, so the last bits can differ from those
      // of the dividing branch.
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

// Returns 0 when sweeping may begin; any other value is final and the step driver passes it on as
// INFO. N >= 1 is required, since the early exits store a zero rotation count in WORK2(N).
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
  // Runs after the scaling, so that it works on the scaled G.
  inisx<W>(M, N, G, LDG, V, LDV, SV, IX, st);
  if (st != 0) {
    WORK2[N - 1] = R(0);
    return -10;
  }
  {
    int sweep0 = 0, nr = -nsweepmax;
    track<R>(N, SV, gmax, NSWEEP, sweep0, nr, channel);
  }
  // With a limit of 0 the result is 1, which is NSWEEPMAX + 1; G stays scaled but is not
  // normalised.
  if (nsweepmax < 1) {
    WORK2[N - 1] = R(0);
    return 1;
  }
  return 0;
}

// Returns true when the run is over, with info set; false leaves info alone and moves sweep on.
template <class W>
bool end_sweep(int M, int N, W *G, int LDG, W *V, int LDV, real_t<W> *SV, const int &NSWEEP,
               const int *IX, W *WORK, bool accurate, int channel, real_t<W> hmax,
               std::int64_t rots, int &sweep, int nsweepmax, int &info) {
  {
    int nr = -clamp32(rots);
    track<real_t<W>>(N, SV, hmax, NSWEEP, sweep, nr, channel);
  }
  // Tested before the limit, so a last permitted sweep without rotations still counts as
  // convergence. If sweeps 1 to 5 rotate and sweep 6 does not, info is 6.
  if (rots == 0) {
    info = finalise<W>(M, N, G, LDG, V, LDV, SV, IX, WORK, accurate) ? sweep : -11;
    return true;
  }
  if (sweep < nsweepmax) {
    ++sweep;
    return false;
  }
  // Here G and V keep their unpermuted columns, as finalise has not run.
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

}  // namespace osj
