// lanes.h: the element operations of the rotations and scaled dot products
// on one 256-bit chunk of a column (internal to the one-sided solvers), for
// the four hardware working types: 8 binary32, 4 binary64, 4 complex
// binary32 or 2 complex binary64 elements.  Every lane does, part by part,
// exactly the operations of the scalar definitions (rot_core.h, sdp_core.h):
//   upd(a, b, t) = a + t*b      real fma(b, t, a); complex
//                  (fma(b_r, t_r, fma(-b_i, t_i, a_r)), fma(b_r, t_i, fma(b_i, t_r, a_i)))
//   cmul(c, v)   = c*v          the real factor times each part
//   defer(g,c,w) = fma(g, c, w) part by part
// and chain() adds the terms of a dot product one element after the other,
// in index order, into one accumulator (complex: conj(a)*b, the product of
// the imaginary parts first), with scalar fused multiply-adds only, so that
// no lane computes anything the definitions do not.
#ifndef OSJ_LANES_H
#define OSJ_LANES_H

#include <immintrin.h>

#include "osj_types.h"

namespace osj::lanes {

template <class W> struct L;

// ------------------------------------------------------------ binary64
template <> struct L<double> {
  using V = __m256d;
  static constexpr int n = 4;
  struct Tan {
    V t;
  };
  struct Acc {
    __m128d s;
  };
  static V load(const double *p) { return _mm256_loadu_pd(p); }
  static void store(double *p, V v) { _mm256_storeu_pd(p, v); }
  static V bc(double r) { return _mm256_set1_pd(r); }
  static Tan tan(double t) { return {bc(t)}; }
  static V upd(V a, V b, const Tan &t) { return _mm256_fmadd_pd(b, t.t, a); }
  static V cmul(V c, V v) { return _mm256_mul_pd(c, v); }
  static V defer(V g, V c, V w) { return _mm256_fmadd_pd(g, c, w); }
  static V scale(V v, V r) { return _mm256_mul_pd(v, r); }
  static V divv(V v, V r) { return _mm256_div_pd(v, r); }
  static V absv(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
  static V maxv(V a, V b) { return _mm256_max_pd(a, b); }
  static V unord(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_UNORD_Q); }
  static V orv(V a, V b) { return _mm256_or_pd(a, b); }
  static bool any(V m) { return _mm256_movemask_pd(m) != 0; }
  static double hmax(V v) {  // largest lane (no NaN among them)
    alignas(32) double l[4];
    _mm256_store_pd(l, v);
    double r = l[0];
    for (int k = 1; k < 4; ++k) r = l[k] > r ? l[k] : r;
    return r;
  }
  static Acc acc(double s) { return {_mm_set_sd(s)}; }
  static double value(const Acc &a) { return _mm_cvtsd_f64(a.s); }
  // Chains in the lanes: lane j of every vector belongs to chain j.
  static constexpr int T = 4;
  using AccT = V;
  static AccT acct() { return _mm256_setzero_pd(); }
  static void transpose(V *r) { transpose4(r); }
  static void transpose4(V *r) {
    const V t0 = _mm256_unpacklo_pd(r[0], r[1]), t1 = _mm256_unpackhi_pd(r[0], r[1]);
    const V t2 = _mm256_unpacklo_pd(r[2], r[3]), t3 = _mm256_unpackhi_pd(r[2], r[3]);
    r[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    r[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    r[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    r[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  }
  // A chunk of each chain, transposed: row k is element k of every chain.
  static void chaint(AccT &s, const V *a, const V *b) {
    for (int k = 0; k < 4; ++k) s = _mm256_fmadd_pd(a[k], b[k], s);
  }
  static double lane(const AccT &s, int j) {
    alignas(32) double l[4];
    _mm256_store_pd(l, s);
    return l[j];
  }
  static void chain(Acc &acc, V a, V b) {
    const __m128d al = _mm256_castpd256_pd128(a), ah = _mm256_extractf128_pd(a, 1);
    const __m128d bl = _mm256_castpd256_pd128(b), bh = _mm256_extractf128_pd(b, 1);
    __m128d s = acc.s;
    s = _mm_fmadd_sd(al, bl, s);
    s = _mm_fmadd_sd(_mm_unpackhi_pd(al, al), _mm_unpackhi_pd(bl, bl), s);
    s = _mm_fmadd_sd(ah, bh, s);
    s = _mm_fmadd_sd(_mm_unpackhi_pd(ah, ah), _mm_unpackhi_pd(bh, bh), s);
    acc.s = s;
  }
};

// ------------------------------------------------------------ binary32
template <> struct L<float> {
  using V = __m256;
  static constexpr int n = 8;
  struct Tan {
    V t;
  };
  struct Acc {
    __m128 s;
  };
  static V load(const float *p) { return _mm256_loadu_ps(p); }
  static void store(float *p, V v) { _mm256_storeu_ps(p, v); }
  static V bc(float r) { return _mm256_set1_ps(r); }
  static Tan tan(float t) { return {bc(t)}; }
  static V upd(V a, V b, const Tan &t) { return _mm256_fmadd_ps(b, t.t, a); }
  static V cmul(V c, V v) { return _mm256_mul_ps(c, v); }
  static V defer(V g, V c, V w) { return _mm256_fmadd_ps(g, c, w); }
  static V scale(V v, V r) { return _mm256_mul_ps(v, r); }
  static V divv(V v, V r) { return _mm256_div_ps(v, r); }
  static V absv(V v) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v); }
  static V maxv(V a, V b) { return _mm256_max_ps(a, b); }
  static V unord(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_UNORD_Q); }
  static V orv(V a, V b) { return _mm256_or_ps(a, b); }
  static bool any(V m) { return _mm256_movemask_ps(m) != 0; }
  static float hmax(V v) {
    alignas(32) float l[8];
    _mm256_store_ps(l, v);
    float r = l[0];
    for (int k = 1; k < 8; ++k) r = l[k] > r ? l[k] : r;
    return r;
  }
  static Acc acc(float s) { return {_mm_set_ss(s)}; }
  static float value(const Acc &a) { return _mm_cvtss_f32(a.s); }
  // Lane k of a 128-bit vector into lane 0 (the others are not used).
  static __m128 lane1(__m128 v) { return _mm_movehdup_ps(v); }
  static __m128 lane2(__m128 v) { return _mm_movehl_ps(v, v); }
  static __m128 lane3(__m128 v) { return _mm_shuffle_ps(v, v, 0xFF); }
  static void chain4(__m128 &s, __m128 a, __m128 b) {
    s = _mm_fmadd_ss(a, b, s);
    s = _mm_fmadd_ss(lane1(a), lane1(b), s);
    s = _mm_fmadd_ss(lane2(a), lane2(b), s);
    s = _mm_fmadd_ss(lane3(a), lane3(b), s);
  }
  static constexpr int T = 8;
  using AccT = V;
  static AccT acct() { return _mm256_setzero_ps(); }
  static void transpose(V *r) {
    const V t0 = _mm256_unpacklo_ps(r[0], r[1]), t1 = _mm256_unpackhi_ps(r[0], r[1]);
    const V t2 = _mm256_unpacklo_ps(r[2], r[3]), t3 = _mm256_unpackhi_ps(r[2], r[3]);
    const V t4 = _mm256_unpacklo_ps(r[4], r[5]), t5 = _mm256_unpackhi_ps(r[4], r[5]);
    const V t6 = _mm256_unpacklo_ps(r[6], r[7]), t7 = _mm256_unpackhi_ps(r[6], r[7]);
    const V u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const V u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    const V u4 = _mm256_shuffle_ps(t4, t6, 0x44), u5 = _mm256_shuffle_ps(t4, t6, 0xEE);
    const V u6 = _mm256_shuffle_ps(t5, t7, 0x44), u7 = _mm256_shuffle_ps(t5, t7, 0xEE);
    r[0] = _mm256_permute2f128_ps(u0, u4, 0x20);
    r[1] = _mm256_permute2f128_ps(u1, u5, 0x20);
    r[2] = _mm256_permute2f128_ps(u2, u6, 0x20);
    r[3] = _mm256_permute2f128_ps(u3, u7, 0x20);
    r[4] = _mm256_permute2f128_ps(u0, u4, 0x31);
    r[5] = _mm256_permute2f128_ps(u1, u5, 0x31);
    r[6] = _mm256_permute2f128_ps(u2, u6, 0x31);
    r[7] = _mm256_permute2f128_ps(u3, u7, 0x31);
  }
  static void chaint(AccT &s, const V *a, const V *b) {
    for (int k = 0; k < 8; ++k) s = _mm256_fmadd_ps(a[k], b[k], s);
  }
  static float lane(const AccT &s, int j) {
    alignas(32) float l[8];
    _mm256_store_ps(l, s);
    return l[j];
  }
  static void chain(Acc &acc, V a, V b) {
    chain4(acc.s, _mm256_castps256_ps128(a), _mm256_castps256_ps128(b));
    chain4(acc.s, _mm256_extractf128_ps(a, 1), _mm256_extractf128_ps(b, 1));
  }
};

// ---------------------------------------------------- complex binary64
template <> struct L<cplx<double>> {
  using V = __m256d;
  static constexpr int n = 2;
  // upd(a, b, t): inner = fma(b_i, (-t_i, t_r), a), outer = fma(b_r, (t_r, t_i), inner)
  struct Tan {
    V t1, t2;
  };
  struct Acc {
    __m128d re, im;
  };
  static V load(const cplx<double> *p) { return _mm256_loadu_pd(reinterpret_cast<const double *>(p)); }
  static void store(cplx<double> *p, V v) { _mm256_storeu_pd(reinterpret_cast<double *>(p), v); }
  static V bc(double r) { return _mm256_set1_pd(r); }
  static Tan tan(cplx<double> t) {
    return {_mm256_setr_pd(-t.im, t.re, -t.im, t.re), _mm256_setr_pd(t.re, t.im, t.re, t.im)};
  }
  static V upd(V a, V b, const Tan &t) {
    const V bi = _mm256_permute_pd(b, 0xF), br = _mm256_permute_pd(b, 0x0);
    return _mm256_fmadd_pd(br, t.t2, _mm256_fmadd_pd(bi, t.t1, a));
  }
  static V cmul(V c, V v) { return _mm256_mul_pd(c, v); }
  static V defer(V g, V c, V w) { return _mm256_fmadd_pd(g, c, w); }
  static V scale(V v, V r) { return _mm256_mul_pd(v, r); }
  static V divv(V v, V r) { return _mm256_div_pd(v, r); }
  static V absv(V v) { return L<double>::absv(v); }
  static V maxv(V a, V b) { return _mm256_max_pd(a, b); }
  static V unord(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_UNORD_Q); }
  static V orv(V a, V b) { return _mm256_or_pd(a, b); }
  static bool any(V m) { return _mm256_movemask_pd(m) != 0; }
  static double hmax(V v) { return L<double>::hmax(v); }
  static Acc acc(cplx<double> s) { return {_mm_set_sd(s.re), _mm_set_sd(s.im)}; }
  static cplx<double> value(const Acc &a) { return {_mm_cvtsd_f64(a.re), _mm_cvtsd_f64(a.im)}; }
  // One element (x_r, x_i) of the conjugated side, (y_r, y_i) of the other:
  // s_r = fma(x_r, y_r, fma(x_i, y_i, s_r)), s_i = fma(x_r, y_i, fma(-x_i, y_r, s_i)).
  static void elem(Acc &s, __m128d x, __m128d y) {
    const __m128d xi = _mm_unpackhi_pd(x, x), yi = _mm_unpackhi_pd(y, y);
    s.re = _mm_fmadd_sd(x, y, _mm_fmadd_sd(xi, yi, s.re));
    s.im = _mm_fmadd_sd(x, yi, _mm_fnmadd_sd(xi, y, s.im));
  }
  // Chains in the lanes; a transposed chunk holds (re, im) of element 0,
  // then of element 1, of every chain.
  static constexpr int T = 4;
  struct AccT {
    V re, im;
  };
  static AccT acct() { return {_mm256_setzero_pd(), _mm256_setzero_pd()}; }
  static void transpose(V *r) { L<double>::transpose4(r); }
  static void chaint(AccT &s, const V *a, const V *b) {
    for (int e = 0; e < 2; ++e) {
      const V ar = a[2 * e], ai = a[2 * e + 1], br = b[2 * e], bi = b[2 * e + 1];
      s.re = _mm256_fmadd_pd(ar, br, _mm256_fmadd_pd(ai, bi, s.re));
      s.im = _mm256_fmadd_pd(ar, bi, _mm256_fnmadd_pd(ai, br, s.im));
    }
  }
  static cplx<double> lane(const AccT &s, int j) {
    return {L<double>::lane(s.re, j), L<double>::lane(s.im, j)};
  }
  static void chain(Acc &acc, V a, V b) {
    elem(acc, _mm256_castpd256_pd128(a), _mm256_castpd256_pd128(b));
    elem(acc, _mm256_extractf128_pd(a, 1), _mm256_extractf128_pd(b, 1));
  }
};

// ---------------------------------------------------- complex binary32
template <> struct L<cplx<float>> {
  using V = __m256;
  static constexpr int n = 4;
  struct Tan {
    V t1, t2;
  };
  struct Acc {
    __m128 re, im;
  };
  static V load(const cplx<float> *p) { return _mm256_loadu_ps(reinterpret_cast<const float *>(p)); }
  static void store(cplx<float> *p, V v) { _mm256_storeu_ps(reinterpret_cast<float *>(p), v); }
  static V bc(float r) { return _mm256_set1_ps(r); }
  static Tan tan(cplx<float> t) {
    return {_mm256_setr_ps(-t.im, t.re, -t.im, t.re, -t.im, t.re, -t.im, t.re),
            _mm256_setr_ps(t.re, t.im, t.re, t.im, t.re, t.im, t.re, t.im)};
  }
  static V upd(V a, V b, const Tan &t) {
    const V bi = _mm256_movehdup_ps(b), br = _mm256_moveldup_ps(b);
    return _mm256_fmadd_ps(br, t.t2, _mm256_fmadd_ps(bi, t.t1, a));
  }
  static V cmul(V c, V v) { return _mm256_mul_ps(c, v); }
  static V defer(V g, V c, V w) { return _mm256_fmadd_ps(g, c, w); }
  static V scale(V v, V r) { return _mm256_mul_ps(v, r); }
  static V divv(V v, V r) { return _mm256_div_ps(v, r); }
  static V absv(V v) { return L<float>::absv(v); }
  static V maxv(V a, V b) { return _mm256_max_ps(a, b); }
  static V unord(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_UNORD_Q); }
  static V orv(V a, V b) { return _mm256_or_ps(a, b); }
  static bool any(V m) { return _mm256_movemask_ps(m) != 0; }
  static float hmax(V v) { return L<float>::hmax(v); }
  static Acc acc(cplx<float> s) { return {_mm_set_ss(s.re), _mm_set_ss(s.im)}; }
  static cplx<float> value(const Acc &a) { return {_mm_cvtss_f32(a.re), _mm_cvtss_f32(a.im)}; }
  // As the binary64 element: x = (x_r, x_i) and y in lanes 0 and 1.
  static void elem(Acc &s, __m128 x, __m128 y) {
    const __m128 xi = _mm_movehdup_ps(x), yi = _mm_movehdup_ps(y);
    s.re = _mm_fmadd_ss(x, y, _mm_fmadd_ss(xi, yi, s.re));
    s.im = _mm_fmadd_ss(x, yi, _mm_fnmadd_ss(xi, y, s.im));
  }
  static void chain2(Acc &acc, __m128 a, __m128 b) {
    elem(acc, a, b);
    elem(acc, _mm_movehl_ps(a, a), _mm_movehl_ps(b, b));
  }
  static constexpr int T = 8;
  struct AccT {
    V re, im;
  };
  static AccT acct() { return {_mm256_setzero_ps(), _mm256_setzero_ps()}; }
  static void transpose(V *r) { L<float>::transpose(r); }
  static void chaint(AccT &s, const V *a, const V *b) {
    for (int e = 0; e < 4; ++e) {
      const V ar = a[2 * e], ai = a[2 * e + 1], br = b[2 * e], bi = b[2 * e + 1];
      s.re = _mm256_fmadd_ps(ar, br, _mm256_fmadd_ps(ai, bi, s.re));
      s.im = _mm256_fmadd_ps(ar, bi, _mm256_fnmadd_ps(ai, br, s.im));
    }
  }
  static cplx<float> lane(const AccT &s, int j) {
    return {L<float>::lane(s.re, j), L<float>::lane(s.im, j)};
  }
  static void chain(Acc &acc, V a, V b) {
    chain2(acc, _mm256_castps256_ps128(a), _mm256_castps256_ps128(b));
    chain2(acc, _mm256_extractf128_ps(a, 1), _mm256_extractf128_ps(b, 1));
  }
};

// Whether a working type has these chunk operations.
template <class W>
inline constexpr bool has_lanes_v = std::is_same_v<W, float> || std::is_same_v<W, double> ||
                                   std::is_same_v<W, cplx<float>> ||
                                   std::is_same_v<W, cplx<double>>;

}  // namespace osj::lanes

#endif  // OSJ_LANES_H
