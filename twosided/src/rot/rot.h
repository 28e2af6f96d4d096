// rot.h: the trigonometric and hyperbolic rotations of the two-sided
// eigensolvers, one body for the six members and both kinds.
//
//   rtv<W, HYP>(N, X, Y, C, T, INFO)              ?RTVT / ?RTVH
//   rtr<W, HYP>(N, A, LDA, AMAX, P, Q, C, T, INFO)  ?RTRT / ?RTRH
//   rtl<W, HYP>(N, A, LDA, AMAX, P, Q, C, T, INFO)  ?RTLT / ?RTLH
//
// rtv applies the rotation to the columns X, Y of V from the right; rtr and
// rtl apply it to the lower triangle of the Hermitian A (columns P and Q from
// the right, then rows P and Q left of column P from the left).  C is the
// cosine (hyperbolic cosine), T the sine or tangent (hyperbolic sine or
// tangent).  INFO is the status word: N < 0 gives -1; a negative INFO or one
// with bit 2 (identity) returns with nothing changed; bit 0 selects the
// cosine-tangent form.  INFO is otherwise returned as it came in.
//
// With S the sine-like factor (S = C*T in the tangent form) the right update
// is x' = C x + S y, y' = C y -+ conj(S) x and the left update x' = C x +
// conj(S) y, y' = C y -+ S x (- trigonometric, + hyperbolic).  Every
// element gets its operations one at a time, in the fixed order of the
// formulas below; the vector paths give each element exactly those
// operations.
//   cosine-sine:    x' = (C x) + (y f)             complex products y f
//   cosine-tangent: x' = C * (x + y f)             fused, see upd / updl
// with f the factor of the update (T, conj(T), -T or -conj(T)).  In the
// complex binary128 members the product with C is the complex product with
// (C, 0).  AMAX is raised to cover every off-diagonal pair written by a loop.
#ifndef TSJ_ROT_H
#define TSJ_ROT_H

#include <immintrin.h>

#include <cstring>

#include "eig_types.h"
#include "rot_core.h"

