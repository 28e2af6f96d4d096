// qzt_ljsv2_tri.hpp: what the real and the complex general 2x2 SVD kernels
// (qzt_ljsv2_real.hpp, qzt_ljsv2_cplx.hpp) share, over float and double:
// loading and scaling of the input, the SVD of an upper-triangular
// [a, b; 0, c] by tangent formulas on mantissas and exponents (the
// triangular step), the ordering of the singular values, and the plane
// rotations of the 2x2 arrays that hold Q and V.
//
// A working matrix W (initially the scaled G) and the transformations Q, V
// are kept with Q*G*V = W.  Each zero-pattern class is reduced by
// permutations and signs (phases) to a diagonal, one full row or column
// (one plane rotation), or an upper-triangular W, whose SVD is formed with
// tangent formulas on mantissas and exponents so that no product or quotient
// of magnitudes overflows or underflows.  U = Q^T (Q^H) at the end.
// Matrices are held as m[i][j] (row i, column j).
#ifndef QZT_LJSV2_TRI_HPP
#define QZT_LJSV2_TRI_HPP

#include <climits>
#include <cmath>
#include <utility>

#include "qzt/fp.h"
#include "qzt_arith.h"

namespace qzt::sv2 {

// What differs between float and double beyond qzt::fp: the scaled
// determinant and the complex product of the support library.
inline float det(float a, float b, float c, float d, float *m, int *e) {
  return QZT_SDET(&a, &b, &c, &d, m, e);
}
inline double det(double a, double b, double c, double d, double *m, int *e) {
  return QZT_DDET(&a, &b, &c, &d, m, e);
}
inline void mul(float *re, float *im, float ar, float ai, float br, float bi) {
  qzt_cmul(re, im, ar, ai, br, bi);
}
inline void mul(double *re, double *im, double ar, double ai, double br, double bi) {
  qzt_zmul(re, im, ar, ai, br, bi);
}

// The constants of the kernels: the automatic scaling exponents (minus the
// largest exponent of the input) with one and with two entries to a row or
// column, the threshold on a/b below which y = hypot(a, b) is a, and the
// exponent to which a small y - c is scaled up.
template <class T> struct lim {
  static constexpr int auto1 = fp<T>::max_exp - 1, auto2 = fp<T>::max_exp - 2;
  static constexpr T thr = fp<T>::eps;
  static constexpr int rbase = fp<T>::digits + 1 - auto2;
};

// +1 or -1 by the sign bit.
template <class T> inline T sgn(T x) { return std::signbit(x) ? T(-1) : T(1); }

// x = f*2^e with 0.5 <= |f| < 1 (f = 0, e = 0 for zero).
template <class T> inline T split(T x, int *e) { return fp<T>::frexp(x, e); }
// x*2^k with one rounding.
template <class T> inline T scalbn(T x, int k) { return fp<T>::scale(x, k); }

// The scaling exponent from the mode in es[0] and the automatic exponent.
inline int scaling_exponent(int mode, int automatic) {
  if (mode == 0) return automatic;
  return mode > 0 ? mode : mode + 1;
}

// With a caller-given exponent the scaled entries may be large enough for a
// norm or hypotenuse of the computation to overflow, leaving non-finite
// results.  That is reported as the failure of the input that the given
// exponent made too large: the first of the n scaled entries (parts) in
// argument order whose exponent is the largest among them, since the
// overflowing quantity is dominated by an entry of that exponent.
template <class T> inline int first_largest(const T *g, int n) {
  int best = 0, emax = INT_MIN;
  for (int i = 0; i < n; ++i)
    if (g[i] != T(0)) {
      int e;
      (void)split(g[i], &e);
      if (e > emax) emax = e, best = i;
    }
  return best;
}
template <class T> inline bool all_finite(const T *x, int n) {
  bool ok = true;
  for (int i = 0; i < n; ++i) ok = ok && fp<T>::finite(x[i]);
  return ok;
}

// Copies the n entries (parts) *gp[i] to g: -1, or the index of the first
// one that is not finite.
template <class T> inline int load_input(const T *const *gp, T *g, int n) {
  for (int i = 0; i < n; ++i)
    if (!fp<T>::finite(*gp[i])) return i;
  for (int i = 0; i < n; ++i) g[i] = *gp[i];
  return -1;
}
// The largest exponent among the nonzero entries (INT_MIN if all are zero).
template <class T> inline int max_exponent(const T *g, int n) {
  int m = INT_MIN;
  for (int i = 0; i < n; ++i)
    if (g[i] != T(0)) {
      int e;
      (void)split(g[i], &e);
      if (e > m) m = e;
    }
  return m;
}
// Scales the n entries by 2^e0, e0 from the mode in es[0] and the automatic
// exponent, and sets es = (e0, 0, 0).  -1, or under a caller-given exponent
// the index of the first scaled entry that is not finite.
template <class T> inline int scale_input(T *g, int n, int *es, int automatic) {
  const int mode = es[0];
  const int e0 = scaling_exponent(mode, automatic);
  es[0] = e0;
  es[1] = 0;
  es[2] = 0;
  if (e0 != 0) {
    for (int i = 0; i < n; ++i) g[i] = scalbn(g[i], e0);
    if (mode != 0)
      for (int i = 0; i < n; ++i)
        if (!fp<T>::finite(g[i])) return i;
  }
  return -1;
}
// The larger singular value first: exchanges (s1, e1) and (s2, e2) of the
// state when sigma2 is the larger, and says whether it did.
template <class S> inline bool larger_first(S &st) {
  using T = decltype(st.s1);
  if (st.s2 != T(0) &&
      (st.s1 == T(0) || st.e1 < st.e2 || (st.e1 == st.e2 && st.s2 > st.s1))) {
    std::swap(st.s1, st.s2);
    std::swap(st.e1, st.e2);
    return true;
  }
  return false;
}

// Triangular SVD of R = [a, b; 0, c], a >= c > 0, b > 0: left rotation
// (tl, cl, sl), right rotation (tr, cr, sr), and sigma1 = m1*2^e1,
// sigma2 = m2*2^e2 with mantissas in [0.5, 1).
template <class T> struct Tri {
  T tl, cl, sl, tr, cr, sr, m1, m2;
  int e1, e2;
};

template <class T> Tri<T> triangular(T a, T b, T c) {
  using P = fp<T>;
  Tri<T> r;
  int ea, eb, ec;
  const T fa = split(a, &ea), fb = split(b, &eb), fc = split(c, &ec);
  // tan(2*lambda) = 2bc / (a^2 + b^2 - c^2).
  T tt;
  if (a == c) {
    tt = (c + c) / b;
  } else if (b == c) {
    // a^2 + b^2 - c^2 = a^2.
    tt = scalbn(T(2) * ((fb * fc) / (fa * fa)), eb + ec - 2 * ea);
  } else if (a / b < lim<T>::thr) {
    tt = (c + c) / b;
  } else {
    // a^2 + b^2 - c^2 = (y + c)(y - c) with y = hypot(a, b) >= a >= c.
    const T y = P::hypot(a, b);
    T sum = c + y;
    int esum_adj = 0;
    if (std::isinf(sum)) {
      sum = std::fma(T(0.5), y, T(0.5) * c);
      esum_adj = 1;
    }
    if (y == c) {
      tt = T(INFINITY);
    } else {
      T dif = y - c;
      int edif_adj = 0;
      if (!(dif >= P::norm)) {
        // Both scaled up by the same power of two, so the difference is
        // formed without loss in the subnormal range.
        int ey, ec2;
        (void)split(y, &ey);
        (void)split(c, &ec2);
        const int rr = lim<T>::rbase - (ey < ec2 ? ey : ec2);
        dif = scalbn(y, rr) - scalbn(c, rr);
        edif_adj = -rr;
      }
      int es_, ed_;
      const T fs = split(sum, &es_), fd = split(dif, &ed_);
      tt = scalbn(T(2) * ((fb * fc) / (fs * fd)),
                       eb + ec - (es_ + esum_adj) - (ed_ + edif_adj));
    }
  }
  // Left rotation.
  r.tl = std::isfinite(tt) ? tt / (T(1) + P::hypot(tt, T(1))) : T(1);
  const T hl = P::hypot(r.tl, T(1));
  r.cl = T(1) / hl;
  r.sl = r.tl / hl;
  // Right rotation.
  const T u = std::fma(c, r.tl, b);
  r.tr = u / a;
  int k;
  if (std::isfinite(r.tr)) {
    const T hr = P::hypot(r.tr, T(1));
    r.cr = T(1) / hr;
    r.sr = r.tr / hr;
    // q = hl/hr on mantissas and exponents: hr may exceed the range in
    // which hl/hr would still be a normal number.
    int ehl, ehr;
    const T fhl = split(hl, &ehl), fhr = split(hr, &ehr);
    const T mq = fhl / fhr;
    const int eq = ehl - ehr;
    r.m2 = split(fc * mq, &k);
    r.e2 = ec + eq + k;
    r.m1 = split(fa / mq, &k);
    r.e1 = ea - eq + k;
  } else {
    // cos(rho) = a/u, sigma1 = u, sigma2 = c*cos(rho).
    int eu;
    const T fu = split(u, &eu);
    const T fcos = fa / fu;
    const int ecos = ea - eu;
    r.sr = T(1);
    r.cr = scalbn(fcos, ecos);
    r.m1 = fu;
    r.e1 = eu;
    r.m2 = split(fc * fcos, &k);
    r.e2 = ec + ecos + k;
  }
  return r;
}

// The triangular step on W = [w11, w12; 0, w22] (w11 >= w22) or its mirror
// (w22 > w11): left rotation (H, lc, ls) and right rotation (rc, rs) for Q
// and V; for the mirror each is the other rotation with cosine and sine
// exchanged.  right: whether the right rotation is not the identity.
template <class T> struct TriStep {
  Tri<T> r;
  T H, lc, ls, rc, rs;
  bool mirror, right;
};
template <class T> inline TriStep<T> triangular_step(T w11, T w12, T w22) {
  TriStep<T> k;
  k.mirror = w22 > w11;
  k.r = k.mirror ? triangular(w22, w12, w11) : triangular(w11, w12, w22);
  const Tri<T> &r = k.r;
  if (!k.mirror) {
    k.H = r.tl, k.lc = r.cl, k.ls = r.sl;
    k.rc = r.cr, k.rs = r.sr;
    k.right = r.tr != T(0);
  } else {
    k.H = T(1) / r.tr;  // 0 when tan(rho) is infinite
    k.lc = r.sr, k.ls = r.cr;
    k.rc = r.sl, k.rs = r.cl;
    k.right = true;  // 1/tan(lambda) is never 0
  }
  return k;
}
// The singular values of a triangular step into the state.
template <class S, class T> inline void set_sigmas(S &st, const Tri<T> &r) {
  st.s1 = r.m1;
  st.e1 = r.e1;
  st.s2 = r.m2;
  st.e2 = r.e2;
}
// The singular values of the state out to the caller: mantissas and the
// exponents es[1], es[2].
template <class S, class T> inline void store_sigmas(const S &st, T *s1, T *s2, int *es) {
  *s1 = st.s1;
  *s2 = st.s2;
  es[1] = st.e1;
  es[2] = st.e2;
}
// Sign changes of the mirrored step: row 2 of Q and column 2 of V.
template <class T> inline void negate_row2(T (*q)[2]) {
  q[1][0] = -q[1][0];
  q[1][1] = -q[1][1];
}
template <class T> inline void negate_col2(T (*v)[2]) {
  v[0][1] = -v[0][1];
  v[1][1] = -v[1][1];
}

// Rows of Q by the tangent t of a plane rotation: row1 + t*row2,
// row2 - t*row1, each by one fma, divided by h = hypot(t, 1) unless h = 1.
template <class T> inline void rows_by_tangent(T (*q)[2], T t, T h) {
  for (int j = 0; j < 2; ++j) {
    T a = std::fma(t, q[1][j], q[0][j]);
    T b = std::fma(-t, q[0][j], q[1][j]);
    if (h != T(1)) {
      a /= h;
      b /= h;
    }
    q[0][j] = a;
    q[1][j] = b;
  }
}
// Columns of V likewise: col1 + t*col2, col2 - t*col1.
template <class T> inline void cols_by_tangent(T (*v)[2], T t, T h) {
  for (int i = 0; i < 2; ++i) {
    T a = std::fma(t, v[i][1], v[i][0]);
    T b = std::fma(-t, v[i][0], v[i][1]);
    if (h != T(1)) {
      a /= h;
      b /= h;
    }
    v[i][0] = a;
    v[i][1] = b;
  }
}
// row1 = c*row1 + s*row2, row2 = c*row2 - s*row1: one product, one fma.
template <class T> inline void rows_rotate(T (*q)[2], T c, T s) {
  for (int j = 0; j < 2; ++j) {
    const T a = q[0][j], b = q[1][j];
    q[0][j] = std::fma(s, b, c * a);
    q[1][j] = std::fma(-s, a, c * b);
  }
}
// col1 = c*col1 + s*col2, col2 = c*col2 - s*col1.
template <class T> inline void cols_rotate(T (*v)[2], T c, T s) {
  for (int i = 0; i < 2; ++i) {
    const T a = v[i][0], b = v[i][1];
    v[i][0] = std::fma(s, b, c * a);
    v[i][1] = std::fma(-s, a, c * b);
  }
}
template <class T> inline void swap_rows(T (*m)[2]) {
  for (int j = 0; j < 2; ++j) std::swap(m[0][j], m[1][j]);
}
template <class T> inline void swap_cols(T (*m)[2]) {
  for (int i = 0; i < 2; ++i) std::swap(m[i][0], m[i][1]);
}

}  // namespace qzt::sv2

#endif  // QZT_LJSV2_TRI_HPP
