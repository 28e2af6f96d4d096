// sdp_core.h: the accumulation step of the scaled dot product (internal),
// shared by sdp and the transformations that form a dot product inside
// another pass.  Every accumulator takes its terms strictly in index order:
//   real s = fma(x, y, s);
//   complex s_r = fma(x_r, y_r, fma(x_i, y_i, s_r)),
//           s_i = fma(x_r, y_i, fma(-x_i, y_r, s_i))   (x is conjugated).
#ifndef OSJ_SDP_CORE_H
#define OSJ_SDP_CORE_H

#include <immintrin.h>

#include <cstring>

#include "lanes.h"
#include "osj_types.h"

namespace osj {
namespace dot {

template <class R> [[gnu::always_inline]] inline void acc(R &s, R x, R y) {
  s = rtraits<R>::fma(x, y, s);
}
template <class R> [[gnu::always_inline]] inline void acc(cplx<R> &s, cplx<R> x, cplx<R> y) {
  using T = rtraits<R>;
  s.re = T::fma(x.re, y.re, T::fma(x.im, y.im, s.re));
  s.im = T::fma(x.re, y.im, T::fma(-x.im, y.re, s.im));
}

// An element brought to unit scale: times the reciprocal, or divided.
template <class R> [[gnu::always_inline]] inline R mulr(R x, R r) { return x * r; }
template <class R>
[[gnu::always_inline]] inline cplx<R> mulr(cplx<R> x, R r) { return {x.re * r, x.im * r}; }
template <class R> [[gnu::always_inline]] inline R divr(R x, R r) { return x / r; }
template <class R>
[[gnu::always_inline]] inline cplx<R> divr(cplx<R> x, R r) { return {x.re / r, x.im / r}; }

template <class W> inline W zero() {
  if constexpr (is_complex_v<W>) {
    return W{0, 0};
  } else {
    return W(0);
  }
}

// K dot products in one pass over the rows: value k is the scaled dot
// product of x[k] (conjugated, norm nx[k]) with y[k] (norm ny[k]), bit for
// bit as K separate passes; the K chains are independent, so their
// latencies overlap.
template <class W, int K>
inline void many(int m, const W *const *x, const W *const *y,
                 const real_t<W> *nx, const real_t<W> *ny, W *val, bool recip) {
  using R = real_t<W>;
  W s[K];
  const W *xk[K];
  const W *yk[K];
  R rx[K], ry[K];
  for (int k = 0; k < K; ++k) {
    s[k] = zero<W>();
    xk[k] = x[k];
    yk[k] = y[k];
  }
  if (recip) {
    for (int k = 0; k < K; ++k) {
      rx[k] = R(1) / nx[k];
      ry[k] = R(1) / ny[k];
    }
    // The pairs of a pivot row share Y and its norm: the scaled Y element
    // is then the same product for every chain, formed once.
    bool shared = true;
    for (int k = 1; k < K; ++k)
      shared = shared && yk[k] == yk[0] && std::memcmp(&ry[k], &ry[0], sizeof(R)) == 0;
    if (shared) {
      for (int i = 0; i < m; ++i) {
        const W yi = mulr(yk[0][i], ry[0]);
        for (int k = 0; k < K; ++k) acc(s[k], mulr(xk[k][i], rx[k]), yi);
      }
    } else {
      for (int i = 0; i < m; ++i)
        for (int k = 0; k < K; ++k) acc(s[k], mulr(xk[k][i], rx[k]), mulr(yk[k][i], ry[k]));
    }
  } else {
    for (int i = 0; i < m; ++i)
      for (int k = 0; k < K; ++k) acc(s[k], divr(xk[k][i], nx[k]), divr(yk[k][i], ny[k]));
  }
  for (int k = 0; k < K; ++k) val[k] = s[k];
}

// One scaled dot product of the hardware types, a chunk of rows at a time:
// the elements brought to unit scale lane by lane (the same multiplication
// or division per part), the terms added one after the other.
template <class W>
inline W one_lanes(int m, const W *x, const W *y, real_t<W> nx, real_t<W> ny, bool recip) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  using R = real_t<W>;
  typename Lw::Acc la = Lw::acc(zero<W>());
  const R ax = recip ? R(1) / nx : nx, ay = recip ? R(1) / ny : ny;
  const V vx = Lw::bc(ax), vy = Lw::bc(ay);
  int i = 0;
  if (recip) {
    for (; i + Lw::n <= m; i += Lw::n)
      Lw::chain(la, Lw::scale(Lw::load(x + i), vx), Lw::scale(Lw::load(y + i), vy));
  } else {
    for (; i + Lw::n <= m; i += Lw::n)
      Lw::chain(la, Lw::divv(Lw::load(x + i), vx), Lw::divv(Lw::load(y + i), vy));
  }
  W s = Lw::value(la);
  for (; i < m; ++i) {
    if (recip)
      acc(s, mulr(x[i], ax), mulr(y[i], ay));
    else
      acc(s, divr(x[i], nx), divr(y[i], ny));
  }
  return s;
}

template <class W>
inline void many_k(int k, int m, const W *const *x, const W *const *y,
                   const real_t<W> *nx, const real_t<W> *ny, W *val, bool recip) {
  switch (k) {
    case 1: many<W, 1>(m, x, y, nx, ny, val, recip); break;
    case 2: many<W, 2>(m, x, y, nx, ny, val, recip); break;
    case 3: many<W, 3>(m, x, y, nx, ny, val, recip); break;
    default: many<W, 4>(m, x, y, nx, ny, val, recip); break;
  }
}

// Real binary64, reciprocal mode, up to 8 dot products that share the second
// vector Y (norm NY): value k is the scaled dot product of X[k] (norm
// NX[k]) with Y.  The chains sit in the lanes of two vector accumulators;
// four rows are taken at a time and transposed, so that each lane still
// adds its terms one row after the other.
inline void many_y_d(int k, int m, const double *const *x, const double *y,
                     const double *nx, double ny, double *val) {
  const double *xs[8];
  double rx[8];
  for (int j = 0; j < 8; ++j) {
    xs[j] = x[j < k ? j : 0];
    rx[j] = 1.0 / nx[j < k ? j : 0];
  }
  const double ry = 1.0 / ny;
  const int groups = k > 4 ? 2 : 1;
  __m256d acc[2] = {_mm256_setzero_pd(), _mm256_setzero_pd()};
  const __m256d vry = _mm256_set1_pd(ry);
  int i = 0;
  for (; i + 4 <= m; i += 4) {
    const __m256d yv = _mm256_mul_pd(_mm256_loadu_pd(y + i), vry);
    const __m256d y0 = _mm256_permute4x64_pd(yv, 0x00), y1 = _mm256_permute4x64_pd(yv, 0x55);
    const __m256d y2 = _mm256_permute4x64_pd(yv, 0xAA), y3 = _mm256_permute4x64_pd(yv, 0xFF);
    for (int gidx = 0; gidx < groups; ++gidx) {
      const int b = 4 * gidx;
      // Rows i..i+3 of four columns, scaled; transposed to one row per vector.
      const __m256d c0 = _mm256_mul_pd(_mm256_loadu_pd(xs[b] + i), _mm256_set1_pd(rx[b]));
      const __m256d c1 = _mm256_mul_pd(_mm256_loadu_pd(xs[b + 1] + i), _mm256_set1_pd(rx[b + 1]));
      const __m256d c2 = _mm256_mul_pd(_mm256_loadu_pd(xs[b + 2] + i), _mm256_set1_pd(rx[b + 2]));
      const __m256d c3 = _mm256_mul_pd(_mm256_loadu_pd(xs[b + 3] + i), _mm256_set1_pd(rx[b + 3]));
      const __m256d t0 = _mm256_unpacklo_pd(c0, c1), t1 = _mm256_unpackhi_pd(c0, c1);
      const __m256d t2 = _mm256_unpacklo_pd(c2, c3), t3 = _mm256_unpackhi_pd(c2, c3);
      const __m256d r0 = _mm256_permute2f128_pd(t0, t2, 0x20);
      const __m256d r1 = _mm256_permute2f128_pd(t1, t3, 0x20);
      const __m256d r2 = _mm256_permute2f128_pd(t0, t2, 0x31);
      const __m256d r3 = _mm256_permute2f128_pd(t1, t3, 0x31);
      __m256d a = acc[gidx];
      a = _mm256_fmadd_pd(r0, y0, a);
      a = _mm256_fmadd_pd(r1, y1, a);
      a = _mm256_fmadd_pd(r2, y2, a);
      a = _mm256_fmadd_pd(r3, y3, a);
      acc[gidx] = a;
    }
  }
  alignas(32) double s[8];
  _mm256_store_pd(s, acc[0]);
  _mm256_store_pd(s + 4, acc[1]);
  for (; i < m; ++i) {
    const double yi = y[i] * ry;
    for (int j = 0; j < k; ++j) s[j] = std::fma(xs[j][i] * rx[j], yi, s[j]);
  }
  for (int j = 0; j < k; ++j) val[j] = s[j];
}

// Real binary64, up to 8 dot products of distinct pairs of vectors: value
// k is the scaled dot product of X[k] (norm NX[k]) with Y[k] (norm NY[k]),
// in the divide or the reciprocal mode.  As many_y_d, the chains sit in
// vector lanes and take their terms row after row.
inline void many_xy_d(int k, int m, const double *const *x,
                      const double *const *y, const double *nx,
                      const double *ny, double *val, bool recip) {
  const double *xs[8], *ys[8];
  double ax[8], ay[8];  // reciprocals, or the norms in the divide mode
  for (int j = 0; j < 8; ++j) {
    const int jj = j < k ? j : 0;
    xs[j] = x[jj];
    ys[j] = y[jj];
    ax[j] = recip ? 1.0 / nx[jj] : nx[jj];
    ay[j] = recip ? 1.0 / ny[jj] : ny[jj];
  }
  const int groups = k > 4 ? 2 : 1;
  __m256d acc[2] = {_mm256_setzero_pd(), _mm256_setzero_pd()};
  auto unit = [recip](__m256d v, double a) {
    return recip ? _mm256_mul_pd(v, _mm256_set1_pd(a)) : _mm256_div_pd(v, _mm256_set1_pd(a));
  };
  auto transpose = [](__m256d c0, __m256d c1, __m256d c2, __m256d c3, __m256d *r) {
    const __m256d t0 = _mm256_unpacklo_pd(c0, c1), t1 = _mm256_unpackhi_pd(c0, c1);
    const __m256d t2 = _mm256_unpacklo_pd(c2, c3), t3 = _mm256_unpackhi_pd(c2, c3);
    r[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    r[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    r[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    r[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  };
  int i = 0;
  for (; i + 4 <= m; i += 4) {
    for (int gidx = 0; gidx < groups; ++gidx) {
      const int b = 4 * gidx;
      __m256d rx[4], ry[4];
      transpose(unit(_mm256_loadu_pd(xs[b] + i), ax[b]),
                unit(_mm256_loadu_pd(xs[b + 1] + i), ax[b + 1]),
                unit(_mm256_loadu_pd(xs[b + 2] + i), ax[b + 2]),
                unit(_mm256_loadu_pd(xs[b + 3] + i), ax[b + 3]), rx);
      transpose(unit(_mm256_loadu_pd(ys[b] + i), ay[b]),
                unit(_mm256_loadu_pd(ys[b + 1] + i), ay[b + 1]),
                unit(_mm256_loadu_pd(ys[b + 2] + i), ay[b + 2]),
                unit(_mm256_loadu_pd(ys[b + 3] + i), ay[b + 3]), ry);
      __m256d a = acc[gidx];
      a = _mm256_fmadd_pd(rx[0], ry[0], a);
      a = _mm256_fmadd_pd(rx[1], ry[1], a);
      a = _mm256_fmadd_pd(rx[2], ry[2], a);
      a = _mm256_fmadd_pd(rx[3], ry[3], a);
      acc[gidx] = a;
    }
  }
  alignas(32) double s[8];
  _mm256_store_pd(s, acc[0]);
  _mm256_store_pd(s + 4, acc[1]);
  for (; i < m; ++i) {
    for (int j = 0; j < k; ++j) {
      const double xv = recip ? xs[j][i] * ax[j] : xs[j][i] / ax[j];
      const double yv = recip ? ys[j][i] * ay[j] : ys[j][i] / ay[j];
      s[j] = std::fma(xv, yv, s[j]);
    }
  }
  for (int j = 0; j < k; ++j) val[j] = s[j];
}

}  // namespace dot
}  // namespace osj

#endif  // OSJ_SDP_CORE_H
