// qzt_ljsv2.hpp: the bodies of the general 2x2 SVD kernels qzt_?ljsv2, one
// real and one complex, over float and double.
//
// A working matrix W (initially the scaled G) and the transformations Q, V
// are kept with Q*G*V = W.  Each zero-pattern class is reduced by
// permutations and signs (phases) to a diagonal, one full row or column
// (one plane rotation), or an upper-triangular W, whose SVD is formed with
// tangent formulas on mantissas and exponents so that no product or quotient
// of magnitudes overflows or underflows.  U = Q^T (Q^H) at the end.
#ifndef QZT_LJSV2_HPP
#define QZT_LJSV2_HPP

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <cstring>

#include "crmath.h"
#include "qzt_arith.h"
#include "qzt/cx.h"
#include "qzt/fp.h"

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

// ---------------------------------------------------------------------------
// Real kernel.  Matrices are held as m[i][j] (row i, column j).

template <class T> struct RealState {
  T q[2][2] = {{1, 0}, {0, 1}};
  T v[2][2] = {{1, 0}, {0, 1}};
  T s1 = 0, s2 = 0;
  int e1 = 0, e2 = 0;
};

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
// row1 = c*row1 - s*row2, row2 = -s*row1 - c*row2.
template <class T> inline void rows_reflect(T (*q)[2], T c, T s) {
  for (int j = 0; j < 2; ++j) {
    const T a = q[0][j], b = q[1][j];
    q[0][j] = std::fma(-s, b, c * a);
    q[1][j] = std::fma(-c, b, (-s) * a);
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

// Cosine and sine of the rotation whose tangent is x (x != 0).
template <class T> inline void cos_sin(T x, T *c, T *s) {
  if (!std::isfinite(x)) {
    *c = T(0);
    *s = std::copysign(T(1), x);
  } else {
    const T h = fp<T>::hypot(x, T(1));
    *c = T(1) / h;
    *s = x / h;
  }
}

// The triangular step on W = [w11, w12; 0, w22] (state 13, w11 >= w22) or
// its mirror (state -13): the left rotation is merged with a pending one of
// tangent K (and a pending reflection).
template <class T>
void triangular_state(RealState<T> &st, T w11, T w12, T w22, T K, bool refl) {
  const TriStep<T> k = triangular_step(w11, w12, w22);
  const T H = k.H;
  if (!refl) {
    if (K == T(0)) {
      if (H != T(0)) rows_rotate(st.q, k.lc, k.ls);
    } else {
      T x = K + H, c = T(1), s = T(0);
      if (x != T(0)) {
        x = (K + H) / std::fma(-H, K, T(1));
        cos_sin(x, &c, &s);
      }
      rows_rotate(st.q, c, s);
    }
  } else {
    T x = H - K, c = T(1), s = T(0);
    if (x != T(0)) {
      x = (H - K) / std::fma(H, K, T(1));
      cos_sin(x, &c, &s);
    }
    rows_reflect(st.q, c, s);
  }
  if (k.right) cols_rotate(st.v, k.rc, k.rs);
  if (k.mirror) {
    negate_row2(st.q);
    negate_col2(st.v);
  }
  set_sigmas(st, k.r);
}

// General path: all four entries nonzero.
template <class T> void general(RealState<T> &st, T (*w)[2]) {
  using P = fp<T>;
  const T norm1 = P::hypot(w[0][0], w[1][0]), norm2 = P::hypot(w[0][1], w[1][1]);
  st.s1 = norm1;
  st.s2 = norm2;
  if (norm2 > norm1) {
    swap_cols(w);
    swap_cols(st.v);
    std::swap(st.s1, st.s2);
  }
  for (int i = 0; i < 2; ++i)
    if (std::signbit(w[i][0])) {
      st.q[i][0] = -st.q[i][0];
      st.q[i][1] = -st.q[i][1];
      w[i][0] = -w[i][0];
      w[i][1] = -w[i][1];
    }
  if (w[1][0] > w[0][0]) {
    swap_rows(st.q);
    swap_rows(w);
  }
  // Triangularisation: the rotation of tangent t = w21/w11 zeroes w21.
  const T w11 = w[0][0], w21 = w[1][0], w12 = w[0][1], w22 = w[1][1];
  const T t = w21 / w11, h = P::hypot(t, T(1));
  T x12, x22;  // the new second column
  if (std::fma(t, w11, -w21) == T(0)) {
    x12 = std::fma(t, w22, w12) / h;
    x22 = std::fma(-t, w12, w22) / h;
  } else {
    // The entry that cancels is recomputed from the scaled determinant,
    // divided by w11*h on mantissas and exponents.
    int e1, eh, ed;
    const T f1 = split(w11, &e1), fh = split(h, &eh);
    T md;
    if (t < P::norm) {
      // t lost digits below the normal range (or vanished): t*w22 and
      // t*w12 would be lost with it, so both entries come from scaled
      // determinants.
      (void)det(w12, -w22, w21, w11, &md, &ed);
      x12 = scalbn(md / (f1 * fh), ed - e1 - eh);
      (void)det(w22, w12, w21, w11, &md, &ed);
      x22 = scalbn(md / (f1 * fh), ed - e1 - eh);
    } else if (std::signbit(w12) == std::signbit(w22)) {
      x12 = std::fma(t, w22, w12);
      if (h != T(1)) x12 /= h;
      (void)det(w22, w12, w21, w11, &md, &ed);
      x22 = scalbn(md / (f1 * fh), ed - e1 - eh);
    } else {
      x22 = std::fma(-t, w12, w22);
      if (h != T(1)) x22 /= h;
      (void)det(w12, -w22, w21, w11, &md, &ed);
      x12 = scalbn(md / (f1 * fh), ed - e1 - eh);
    }
  }
  const T a = st.s1;  // w11 becomes the column norm
  if (x12 == T(0) || x22 == T(0)) rows_by_tangent(st.q, t, h);
  if (x12 == T(0)) {
    if (std::signbit(x22)) negate_row2(st.q);
    return;  // s1, s2 the column norms
  }
  if (x22 == T(0)) {
    if (std::signbit(x12)) {
      x12 = -x12;
      x22 = -x22;
      negate_col2(st.v);
    }
    if (std::signbit(x22)) negate_row2(st.q);
    st.s1 = P::hypot(st.s1, st.s2);
    st.s2 = T(0);
    const T tr = x12 / a;
    cols_by_tangent(st.v, tr, P::hypot(tr, T(1)));
    return;
  }
  bool refl = false;
  if (x12 < T(0)) {
    x12 = -x12;
    x22 = -x22;
    negate_col2(st.v);
    if (x22 < T(0)) {
      x22 = -x22;
      refl = true;
    }
  } else if (x22 < T(0)) {
    x22 = -x22;
    refl = true;
  }
  triangular_state(st, a, x12, x22, t, refl);
}

template <class T> inline int pattern(const T *g) {
  return (g[0] != T(0)) + 2 * (g[1] != T(0)) + 4 * (g[2] != T(0)) + 8 * (g[3] != T(0));
}

// g: G column-major (g11, g21, g12, g22); u, v: outputs column-major.
// Returns knd, or -1..-4 / -5..-8.
template <class T>
int real_kernel(const T *const *gp, T *const *u, T *const *v, T *s1, T *s2, int *es) {
  using P = fp<T>;
  T g[4];
  if (const int bad = load_input(gp, g, 4); bad >= 0) return -(bad + 1);
  int knd = pattern(g);
  const int m = max_exponent(g, 4);
  int automatic = 0;
  switch (knd) {
    case 3: case 5: case 10: case 12: case 7: case 11: case 13: case 14:
      automatic = lim<T>::auto1 - m;
      break;
    case 15:
      automatic = lim<T>::auto2 - m;
      break;
    default:
      break;
  }
  const int mode = es[0];
  if (const int bad = scale_input(g, 4, es, automatic); bad >= 0) return -(5 + bad);
  if (es[0] < 0) knd = pattern(g);
  const T g11 = g[0], g21 = g[1], g12 = g[2], g22 = g[3];
  RealState<T> st;
  T w[2][2] = {{g11, g12}, {g21, g22}};
  auto diag_q = [&](T a, T b) {
    st.q[0][0] = a, st.q[0][1] = 0, st.q[1][0] = 0, st.q[1][1] = b;
  };
  auto anti_q = [&](T q12, T q21) {
    st.q[0][0] = 0, st.q[0][1] = q12, st.q[1][0] = q21, st.q[1][1] = 0;
  };
  auto diag_v = [&](T a, T b) {
    st.v[0][0] = a, st.v[0][1] = 0, st.v[1][0] = 0, st.v[1][1] = b;
  };
  auto anti_v = [&](T v12, T v21) {
    st.v[0][0] = 0, st.v[0][1] = v12, st.v[1][0] = v21, st.v[1][1] = 0;
  };
  // One full column (x1, x2) of W (x1 on row 1): bring the larger magnitude
  // to the top with signs on Q's rows, then one rotation of Q's rows.
  auto column = [&](T x1, T x2) {
    T big = std::fabs(x1), small = std::fabs(x2);
    if (std::fabs(x2) > std::fabs(x1)) {
      anti_q(sgn(x2), sgn(x1));
      big = std::fabs(x2), small = std::fabs(x1);
    } else {
      diag_q(sgn(x1), sgn(x2));
    }
    st.s1 = P::hypot(big, small);
    const T t = small / big;
    rows_by_tangent(st.q, t, P::hypot(t, T(1)));
  };
  // One full row (x1, x2) of W: the same with V's columns.
  auto row = [&](T x1, T x2) {
    T big = std::fabs(x1), small = std::fabs(x2);
    if (std::fabs(x2) > std::fabs(x1)) {
      anti_v(sgn(x1), sgn(x2));
      big = std::fabs(x2), small = std::fabs(x1);
    } else {
      diag_v(sgn(x1), sgn(x2));
    }
    st.s1 = P::hypot(big, small);
    const T t = small / big;
    cols_by_tangent(st.v, t, P::hypot(t, T(1)));
  };
  switch (knd) {
    case 0:
      diag_q(sgn(g11), sgn(g22));
      break;
    case 1:
      diag_q(sgn(g11), sgn(g22));
      st.s1 = std::fabs(g11);
      break;
    case 2:
      anti_q(sgn(g21), sgn(g12));
      st.s1 = std::fabs(g21);
      break;
    case 4:
      diag_q(sgn(g12), sgn(g21));
      anti_v(1, 1);
      st.s1 = std::fabs(g12);
      break;
    case 8:
      anti_q(sgn(g22), sgn(g11));
      anti_v(1, 1);
      st.s1 = std::fabs(g22);
      break;
    case 6:
      diag_q(sgn(g12), sgn(g21));
      anti_v(1, 1);
      st.s1 = std::fabs(g12);
      st.s2 = std::fabs(g21);
      break;
    case 9:
      diag_q(sgn(g11), sgn(g22));
      st.s1 = std::fabs(g11);
      st.s2 = std::fabs(g22);
      break;
    case 3:
      column(g11, g21);
      break;
    case 12:
      anti_v(1, 1);
      column(g12, g22);
      break;
    case 5:
      row(g11, g12);
      break;
    case 10:
      anti_q(1, 1);
      row(g21, g22);
      break;
    case 13:
      diag_v(sgn(g11), sgn(g12));
      st.q[1][1] = sgn(sgn(g12) * g22);
      triangular_state(st, std::fabs(g11), std::fabs(g12), std::fabs(g22), T(0), false);
      break;
    case 7:
      anti_v(sgn(g11), sgn(g12));
      st.q[1][1] = sgn(sgn(g11) * g21);
      triangular_state(st, std::fabs(g12), std::fabs(g11), std::fabs(g21), T(0), false);
      break;
    case 11:
      anti_q(1, sgn(sgn(g21) * g11));
      anti_v(sgn(g21), sgn(g22));
      triangular_state(st, std::fabs(g22), std::fabs(g21), std::fabs(g11), T(0), false);
      break;
    case 14:
      anti_q(1, sgn(sgn(g22) * g12));
      diag_v(sgn(g21), sgn(g22));
      triangular_state(st, std::fabs(g21), std::fabs(g22), std::fabs(g12), T(0), false);
      break;
    default:
      general(st, w);
      break;
  }
  // Final step: the larger singular value first, then U = Q^T.
  if (larger_first(st)) {
    swap_rows(st.q);
    swap_cols(st.v);
  }
  // Under a caller-given exponent a result may have overflowed.
  if (mode != 0) {
    const T out[10] = {st.q[0][0], st.q[0][1], st.q[1][0], st.q[1][1], st.v[0][0],
                       st.v[0][1], st.v[1][0], st.v[1][1], st.s1,      st.s2};
    if (!all_finite(out, 10)) return -(5 + first_largest(g, 4));
  }
  *u[0] = st.q[0][0];
  *u[1] = st.q[0][1];
  *u[2] = st.q[1][0];
  *u[3] = st.q[1][1];
  *v[0] = st.v[0][0];
  *v[1] = st.v[1][0];
  *v[2] = st.v[0][1];
  *v[3] = st.v[1][1];
  store_sigmas(st, s1, s2, es);
  return knd;
}

// ---------------------------------------------------------------------------
// Complex kernel.  Q and V are held as real and imaginary parts, each a
// real 2x2 array m[i][j], so the real rotations act part by part.

template <class T> using Cx = cx<T>;

template <class T> struct CplxState {
  T qr[2][2] = {{1, 0}, {0, 1}}, qi[2][2] = {{0, 0}, {0, 0}};
  T vr[2][2] = {{1, 0}, {0, 1}}, vi[2][2] = {{0, 0}, {0, 0}};
  T s1 = 0, s2 = 0;
  int e1 = 0, e2 = 0;
};

// The phase factor conj(z)/|z| of z; a zero z gives +-1 by the sign of its
// real part.
template <class T> inline Cx<T> phase(Cx<T> z) {
  T r = fp<T>::hypot(z.re, z.im);
  if (r < fp<T>::norm && r != T(0)) {
    // A magnitude below the normal range has lost digits: the phase is
    // taken of z scaled up exactly into the normal range.
    z.re = scalbn(z.re, fp<T>::digits);
    z.im = scalbn(z.im, fp<T>::digits);
    r = fp<T>::hypot(z.re, z.im);
  }
  return {std::copysign(std::fmin(std::fabs(z.re) / r, T(1)), z.re),
          -z.im / std::fmax(r, fp<T>::tiny)};
}
template <class T> inline Cx<T> cmul(Cx<T> a, Cx<T> b) {
  Cx<T> r;
  mul(&r.re, &r.im, a.re, a.im, b.re, b.im);
  return r;
}
template <class T> inline T cabs(Cx<T> z) { return fp<T>::hypot(z.re, z.im); }

template <class T> inline void set_q(CplxState<T> &st, int i, int j, Cx<T> z) {
  st.qr[i][j] = z.re;
  st.qi[i][j] = z.im;
}
template <class T> inline void set_v(CplxState<T> &st, int i, int j, Cx<T> z) {
  st.vr[i][j] = z.re;
  st.vi[i][j] = z.im;
}
template <class T> inline void zero2(T (*m)[2]) { m[0][0] = m[0][1] = m[1][0] = m[1][1] = T(0); }

// Triangular state on the real W = [w11, w12; 0, w22]: no pending rotation.
template <class T> void ctriangular_state(CplxState<T> &st, T w11, T w12, T w22) {
  const TriStep<T> k = triangular_step(w11, w12, w22);
  if (k.H != T(0)) {
    rows_rotate(st.qr, k.lc, k.ls);
    rows_rotate(st.qi, k.lc, k.ls);
  }
  if (k.right) {
    cols_rotate(st.vr, k.rc, k.rs);
    cols_rotate(st.vi, k.rc, k.rs);
  }
  if (k.mirror) {
    negate_row2(st.qr);
    negate_row2(st.qi);
    negate_col2(st.vr);
    negate_col2(st.vi);
  }
  set_sigmas(st, k.r);
}

// Row i of Q times the complex factor f.
template <class T> inline void q_row_times(CplxState<T> &st, int i, Cx<T> f) {
  for (int j = 0; j < 2; ++j) set_q(st, i, j, cmul(Cx<T>{st.qr[i][j], st.qi[i][j]}, f));
}
// Column j of V times the complex factor f.
template <class T> inline void v_col_times(CplxState<T> &st, int j, Cx<T> f) {
  for (int i = 0; i < 2; ++i) set_v(st, i, j, cmul(Cx<T>{st.vr[i][j], st.vi[i][j]}, f));
}
template <class T> inline void q_swap_rows(CplxState<T> &st) {
  swap_rows(st.qr);
  swap_rows(st.qi);
}
template <class T> inline void v_swap_cols(CplxState<T> &st) {
  swap_cols(st.vr);
  swap_cols(st.vi);
}

template <class T> void cgeneral(CplxState<T> &st, Cx<T> (*w)[2]) {
  using P = fp<T>;
  T m11 = cabs(w[0][0]), m21 = cabs(w[1][0]), m12 = cabs(w[0][1]), m22 = cabs(w[1][1]);
  st.s1 = P::hypot(m11, m21);
  st.s2 = P::hypot(m12, m22);
  if (st.s2 > st.s1) {
    std::swap(w[0][0], w[0][1]);
    std::swap(w[1][0], w[1][1]);
    std::swap(m11, m12);
    std::swap(m21, m22);
    v_swap_cols(st);
    std::swap(st.s1, st.s2);
  }
  if (m21 > m11) {
    q_swap_rows(st);
    std::swap(w[0][0], w[1][0]);
    std::swap(w[0][1], w[1][1]);
    std::swap(m11, m21);
  }
  const Cx<T> f1 = phase(w[0][0]), f2 = phase(w[1][0]);
  q_row_times(st, 0, f1);
  q_row_times(st, 1, f2);
  Cx<T> x12 = cmul(w[0][1], f1), x22 = cmul(w[1][1], f2);
  // The real rotation that zeroes the second entry of the first column.
  const T t = m21 / m11, h = P::hypot(t, T(1));
  rows_by_tangent(st.qr, t, h);
  rows_by_tangent(st.qi, t, h);
  Cx<T> y12, y22;
  if (t >= P::norm || m21 == T(0)) {
    y12 = {std::fma(t, x22.re, x12.re), std::fma(t, x22.im, x12.im)};
    y22 = {std::fma(-t, x12.re, x22.re), std::fma(-t, x12.im, x22.im)};
    if (h != T(1)) {
      y12.re /= h, y12.im /= h;
      y22.re /= h, y22.im /= h;
    }
  } else {
    // t lost digits below the normal range (or vanished): each part is
    // formed from a scaled determinant, divided by m11*h on mantissas and
    // exponents, so that t*x22 and t*x12 are not lost.
    int e1, eh;
    const T f1 = split(m11, &e1), fh = split(h, &eh);
    auto q = [&](T a, T b) {  // (m11*a - m21*b)/(m11*h)
      T md;
      int ed;
      (void)det(a, b, m21, m11, &md, &ed);
      return scalbn(md / (f1 * fh), ed - e1 - eh);
    };
    y12 = {q(x12.re, -x22.re), q(x12.im, -x22.im)};
    y22 = {q(x22.re, x12.re), q(x22.im, x12.im)};
  }
  const Cx<T> f3 = phase(y12);
  v_col_times(st, 1, f3);
  const T M = cabs(y12);
  y22 = cmul(y22, f3);
  const Cx<T> f4 = phase(y22);
  q_row_times(st, 1, f4);
  const T G2 = cabs(y22);
  if (M == T(0)) return;  // s1, s2 the column norms
  if (G2 == T(0)) {
    const T tr = M / st.s1;
    st.s1 = P::hypot(st.s1, st.s2);
    st.s2 = T(0);
    const T hr = P::hypot(tr, T(1));
    cols_by_tangent(st.vr, tr, hr);
    cols_by_tangent(st.vi, tr, hr);
    return;
  }
  ctriangular_state(st, st.s1, M, G2);
}

template <class T> inline int cpattern(const T *g) {
  return (g[0] != T(0) || g[1] != T(0)) + 2 * (g[2] != T(0) || g[3] != T(0)) +
         4 * (g[4] != T(0) || g[5] != T(0)) + 8 * (g[6] != T(0) || g[7] != T(0));
}

// gp: the eight parts of G (g11r, g11i, g21r, ..., g22i); u, v: the eight
// parts of U and V in the same order.
template <class T>
int complex_kernel(const T *const *gp, T *const *u, T *const *v, T *s1, T *s2, int *es) {
  using P = fp<T>;
  T g[8];
  if (const int bad = load_input(gp, g, 8); bad >= 0) return -(bad + 1);
  for (int i = 1; i < 8; i += 2) *u[i] = T(0), *v[i] = T(0);
  const bool real = g[1] == T(0) && g[3] == T(0) && g[5] == T(0) && g[7] == T(0);
  const bool imag = g[0] == T(0) && g[2] == T(0) && g[4] == T(0) && g[6] == T(0);
  if (real || imag) {
    // Real data, or i times real data (then U = i*U_im).  A part that the
    // caller's exponent makes non-finite is reported by its own position.
    const int off = real ? 0 : 1;
    if (imag && !real)
      for (int i = 0; i < 8; i += 2) *u[i] = T(0);
    const T *rg[4] = {gp[off], gp[2 + off], gp[4 + off], gp[6 + off]};
    T *const ru[4] = {u[off], u[2 + off], u[4 + off], u[6 + off]};
    T *const rv[4] = {v[0], v[2], v[4], v[6]};
    const int k = real_kernel<T>(rg, ru, rv, s1, s2, es);
    return k <= -5 ? -(8 + 2 * (-k - 4) - 1 + off) : k;
  }
  int knd = cpattern(g);
  const int m = max_exponent(g, 8);
  const int automatic = (knd == 1 || knd == 2 || knd == 4 || knd == 6 || knd == 8 || knd == 9)
                            ? lim<T>::auto1 - m
                            : lim<T>::auto2 - m;
  const int mode = es[0];
  if (const int bad = scale_input(g, 8, es, automatic); bad >= 0) return -(9 + bad);
  if (es[0] < 0) knd = cpattern(g);
  const Cx<T> g11{g[0], g[1]}, g21{g[2], g[3]}, g12{g[4], g[5]}, g22{g[6], g[7]};
  CplxState<T> st;
  const Cx<T> one{1, 0}, zero{0, 0};
  auto anti_q = [&](Cx<T> q12, Cx<T> q21) {
    zero2(st.qr), zero2(st.qi);
    set_q(st, 0, 1, q12);
    set_q(st, 1, 0, q21);
  };
  auto anti_v = [&](Cx<T> v12, Cx<T> v21) {
    zero2(st.vr), zero2(st.vi);
    set_v(st, 0, 1, v12);
    set_v(st, 1, 0, v21);
  };
  // One full column (x1 on row 1, x2 on row 2).
  auto column = [&](Cx<T> x1, Cx<T> x2) {
    set_q(st, 0, 0, phase(x1));
    set_q(st, 1, 1, phase(x2));
    T big = cabs(x1), small = cabs(x2);
    if (small > big) {
      q_swap_rows(st);
      std::swap(big, small);
    }
    st.s1 = P::hypot(big, small);
    const T t = small / big, h = P::hypot(t, T(1));
    rows_by_tangent(st.qr, t, h);
    rows_by_tangent(st.qi, t, h);
  };
  // One full row (x1 in column 1, x2 in column 2).
  auto row = [&](Cx<T> x1, Cx<T> x2) {
    set_v(st, 0, 0, phase(x1));
    set_v(st, 1, 1, phase(x2));
    T big = cabs(x1), small = cabs(x2);
    if (small > big) {
      v_swap_cols(st);
      std::swap(big, small);
    }
    st.s1 = P::hypot(big, small);
    const T t = small / big, h = P::hypot(t, T(1));
    cols_by_tangent(st.vr, t, h);
    cols_by_tangent(st.vi, t, h);
  };
  switch (knd) {
    case 0: case 1: case 8: case 9:
      set_q(st, 0, 0, phase(g11));
      set_q(st, 1, 1, phase(g22));
      st.s1 = cabs(g11);
      st.s2 = cabs(g22);
      break;
    case 2: case 4: case 6:
      anti_q(phase(g21), phase(g12));
      st.s1 = cabs(g21);
      st.s2 = cabs(g12);
      break;
    case 3:
      column(g11, g21);
      break;
    case 12:
      anti_v(one, one);
      column(g12, g22);
      break;
    case 5:
      row(g11, g12);
      break;
    case 10:
      anti_q(one, one);
      row(g21, g22);
      break;
    case 13:
      set_v(st, 0, 0, phase(g11));
      set_v(st, 1, 1, phase(g12));
      set_q(st, 1, 1, phase(cmul(g22, phase(g12))));
      ctriangular_state(st, cabs(g11), cabs(g12), cabs(g22));
      break;
    case 7:
      anti_v(phase(g11), phase(g12));
      set_q(st, 1, 1, phase(cmul(g21, phase(g11))));
      ctriangular_state(st, cabs(g12), cabs(g11), cabs(g21));
      break;
    case 11:
      anti_q(one, phase(cmul(g11, phase(g21))));
      anti_v(phase(g21), phase(g22));
      ctriangular_state(st, cabs(g22), cabs(g21), cabs(g11));
      break;
    case 14:
      anti_q(one, phase(cmul(g12, phase(g22))));
      set_v(st, 0, 0, phase(g21));
      set_v(st, 1, 1, phase(g22));
      ctriangular_state(st, cabs(g21), cabs(g22), cabs(g12));
      break;
    default: {
      Cx<T> w[2][2] = {{g11, g12}, {g21, g22}};
      cgeneral(st, w);
      break;
    }
  }
  (void)zero;
  if (larger_first(st)) {
    q_swap_rows(st);
    v_swap_cols(st);
  }
  // Under a caller-given exponent a result may have overflowed.
  if (mode != 0) {
    const T out[18] = {st.qr[0][0], st.qr[0][1], st.qr[1][0], st.qr[1][1], st.qi[0][0],
                       st.qi[0][1], st.qi[1][0], st.qi[1][1], st.vr[0][0], st.vr[0][1],
                       st.vr[1][0], st.vr[1][1], st.vi[0][0], st.vi[0][1], st.vi[1][0],
                       st.vi[1][1], st.s1,       st.s2};
    if (!all_finite(out, 18)) return -(9 + first_largest(g, 8));
  }
  // U = Q^H.
  *u[0] = st.qr[0][0], *u[1] = -st.qi[0][0];
  *u[2] = st.qr[0][1], *u[3] = -st.qi[0][1];
  *u[4] = st.qr[1][0], *u[5] = -st.qi[1][0];
  *u[6] = st.qr[1][1], *u[7] = -st.qi[1][1];
  *v[0] = st.vr[0][0], *v[1] = st.vi[0][0];
  *v[2] = st.vr[1][0], *v[3] = st.vi[1][0];
  *v[4] = st.vr[0][1], *v[5] = st.vi[0][1];
  *v[6] = st.vr[1][1], *v[7] = st.vi[1][1];
  store_sigmas(st, s1, s2, es);
  return knd;
}

}  // namespace qzt::sv2

#endif  // QZT_LJSV2_HPP