namespace tsj {
namespace rot {

// ---------------------------------------------------------------- elements
// The binary128 members compute on crmath's value type: the bits of a
// __float128 with the platform's results and flags, in integer registers.
template <class W> struct calc { using type = W; };
template <> struct calc<quad> { using type = crq::q128; };
template <> struct calc<cplx<quad>> { using type = cplx<crq::q128>; };
template <class W> using calc_t = typename calc<W>::type;
template <class R> inline constexpr bool is_binary128_v = std::is_same_v<R, quad> || std::is_same_v<R, crq::q128>;
inline crq::q128 to_calc(quad x) { return crq::q128(x); }
inline cplx<crq::q128> to_calc(cplx<quad> x) { return {crq::q128(x.re), crq::q128(x.im)}; }

template <class R> inline R cosmul(R v, R c) { return c * v; }
template <class R> inline cplx<R> cosmul(cplx<R> v, R c) {
  if constexpr (is_binary128_v<R>) {
    const R z = 0;  // the complex product v * (c, 0)
    return {v.re * c - v.im * z, v.re * z + v.im * c};
  } else {
    return {c * v.re, c * v.im};
  }
}

// a*b, each product and sum rounded.
template <class R> inline R mul(R a, R b) { return a * b; }
template <class R> inline cplx<R> mul(cplx<R> a, cplx<R> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <class R> inline R add(R a, R b) { return a + b; }
template <class R> inline cplx<R> add(cplx<R> a, cplx<R> b) { return {a.re + b.re, a.im + b.im}; }

// a + b f with fused multiply-adds: the right update adds the product with
// the real part of b last (osj::core::upd), the left one the product with
// the real part of f.
using osj::core::upd;
template <class R> inline R updl(R a, R b, R f) { return upd(a, b, f); }
template <class R> inline cplx<R> updl(cplx<R> a, cplx<R> b, cplx<R> f) {
  using T = fp<R>;
  return {T::fma(f.re, b.re, T::fma(-f.im, b.im, a.re)),
          T::fma(f.re, b.im, T::fma(f.im, b.re, a.im))};
}

// The factors of one rotation: fx, fy of the right update, gx, gy of the
// left one.
template <class W, bool HYP> struct Factors {
  W fx, fy, gx, gy;
  explicit Factors(W t)
      : fx(t), fy(HYP ? conj(t) : neg(conj(t))), gx(conj(t)), gy(HYP ? t : neg(t)) {}
};

// One entry of an updated pair: a' = C a + b f (cosine-sine) or
// C (a + b f) (cosine-tangent), right (LEFT false) or left update; the pair
// (x, y) becomes (one(x, y, fx), one(y, x, fy)).
template <bool TAN, bool LEFT, class W>
inline W one(W a, W b, real_t<W> c, W f) {
  if constexpr (!TAN)
    return add(cosmul(a, c), mul(b, f));
  else if constexpr (LEFT)
    return cosmul(updl(a, b, f), c);
  else
    return cosmul(upd(a, b, f), c);
}
template <bool TAN, bool LEFT, class W>
inline void pair(W &x, W &y, real_t<W> c, W fx, W fy) {
  const W a = x, b = y;
  x = one<TAN, LEFT>(a, b, c, fx);
  y = one<TAN, LEFT>(b, a, c, fy);
}

// A bound under which the modulus of a complex entry cannot change AMAX,
// found from the encodings alone (no flag): when AMAX is finite and at
// least 8 times the smallest normal, an entry with both parts at most
// AMAX/2 has |x| <= AMAX/sqrt(2) < AMAX, so its correctly rounded modulus is
// at most AMAX and may be taken as 0 in the maxima below.  An entry with
// both parts below twice the smallest normal (not both zero) still has its
// modulus formed, which may be subnormal and raise underflow; so does a NaN
// or infinite part (its encoding exceeds the bound).  Real entries have
// their magnitude, which costs nothing.
template <class R> struct Below {
  using F = fp<R>;
  using U = typename F::bits_t;
  static constexpr U mag = ~F::sign_bit;
  U half = 0;  // the encoding of AMAX/2; 0: nothing is passed over
  explicit Below(R amax) {
    const U a = F::bits(amax);
    const U small = F::bits(F::norm) << 2, top = F::bits(F::huge);
    if (a >= small && a <= top) half = a - (U(1) << F::frac_bits);
  }
  bool skip(const cplx<R> &x) const {
    const U r = F::bits(x.re) & mag, i = F::bits(x.im) & mag;
    const U tiny_top = F::bits(F::norm) << 1;
    return r <= half && i <= half && ((r | i) == 0 || r >= tiny_top || i >= tiny_top);
  }
};

// |x| for the maxima: 0 when it cannot change AMAX (see Below).
template <class R> inline R mod_below(R x, const Below<R> &) { return modulus(x); }
template <class R> inline R mod_below(cplx<R> x, const Below<R> &b) {
  return b.skip(x) ? R(0) : modulus(x);
}

// AMAX := AMAX if AMAX > m, else m, with m the larger of |x|, |y| (a NaN
// |x| never wins, a NaN |y| does).
template <class W> inline void raise(real_t<W> &amax, W x, W y) {
  using R = real_t<W>;
  const Below<R> b(amax);
  const R ax = mod_below(x, b), ay = mod_below(y, b);
  const R m = ax > ay ? ax : ay;
  amax = amax > m ? amax : m;
}

// The magnitudes of the pairs a strided loop writes, kept as four partial
// maxima so that the loop carries no chain of comparisons; folded into AMAX
// they give what raise() one pair at a time gives, unless a magnitude was
// NaN: then the loop's pairs are raised again in order (rescan).
template <class R> struct RunMax {
  R m[4] = {0, 0, 0, 0};
  bool nan = false, any = false;
  Below<R> below;  // from AMAX before the loop, which the maxima are folded into
  explicit RunMax(R amax) : below(amax) {}
  // The pair (x, y) written by iteration k.
  template <class W> void add(int k, W x, W y) {
    const R ax = mod_below(x, below), ay = mod_below(y, below);
    nan = nan || ax != ax || ay != ay;
    const R t = ax > ay ? ax : ay;
    R &l = m[k & 3];
    l = l > t ? l : t;
    any = true;
  }
  // AMAX from the partial maxima; false when the caller must rescan.
  bool fold(R &amax) const {
    if (nan) return false;
    if (any)
      for (const R l : m) amax = amax > l ? amax : l;
    return true;
  }
};

// ---------------------------------------------------------------- vectors
// 256-bit vectors of binary32 or binary64 (GCC vector extensions: every lane
// gets the scalar operation; fused multiply-adds by intrinsics).
template <class R> struct V256;
template <> struct V256<double> {
  typedef double v __attribute__((vector_size(32)));
  typedef long long m __attribute__((vector_size(32)));
  static constexpr int n = 4;
  static v fma(v a, v b, v c) { return (v)_mm256_fmadd_pd((__m256d)a, (__m256d)b, (__m256d)c); }
  static v even(v a) { return __builtin_shuffle(a, m{0, 0, 2, 2}); }
  static v odd(v a) { return __builtin_shuffle(a, m{1, 1, 3, 3}); }
};
template <> struct V256<float> {
  typedef float v __attribute__((vector_size(32)));
  typedef int m __attribute__((vector_size(32)));
  static constexpr int n = 8;
  static v fma(v a, v b, v c) { return (v)_mm256_fmadd_ps((__m256)a, (__m256)b, (__m256)c); }
  static v even(v a) { return __builtin_shuffle(a, m{0, 0, 2, 2, 4, 4, 6, 6}); }
  static v odd(v a) { return __builtin_shuffle(a, m{1, 1, 3, 3, 5, 5, 7, 7}); }
};
template <class R> inline typename V256<R>::v vload(const R *p) {
  typename V256<R>::v x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
template <class R> inline void vstore(R *p, typename V256<R>::v x) { std::memcpy(p, &x, sizeof x); }
template <class R> inline typename V256<R>::v vset(R a) {
  typename V256<R>::v x;
  for (int i = 0; i < V256<R>::n; ++i) x[i] = a;
  return x;
}
// (a, b, a, b, ...)
template <class R> inline typename V256<R>::v vset2(R a, R b) {
  typename V256<R>::v x;
  for (int i = 0; i < V256<R>::n; i += 2) {
    x[i] = a;
    x[i + 1] = b;
  }
  return x;
}

// The lanes' running maxima of the magnitudes written, and whether a NaN was
// among them (then the caller recomputes AMAX one pair at a time, which
// decides where the NaN lands).
template <class R> struct LaneMax {
  using VT = V256<R>;
  typename VT::v lm = vset<R>(0), bad = vset<R>(0);
  static typename VT::v abs(typename VT::v x) {
    return (typename VT::v)((typename VT::m)x & ~(typename VT::m)vset<R>(-0.0f));
  }
  void add(typename VT::v x, typename VT::v y) {
    const typename VT::v ax = abs(x), ay = abs(y);
    bad = (ax != ax || ay != ay) ? vset<R>(1) : bad;
    const typename VT::v m = ax > ay ? ax : ay;
    lm = lm > m ? lm : m;
  }
  bool nan() const {
    for (int i = 0; i < VT::n; ++i)
      if (bad[i] != 0) return true;
    return false;
  }
  R fold(R amax) const {
    for (int i = 0; i < VT::n; ++i) amax = amax > lm[i] ? amax : lm[i];
    return amax;
  }
};

// Right update of the contiguous vectors x(0:m), y(0:m) of a binary32 or
// binary64 member, whole vectors first; with TRACK AMAX is raised as pair()
// then raise() would do it one pair at a time.
template <bool TAN, bool TRACK, class W>
inline void right_vec(int m, W *x, W *y, real_t<W> c, W fx, W fy, real_t<W> &amax) {
  using R = real_t<W>;
  using VT = V256<R>;
  using v = typename VT::v;
  constexpr int step = is_complex_v<W> ? VT::n / 2 : VT::n;
  R *xr = reinterpret_cast<R *>(x);
  R *yr = reinterpret_cast<R *>(y);
  const v vc = vset<R>(c);
  LaneMax<R> lmx;
  int i = 0;
  if constexpr (!is_complex_v<W>) {
    const v vfx = vset<R>(fx), vfy = vset<R>(fy);
    for (; i + step <= m; i += step) {
      const v a = vload(xr + i), b = vload(yr + i);
      v nx, ny;
      if constexpr (TAN) {
        nx = vc * VT::fma(b, vfx, a);
        ny = vc * VT::fma(a, vfy, b);
      } else {
        nx = vc * a + vfx * b;
        ny = vc * b + vfy * a;
      }
      vstore(xr + i, nx);
      vstore(yr + i, ny);
      if constexpr (TRACK) lmx.add(nx, ny);
    }
  } else {
    // Lanes alternate real and imaginary parts.  With p = (f.re, f.im, ...)
    // and q = (-f.im, f.re, ...): b f = even(b) p + odd(b) q in the
    // cosine-sine form; a + b f = fma(even(b), p, fma(odd(b), q, a)) in the
    // cosine-tangent form.
    const v px = vset2<R>(fx.re, fx.im), qx = vset2<R>(-fx.im, fx.re);
    const v py = vset2<R>(fy.re, fy.im), qy = vset2<R>(-fy.im, fy.re);
    for (; i + step <= m; i += step) {
      const v a = vload(xr + 2 * i), b = vload(yr + 2 * i);
      const v ae = VT::even(a), ao = VT::odd(a), be = VT::even(b), bo = VT::odd(b);
      v nx, ny;
      if constexpr (TAN) {
        nx = vc * VT::fma(be, px, VT::fma(bo, qx, a));
        ny = vc * VT::fma(ae, py, VT::fma(ao, qy, b));
      } else {
        nx = vc * a + (be * px + bo * qx);
        ny = vc * b + (ae * py + ao * qy);
      }
      vstore(xr + 2 * i, nx);
      vstore(yr + 2 * i, ny);
    }
  }
  const int done = i;
  for (; i < m; ++i) pair<TAN, false>(x[i], y[i], c, fx, fy);
  if constexpr (TRACK) {
    static_assert(!is_complex_v<W>, "complex magnitudes are tracked one pair at a time");
    if (m == 0) return;
    if (lmx.nan()) {
      for (int k = 0; k < m; ++k) raise(amax, x[k], y[k]);
      return;
    }
    if (done > 0) amax = lmx.fold(amax);
    for (int k = done; k < m; ++k) raise(amax, x[k], y[k]);
  }
}

// Right update of two contiguous vectors, AMAX raised when TRACK.
template <bool TAN, bool TRACK, class W>
inline void right_cols(int m, W *x, W *y, real_t<W> c, W fx, W fy, real_t<W> &amax) {
  using R = real_t<W>;
  constexpr bool simd = !is_binary128_v<R> && !(TRACK && is_complex_v<W>);
  if constexpr (simd) {
    right_vec<TAN, TRACK>(m, x, y, c, fx, fy, amax);
  } else {
    for (int i = 0; i < m; ++i) {
      pair<TAN, false>(x[i], y[i], c, fx, fy);
      if constexpr (TRACK) raise(amax, x[i], y[i]);
    }
  }
}

// The status word: true when the rotation is not to be applied.
inline bool skip(int n, int &info) {
  if (n < 0) {
    info = -1;
    return true;
  }
  return info < 0 || (info & 4) != 0;
}

// ---------------------------------------------------------------- routines
template <class W, bool HYP>
void rtv(int n, W *x, W *y, real_t<W> c, W t, int &info) {
  using C = calc_t<W>;
  if constexpr (!std::is_same_v<C, W>) {
    rtv<C, HYP>(n, reinterpret_cast<C *>(x), reinterpret_cast<C *>(y), real_t<C>(c), to_calc(t), info);
    return;
  }
  if (skip(n, info)) return;
  const Factors<W, HYP> f(t);
  real_t<W> unused = 0;
  if (info & 1)
    right_cols<true, false>(n, x, y, c, f.fx, f.fy, unused);
  else
    right_cols<false, false>(n, x, y, c, f.fx, f.fy, unused);
}

template <bool TAN, class W, bool HYP>
void rtr_form(int n, W *a, int lda, real_t<W> &amax, int p, int q, real_t<W> c,
              const Factors<W, HYP> &f) {
  const int P = p - 1, Q = q - 1;
  W *colp = a + at(0, P, lda), *colq = a + at(0, Q, lda);
  // Pivot row P: (A(P,P), conj(A(Q,P))), only x' kept.
  colp[P] = one<TAN, false>(colp[P], conj(colp[Q]), c, f.fx);
  // Rows between P and Q: (A(k,P), conj(A(Q,k))), A(Q,k) along row Q.
  W *rq = a + Q;
  RunMax<real_t<W>> rm(amax);
  for (int k = P + 1; k < Q; ++k) {
    W &aqk = rq[at(0, k, lda)];
    W x = colp[k], y = conj(aqk);
    pair<TAN, false>(x, y, c, f.fx, f.fy);
    colp[k] = x;
    aqk = conj(y);
    rm.add(k, x, y);
  }
  if (!rm.fold(amax))
    for (int k = P + 1; k < Q; ++k) raise(amax, colp[k], rq[at(0, k, lda)]);
  // Pivot row Q: (A(Q,P), A(Q,Q)), only x' kept.
  colp[Q] = one<TAN, false>(colp[Q], colq[Q], c, f.fx);
  // Rows below Q: columns P and Q.
  right_cols<TAN, true>(n - Q - 1, colp + Q + 1, colq + Q + 1, c, f.fx, f.fy, amax);
}

template <class W, bool HYP>
void rtr(int n, W *a, int lda, real_t<W> &amax, int p, int q, real_t<W> c, W t, int &info) {
  using C = calc_t<W>;
  if constexpr (!std::is_same_v<C, W>) {
    rtr<C, HYP>(n, reinterpret_cast<C *>(a), lda, reinterpret_cast<real_t<C> &>(amax), p, q,
                real_t<C>(c), to_calc(t), info);
    return;
  }
  if (skip(n, info)) return;
  const Factors<W, HYP> f(t);
  if (info & 1)
    rtr_form<true>(n, a, lda, amax, p, q, c, f);
  else
    rtr_form<false>(n, a, lda, amax, p, q, c, f);
}

template <bool TAN, class W, bool HYP>
void rtl_form(W *a, int lda, real_t<W> &amax, int p, int q, real_t<W> c,
              const Factors<W, HYP> &f) {
  const int P = p - 1, Q = q - 1;
  // Rows P and Q left of column P.
  W *rp = a + P, *rq = a + Q;
  RunMax<real_t<W>> rm(amax);
  for (int j = 0; j < P; ++j) {
    const std::ptrdiff_t o = at(0, j, lda);
    W x = rp[o], y = rq[o];
    pair<TAN, true>(x, y, c, f.gx, f.gy);
    rp[o] = x;
    rq[o] = y;
    rm.add(j, x, y);
  }
  if (!rm.fold(amax))
    for (int j = 0; j < P; ++j) raise(amax, rp[at(0, j, lda)], rq[at(0, j, lda)]);
  // The pivot entry: y' of (A(P,P), A(Q,P)).
  W &aqp = a[at(Q, P, lda)];
  aqp = one<TAN, true>(aqp, a[at(P, P, lda)], c, f.gy);
}

template <class W, bool HYP>
void rtl(int n, W *a, int lda, real_t<W> &amax, int p, int q, real_t<W> c, W t, int &info) {
  using C = calc_t<W>;
  if constexpr (!std::is_same_v<C, W>) {
    rtl<C, HYP>(n, reinterpret_cast<C *>(a), lda, reinterpret_cast<real_t<C> &>(amax), p, q,
                real_t<C>(c), to_calc(t), info);
    return;
  }
  if (skip(n, info)) return;
  const Factors<W, HYP> f(t);
  if (info & 1)
    rtl_form<true>(a, lda, amax, p, q, c, f);
  else
    rtl_form<false>(a, lda, amax, p, q, c, f);
}

// Instantiated once, in rot.cpp, with the compile options of the library.
#define QZT_ROT_EXTERN(W)                                                                      \
  extern template void rtv<W, false>(int, W *, W *, real_t<W>, W, int &);                    \
  extern template void rtv<W, true>(int, W *, W *, real_t<W>, W, int &);                     \
  extern template void rtr<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  extern template void rtr<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);  \
  extern template void rtl<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  extern template void rtl<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);
QZT_TSJ_EACH_W(QZT_ROT_EXTERN)

}  // namespace rot
}  // namespace tsj

