// xJSVDF: the sequential one-sided Jacobi sweep driver.  See jsvdf.h for the
// argument list.  Sweeps run in the block order with pivoting (or row-cyclic)
// over column positions; position k stands for column IX(k) of G and V and
// SV(k) is its norm, so pivoting moves two entries of SV and IX, and the
// columns move once, in the finalisation.
#include "jsvdf.h"

#include <cstdint>

#include "inisx.h"
#include "osj_drv.h"
#include "prcyc.h"
#include "scalg.h"
#include "track.h"
#include "trnsf.h"
#include "truti.h"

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

template bool finalise<float>(int, int, float *, int, float *, int, const float *, const int *,
                              float *, bool);
template bool finalise<double>(int, int, double *, int, double *, int, const double *,
                               const int *, double *, bool);
template bool finalise<__float128>(int, int, __float128 *, int, __float128 *, int,
                                   const __float128 *, const int *, __float128 *, bool);
template bool finalise<cplx<float>>(int, int, cplx<float> *, int, cplx<float> *, int,
                                    const float *, const int *, cplx<float> *, bool);
template bool finalise<cplx<double>>(int, int, cplx<double> *, int, cplx<double> *, int,
                                     const double *, const int *, cplx<double> *, bool);
template bool finalise<cplx<__float128>>(int, int, cplx<__float128> *, int, cplx<__float128> *,
                                         int, const __float128 *, const int *,
                                         cplx<__float128> *, bool);

}  // namespace drv

template <class W>
void jsvdf(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK, real_t<W> *WORK2,
           int &INFO) {
  using R = real_t<W>;
  // Argument checks: the last failing one decides.
  const int opts = INFO;
  int info = opts;
  if (opts < 0 || opts > 7) info = -13;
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
  if (info < 0) {
    INFO = info;
    return;
  }

  const int nsweepmax = NSWEEP;
  NSWEEP = 0;  // GS from here on
  if (N == 0) {
    INFO = 0;
    return;
  }
  const bool accurate = (opts & 1) != 0, rowcyc = (opts & 2) != 0, fused = (opts & 4) != 0;
  const int channel = IX[0];
  std::int64_t nrot = 0;

  R gmax = 0;
  int st = -1;
  scalg<W>(M, N, G, LDG, gmax, NSWEEP, st);
  if (st < 0) {
    INFO = -3;
    WORK2[N - 1] = R(0);
    return;
  }
  st = accurate ? 1 : 0;
  inisx<W>(M, N, G, LDG, V, LDV, SV, IX, st);
  if (st != 0) {
    INFO = -10;
    WORK2[N - 1] = R(0);
    return;
  }
  {
    int sweep0 = 0, nr = -nsweepmax;
    track<R>(N, SV, gmax, NSWEEP, sweep0, nr, channel);
  }

  int sweep = 1;
  if (nsweepmax < 1) {
    INFO = 1;
    WORK2[N - 1] = R(0);
    return;
  }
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
    R best = 0;
    int bp = 0;
    for (int i = p; i <= e; ++i)
      if (SV[i - 1] > best) {
        best = SV[i - 1];
        bp = i;
      }
    if (bp > p) {
      const R ts = SV[p - 1];
      SV[p - 1] = SV[bp - 1];
      SV[bp - 1] = ts;
      const int ti = IX[p - 1];
      IX[p - 1] = IX[bp - 1];
      IX[bp - 1] = ti;
      ++changes;
    }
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
      for (int p = 1; p < N && !failed; ++p) failed = !row(p, p + 1, N);
    } else {
      for (int p = 1; p < JPOS && !failed; ++p) {
        if (p >= 2) pivot(p, JPOS);
        failed = !row(p, p + 1, JPOS);
      }
      if (1 <= JPOS && JPOS < N)
        for (int p = 1; p <= JPOS && !failed; ++p) failed = !row(p, JPOS + 1, N);
      for (int p = JPOS + 1; p < N && !failed; ++p) {
        pivot(p, N);
        failed = !row(p, p + 1, N);
      }
    }
    if (failed) {
      info = -5;
      break;
    }
    {
      int nr = -drv::clamp32(changes);
      track<R>(N, SV, hmax, NSWEEP, sweep, nr, channel);
    }
    if (changes == 0) {
      info = drv::finalise<W>(M, N, G, LDG, V, LDV, SV, IX, WORK, accurate) ? sweep : -11;
      break;
    }
    if (sweep < nsweepmax) {
      ++sweep;
    } else {
      info = drv::limit_info(nsweepmax);
      break;
    }
  }
  INFO = info;
  WORK2[N - 1] = static_cast<R>(nrot);
}

#define OSJ_JSVDF_INST(W, R)                                                                \
  template void jsvdf<W>(const int &, const int &, W *, const int &, W *, const int &,     \
                         const int &, R *, int &, int *, W *, R *, int &);
OSJ_JSVDF_INST(float, float)
OSJ_JSVDF_INST(double, double)
OSJ_JSVDF_INST(__float128, __float128)
OSJ_JSVDF_INST(cplx<float>, float)
OSJ_JSVDF_INST(cplx<double>, double)
OSJ_JSVDF_INST(cplx<__float128>, __float128)
#undef OSJ_JSVDF_INST

}  // namespace osj

#define OSJ_JSVDF_ENTRY(NAME, W, R)                                                         \
  extern "C" void NAME(const int *M, const int *N, W *G, const int *LDG, W *V,             \
                       const int *LDV, const int *JPOS, R *SV, int *NSWEEP, int *IX,       \
                       W *WORK, R *WORK2, int *INFO) {                                     \
    osj::jsvdf<W>(*M, *N, G, *LDG, V, *LDV, *JPOS, SV, *NSWEEP, IX, WORK, WORK2, *INFO);   \
  }
OSJ_JSVDF_ENTRY(SJSVDF, float, float)
OSJ_JSVDF_ENTRY(DJSVDF, double, double)
OSJ_JSVDF_ENTRY(XJSVDF, __float128, __float128)
OSJ_JSVDF_ENTRY(CJSVDF, osj::cplx<float>, float)
OSJ_JSVDF_ENTRY(ZJSVDF, osj::cplx<double>, double)
OSJ_JSVDF_ENTRY(WJSVDF, osj::cplx<__float128>, __float128)
