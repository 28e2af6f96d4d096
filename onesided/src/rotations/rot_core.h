// rot_core.h: element operations shared by the rotations and the pair
// transformations (internal to the one-sided solvers).
//
// upd(a, b, t) is a + t*b with the fused multiply-adds in the fixed order
//   real:    fma(b, t, a)
//   complex: (fma(b_r, t_r, fma(-b_i, t_i, a_r)), fma(b_r, t_i, fma(b_i, t_r, a_i)))
// and a rotation writes X = c*upd(x, y, t), Y = c*upd(y, x, u) with
// u = -t (real) or (-t_r, t_i) (complex) for the trigonometric form
// [X + T Y, Y - conj(T) X], and u = t or (t_r, -t_i) for the hyperbolic form
// [X + T Y, Y + conj(T) X]; the cosine-like factor c is applied last.
//
// The running maximum MX = (MX > m) ? MX : m over the magnitudes m written
// (complex: the larger part) is order-independent unless a NaN is written:
// the vector paths keep per-lane maxima and a NaN flag, and only when a NaN
// appears they rescan the written values in index order, so the result is
// always that of the one-at-a-time definition.
#ifndef OSJ_ROT_CORE_H
#define OSJ_ROT_CORE_H

#include <immintrin.h>

#include "osj_types.h"
#include "sdp_core.h"