// The named members: real ones take the sine-like value as one real, complex
// ones as its real and imaginary parts.  ?RTV(NAME, HYP, R), ?RTA(NAME, ROUTINE,
// HYP, R) with R the real type.
#define QZT_RTV_ENTRIES(X)    \
  X(SRTVT, false, float)      \
  X(DRTVT, false, double)     \
  X(XRTVT, false, __float128) \
  X(SRTVH, true, float)       \
  X(DRTVH, true, double)      \
  X(XRTVH, true, __float128)
#define QZT_RTV_SIGNATURE(NAME, R) \
  void NAME(const int *n, R *x, R *y, const R *c, const R *t, int *info)
#define QZT_RTV_COMPLEX_ENTRIES(X) \
  X(CRTVT, false, float)           \
  X(ZRTVT, false, double)          \
  X(WRTVT, false, __float128)      \
  X(CRTVH, true, float)            \
  X(ZRTVH, true, double)           \
  X(WRTVH, true, __float128)
#define QZT_RTV_COMPLEX_SIGNATURE(NAME, R)                                                \
  void NAME(const int *n, qzt::cx<R> *x, qzt::cx<R> *y, const R *c, const R *tr, const R *ti, \
            int *info)
#define QZT_RTA_ENTRIES(X)         \
  X(SRTRT, rtr, false, float)      \
  X(DRTRT, rtr, false, double)     \
  X(XRTRT, rtr, false, __float128) \
  X(SRTLT, rtl, false, float)      \
  X(DRTLT, rtl, false, double)     \
  X(XRTLT, rtl, false, __float128) \
  X(SRTRH, rtr, true, float)       \
  X(DRTRH, rtr, true, double)      \
  X(XRTRH, rtr, true, __float128)  \
  X(SRTLH, rtl, true, float)       \
  X(DRTLH, rtl, true, double)      \
  X(XRTLH, rtl, true, __float128)