namespace osj {
namespace core {

template <class R>
[[gnu::always_inline]] inline R upd(R a, R b, R t) { return rtraits<R>::fma(b, t, a); }
template <class R> [[gnu::always_inline]] inline cplx<R> upd(cplx<R> a, cplx<R> b, cplx<R> t) {
  using T = rtraits<R>;
  return {T::fma(b.re, t.re, T::fma(-b.im, t.im, a.re)),
          T::fma(b.re, t.im, T::fma(b.im, t.re, a.im))};
}
// The deferred column of the fused-update transformation, fma(g, c, w)
// part by part.
template <class R>
[[gnu::always_inline]] inline R defer(R g, R c, R w) { return rtraits<R>::fma(g, c, w); }
template <class R> [[gnu::always_inline]] inline cplx<R> defer(cplx<R> g, R c, cplx<R> w) {
  using T = rtraits<R>;
  return {T::fma(g.re, c, w.re), T::fma(g.im, c, w.im)};
}
template <class R> [[gnu::always_inline]] inline R cmul(R c, R v) { return c * v; }
template <class R>
[[gnu::always_inline]] inline cplx<R> cmul(R c, cplx<R> v) { return {c * v.re, c * v.im}; }

// The second tangent-like factor u of the rotation (see above).
template <class R> inline R ufac(R t, bool hyp) { return hyp ? t : -t; }
template <class R> inline cplx<R> ufac(cplx<R> t, bool hyp) {
  return hyp ? cplx<R>{t.re, -t.im} : cplx<R>{-t.re, t.im};
}

// Magnitude of a written entry for the running maximum.
template <class R> [[gnu::always_inline]] inline R mag(R v) { return fabs_(v); }
template <class R> inline R mag(cplx<R> v) {
  const R a = fabs_(v.re), b = fabs_(v.im);
  return a > b ? a : b;
}
template <class R> [[gnu::always_inline]] inline void raise(R &mx, R m) { mx = mx > m ? mx : m; }
template <class R> inline bool isnan_(R v) { return v != v; }
template <class R> inline bool isnan_(cplx<R> v) { return v.re != v.re || v.im != v.im; }

// Running maximum over two written vectors, one entry pair at a time.
template <class W>
inline void seqmax2(int m, const W *x, const W *y, real_t<W> &mx) {
  for (int i = 0; i < m; ++i) {
    const real_t<W> a = mag(x[i]), b = mag(y[i]);
    raise(mx, a > b ? a : b);
  }
}

// ----------------------------------------------------------------- SIMD
// Per-lane maxima: MAXPD(v, l) = (v > l) ? v : l keeps l for a NaN v, and
// the NaN is noted separately.
struct vd {
  static __m256d abs(__m256d v) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
  }
};

// Lane maxima of the magnitudes written, with a note of any NaN.
struct LaneMax {
  __m256d lm = _mm256_setzero_pd(), bad = _mm256_setzero_pd();
  double l = 0;
  bool nan = false;
  void add(__m256d a, __m256d b) {
    const __m256d aa = vd::abs(a), ab = vd::abs(b);
    bad = _mm256_or_pd(bad, _mm256_cmp_pd(aa, ab, _CMP_UNORD_Q));
    lm = _mm256_max_pd(aa, lm);
    lm = _mm256_max_pd(ab, lm);
  }
  // After the vector rows: fold the lanes; then the scalar rows.
  void fold() {
    alignas(32) double ll[4];
    _mm256_store_pd(ll, lm);
    for (int k = 0; k < 4; ++k) l = ll[k] > l ? ll[k] : l;
    nan = _mm256_movemask_pd(bad) != 0;
  }
  void add(double a, double b) {
    const double aa = fabs_(a), ab = fabs_(b);
    nan = nan || aa != aa || ab != ab;
    l = aa > l ? aa : l;
    l = ab > l ? ab : l;
  }
};

// Four terms of a scaled dot product, in lane order, into the low lane of
// the accumulator: a0 = fma(z_k, x_k, a0), k = 0..3.
inline __m128d chain4(__m128d a0, __m256d z, __m256d x) {
  const __m128d zl = _mm256_castpd256_pd128(z), zh = _mm256_extractf128_pd(z, 1);
  const __m128d xl = _mm256_castpd256_pd128(x), xh = _mm256_extractf128_pd(x, 1);
  a0 = _mm_fmadd_sd(zl, xl, a0);
  a0 = _mm_fmadd_sd(_mm_unpackhi_pd(zl, zl), _mm_unpackhi_pd(xl, xl), a0);
  a0 = _mm_fmadd_sd(zh, xh, a0);
  a0 = _mm_fmadd_sd(_mm_unpackhi_pd(zh, zh), _mm_unpackhi_pd(xh, xh), a0);
  return a0;
}

// The rotation of VX, VY (not tracked) for rows [i, i+4), and for the rows
// from `from` to NV one at a time.
inline void vrot4(double *vx, double *vy, int i, __m256d vc, __m256d vt, __m256d vu) {
  const __m256d va = _mm256_loadu_pd(vx + i), vb = _mm256_loadu_pd(vy + i);
  _mm256_storeu_pd(vx + i, _mm256_mul_pd(vc, _mm256_fmadd_pd(vb, vt, va)));
  _mm256_storeu_pd(vy + i, _mm256_mul_pd(vc, _mm256_fmadd_pd(va, vu, vb)));
}
inline void vrot_tail(double *vx, double *vy, int from, int nv, double c,
                      double t, double u) {
  for (int j = from; j < nv; ++j) {
    const double a = vx[j], b = vy[j];
    vx[j] = c * std::fma(b, t, a);
    vy[j] = c * std::fma(a, u, b);
  }
}

// Real binary64, four rows at a time: X = c*fma(Y, t, X), Y = c*fma(X, u, Y)
// (old values on the right).  With NV > 0 the rotation of VX, VY rides
// along in the same loop.  With DOT, row by row after the rotation, S
// accumulates (Z(i)*RZ)*(Xnew(i)*RX) in index order: the next pair's scaled
// dot product, whose chain of fused multiply-adds the other work then
// hides.  Returns whether a NaN was written (lane maximum in LANE).
template <bool DOT>
inline bool rot_d_k(int m, double *x, double *y, double c, double t, double u,
                    bool track, double &lane, int nv, double *vx, double *vy,
                    const double *z, double rz, double rx, double &s) {
  const __m256d vc = _mm256_set1_pd(c), vt = _mm256_set1_pd(t),
                vu = _mm256_set1_pd(u), vrz = _mm256_set1_pd(rz),
                vrx = _mm256_set1_pd(rx);
  LaneMax lmx;
  __m128d a0 = _mm_set_sd(s);
  const int nvv = nv < m ? nv : m;
  int i = 0;
  for (; i + 4 <= m; i += 4) {
    const __m256d a = _mm256_loadu_pd(x + i), b = _mm256_loadu_pd(y + i);
    const __m256d nx = _mm256_mul_pd(vc, _mm256_fmadd_pd(b, vt, a));
    const __m256d ny = _mm256_mul_pd(vc, _mm256_fmadd_pd(a, vu, b));
    _mm256_storeu_pd(x + i, nx);
    _mm256_storeu_pd(y + i, ny);
    if constexpr (DOT) {
      a0 = chain4(a0, _mm256_mul_pd(_mm256_loadu_pd(z + i), vrz), _mm256_mul_pd(nx, vrx));
    }
    if (track) lmx.add(nx, ny);
    if (i + 4 <= nvv) vrot4(vx, vy, i, vc, vt, vu);
  }
  double acc = _mm_cvtsd_f64(a0);
  if (track) lmx.fold();
  for (int j = i; j < m; ++j) {
    const double a = x[j], b = y[j];
    const double nx = c * std::fma(b, t, a), ny = c * std::fma(a, u, b);
    x[j] = nx;
    y[j] = ny;
    if constexpr (DOT) acc = std::fma(z[j] * rz, nx * rx, acc);
    if (track) lmx.add(nx, ny);
  }
  vrot_tail(vx, vy, (nvv / 4) * 4, nv, c, t, u);
  if constexpr (DOT) s = acc;
  lane = lmx.l;
  return lmx.nan;
}

inline bool rot_d(int m, double *x, double *y, double c, double t, double u,
                  bool track, double &lane, int nv = 0, double *vx = nullptr,
                  double *vy = nullptr) {
  double unused = 0;
  return rot_d_k<false>(m, x, y, c, t, u, track, lane, nv, vx, vy, nullptr, 0,
                        0, unused);
}

// Complex binary64: two entries (re, im, re, im) at a time.
inline bool rot_z(int m, cplx<double> *x, cplx<double> *y, double c,
                  cplx<double> t, cplx<double> u, bool track, double &lane) {
  // The parts as one array of doubles; the pointers are converted, not
  // formed from an element, so an empty (even null) X and Y are fine.
  double *xd = reinterpret_cast<double *>(x), *yd = reinterpret_cast<double *>(y);
  const __m256d vc = _mm256_set1_pd(c);
  // inner = fma(b_i, (-t_i, t_r), a); outer = fma(b_r, (t_r, t_i), inner)
  const __m256d t1 = _mm256_setr_pd(-t.im, t.re, -t.im, t.re);
  const __m256d t2 = _mm256_setr_pd(t.re, t.im, t.re, t.im);
  const __m256d u1 = _mm256_setr_pd(-u.im, u.re, -u.im, u.re);
  const __m256d u2 = _mm256_setr_pd(u.re, u.im, u.re, u.im);
  __m256d lm = _mm256_setzero_pd(), bad = _mm256_setzero_pd();
  int i = 0;
  for (; i + 2 <= m; i += 2) {
    const __m256d a = _mm256_loadu_pd(xd + 2 * i), b = _mm256_loadu_pd(yd + 2 * i);
    const __m256d ai = _mm256_permute_pd(a, 0xF), ar = _mm256_permute_pd(a, 0x0);
    const __m256d bi = _mm256_permute_pd(b, 0xF), br = _mm256_permute_pd(b, 0x0);
    const __m256d nx = _mm256_mul_pd(vc, _mm256_fmadd_pd(br, t2, _mm256_fmadd_pd(bi, t1, a)));
    const __m256d ny = _mm256_mul_pd(vc, _mm256_fmadd_pd(ar, u2, _mm256_fmadd_pd(ai, u1, b)));
    _mm256_storeu_pd(xd + 2 * i, nx);
    _mm256_storeu_pd(yd + 2 * i, ny);
    if (track) {
      const __m256d ax = vd::abs(nx), ay = vd::abs(ny);
      bad = _mm256_or_pd(bad, _mm256_cmp_pd(ax, ay, _CMP_UNORD_Q));
      lm = _mm256_max_pd(ax, lm);
      lm = _mm256_max_pd(ay, lm);
    }
  }
  double l = 0;
  bool nan = false;
  if (track) {
    alignas(32) double ll[4];
    _mm256_store_pd(ll, lm);
    for (int k = 0; k < 4; ++k) l = ll[k] > l ? ll[k] : l;
    nan = _mm256_movemask_pd(bad) != 0;
  }
  for (; i < m; ++i) {
    const cplx<double> a = x[i], b = y[i];
    const cplx<double> nx = cmul(c, upd(a, b, t)), ny = cmul(c, upd(b, a, u));
    x[i] = nx;
    y[i] = ny;
    if (track) {
      nan = nan || isnan_(nx) || isnan_(ny);
      const double p = mag(nx), q = mag(ny);
      l = p > l ? p : l;
      l = q > l ? q : l;
    }
  }
  lane = l;
  return nan;
}

// Generic rotation of two vectors; with track, MX is raised as defined.
// With NV > 0 the vectors VX, VY of length NV are rotated as well (not
// tracked), in the same pass where that is faster.
template <class W>
inline void rot2(int m, W *x, W *y, real_t<W> c, W t, W u, bool track,
                 real_t<W> &mx, int nv = 0, W *vx = nullptr, W *vy = nullptr) {
  using R = real_t<W>;
  if constexpr (!std::is_same_v<W, double>) {
    if (nv > 0) {
      R unused = 0;
      rot2<W>(nv, vx, vy, c, t, u, false, unused);
    }
  }
  if constexpr (std::is_same_v<W, double> || std::is_same_v<W, cplx<double>>) {
    double lane = 0;
    bool nan;
    if constexpr (std::is_same_v<W, double>) {
      nan = rot_d(m, x, y, c, t, u, track, lane, nv, vx, vy);
    } else {
      nan = rot_z(m, x, y, c, t, u, track, lane);
    }
    if (track && m > 0) {
      if (nan) {
        seqmax2(m, x, y, mx);
      } else {
        raise(mx, lane);
      }
    }
  } else {
    for (int i = 0; i < m; ++i) {
      const W a = x[i], b = y[i];
      const W nx = cmul(c, upd(a, b, t)), ny = cmul(c, upd(b, a, u));
      x[i] = nx;
      y[i] = ny;
      if (track) {
        const R p = mag(nx), q = mag(ny);
        raise(mx, p > q ? p : q);
      }
    }
  }
}

// ------------------------------------------------------- rotation + dot
// The rotation of (X, Y) followed, row by row, by the next pair's scaled dot
// product: S accumulates conj(Z(i)*RZ) * (Xnew(i)*RX) in index order, where
// Xnew is the rotated X.  The values written and S are bit for bit those of
// rot2 and a separate dot product pass afterwards.
// With NV > 0 the rotation (not tracked) of VX, VY of length NV is done as
// well, as rot2 would do it.
template <class W>
inline void rot2_dot(int m, W *x, W *y, real_t<W> c, W t, W u, bool track,
                     real_t<W> &mx, const W *z, real_t<W> rz, real_t<W> rx,
                     W &s, int nv, W *vx, W *vy) {
  using R = real_t<W>;
  if constexpr (std::is_same_v<W, double>) {
    double lane = 0;
    const bool nan = rot_d_k<true>(m, x, y, c, t, u, track, lane, nv, vx, vy,
                                   z, rz, rx, s);
    if (track && m > 0) {
      if (nan) {
        seqmax2(m, x, y, mx);
      } else {
        raise(mx, lane);
      }
    }
  } else {
    if (nv > 0) {
      R unused = 0;
      rot2<W>(nv, vx, vy, c, t, u, false, unused);
    }
    W acc = s;
    for (int i = 0; i < m; ++i) {
      const W a = x[i], b = y[i];
      const W nx = cmul(c, upd(a, b, t)), ny = cmul(c, upd(b, a, u));
      x[i] = nx;
      y[i] = ny;
      dot::acc(acc, dot::mulr(z[i], rz), dot::mulr(nx, rx));
      if (track) {
        const R p = mag(nx), q = mag(ny);
        raise(mx, p > q ? p : q);
      }
    }
    s = acc;
  }
}

// ------------------------------------------------- fused-update rotation
// The update of the fused-update transformation: for each row, in order,
// W(i) = c*upd(W(i), G(i), t) and then G(i) = c*upd(G(i), H(i), u), with H
// the deferred column; MX is raised by |W(i)| and then by |G(i)| (parts
// taken separately).  VX, VY (length NV, not tracked) are rotated as rot2
// does.
template <class W>
inline void seqmax_wg(int m, const W *w, const W *g, real_t<W> &mx) {
  for (int i = 0; i < m; ++i) {
    raise(mx, mag(w[i]));
    raise(mx, mag(g[i]));
  }
}

// Real binary64: W = c*fma(G, t, W), then G = c*fma(H, u, G), VX, VY
// riding along; with DOT also the next deferred column fma(P(i), CN,
// Wnew(i)), stored into HW (which may be H: row i is read first), and
// S += (Z(i)*RZ)*(HW(i)*RH) in index order.
template <bool DOT>
inline bool upd_d_k(int m, double *w, double *g, const double *h, double *hw,
                    const double *pc,
                    double c, double t, double u, double cn, double &lane,
                    int nv, double *vx, double *vy, const double *z, double rz,
                    double rh, double &s) {
  const __m256d vc = _mm256_set1_pd(c), vt = _mm256_set1_pd(t),
                vu = _mm256_set1_pd(u), vcn = _mm256_set1_pd(cn),
                vrz = _mm256_set1_pd(rz), vrh = _mm256_set1_pd(rh);
  LaneMax lmx;
  __m128d a0 = _mm_set_sd(s);
  const int nvv = nv < m ? nv : m;
  int i = 0;
  for (; i + 4 <= m; i += 4) {
    const __m256d a = _mm256_loadu_pd(w + i), b = _mm256_loadu_pd(g + i),
                  hh = _mm256_loadu_pd(h + i);
    const __m256d nw = _mm256_mul_pd(vc, _mm256_fmadd_pd(b, vt, a));
    const __m256d ng = _mm256_mul_pd(vc, _mm256_fmadd_pd(hh, vu, b));
    _mm256_storeu_pd(w + i, nw);
    _mm256_storeu_pd(g + i, ng);
    if constexpr (DOT) {
      const __m256d nh = _mm256_fmadd_pd(_mm256_loadu_pd(pc + i), vcn, nw);
      _mm256_storeu_pd(hw + i, nh);
      a0 = chain4(a0, _mm256_mul_pd(_mm256_loadu_pd(z + i), vrz), _mm256_mul_pd(nh, vrh));
    }
    lmx.add(nw, ng);
    if (i + 4 <= nvv) vrot4(vx, vy, i, vc, vt, vu);
  }
  double acc = _mm_cvtsd_f64(a0);
  lmx.fold();
  for (int j = i; j < m; ++j) {
    const double nw = c * std::fma(g[j], t, w[j]);
    const double ng = c * std::fma(h[j], u, g[j]);
    w[j] = nw;
    g[j] = ng;
    if constexpr (DOT) {
      const double nh = std::fma(pc[j], cn, nw);
      hw[j] = nh;
      acc = std::fma(z[j] * rz, nh * rh, acc);
    }
    lmx.add(nw, ng);
  }
  vrot_tail(vx, vy, (nvv / 4) * 4, nv, c, t, u);
  if constexpr (DOT) s = acc;
  lane = lmx.l;
  return lmx.nan;
}

template <class W>
inline void upd_wg(int m, W *w, W *g, const W *h, real_t<W> c, W t, W u,
                   real_t<W> &mx, int nv, W *vx, W *vy) {
  using R = real_t<W>;
  if constexpr (std::is_same_v<W, double>) {
    double lane = 0;
    double unused = 0;
    const bool nan = upd_d_k<false>(m, w, g, h, nullptr, nullptr, c, t, u, 0,
                                    lane, nv, vx, vy, nullptr, 0, 0, unused);
    if (m > 0) {
      if (nan) {
        seqmax_wg(m, w, g, mx);
      } else {
        raise(mx, lane);
      }
    }
  } else {
    for (int i = 0; i < m; ++i) {
      const W nw = cmul(c, upd(w[i], g[i], t));
      const W ng = cmul(c, upd(g[i], h[i], u));
      w[i] = nw;
      g[i] = ng;
      raise(mx, mag(nw));
      raise(mx, mag(ng));
    }
    R unused = 0;
    rot2<W>(nv, vx, vy, c, t, u, false, unused);
  }
}

}  // namespace core
}  // namespace osj

#endif  // OSJ_ROT_CORE_H