#define QZT_RTA_SIGNATURE(NAME, R)                                                         \
  void NAME(const int *n, R *a, const int *lda, R *amax, const int *p, const int *q, const R *c, \
            const R *t, int *info)
#define QZT_RTA_COMPLEX_ENTRIES(X) \
  X(CRTRT, rtr, false, float)      \
  X(ZRTRT, rtr, false, double)     \
  X(WRTRT, rtr, false, __float128) \
  X(CRTLT, rtl, false, float)      \
  X(ZRTLT, rtl, false, double)     \
  X(WRTLT, rtl, false, __float128) \
  X(CRTRH, rtr, true, float)       \
  X(ZRTRH, rtr, true, double)      \
  X(WRTRH, rtr, true, __float128)  \
  X(CRTLH, rtl, true, float)       \
  X(ZRTLH, rtl, true, double)      \
  X(WRTLH, rtl, true, __float128)
#define QZT_RTA_COMPLEX_SIGNATURE(NAME, R)                                              \
  void NAME(const int *n, qzt::cx<R> *a, const int *lda, R *amax, const int *p, const int *q, \
            const R *c, const R *tr, const R *ti, int *info)
#define QZT_RTV_DECLARE(NAME, HYP, R) QZT_RTV_SIGNATURE(NAME, R);
#define QZT_RTV_COMPLEX_DECLARE(NAME, HYP, R) QZT_RTV_COMPLEX_SIGNATURE(NAME, R);
#define QZT_RTA_DECLARE(NAME, ROUTINE, HYP, R) QZT_RTA_SIGNATURE(NAME, R);
#define QZT_RTA_COMPLEX_DECLARE(NAME, ROUTINE, HYP, R) QZT_RTA_COMPLEX_SIGNATURE(NAME, R);
extern "C" {
QZT_RTV_ENTRIES(QZT_RTV_DECLARE)
QZT_RTV_COMPLEX_ENTRIES(QZT_RTV_COMPLEX_DECLARE)
QZT_RTA_ENTRIES(QZT_RTA_DECLARE)
QZT_RTA_COMPLEX_ENTRIES(QZT_RTA_COMPLEX_DECLARE)
}

#endif  // TSJ_ROT_H
