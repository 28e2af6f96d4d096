// qzt_ljsv2_real.hpp: the body of the real general 2x2 SVD kernels
// qzt_sljsv2 and qzt_dljsv2 (real_kernel), over float and double.
#ifndef QZT_LJSV2_REAL_HPP
#define QZT_LJSV2_REAL_HPP

#include <cmath>
#include <utility>

#include "qzt_ljsv2_tri.hpp"

namespace qzt::sv2 {

template <class T> struct RealState {
  T q[2][2] = {{1, 0}, {0, 1}};
  T v[2][2] = {{1, 0}, {0, 1}};
  T s1 = 0, s2 = 0;
  int e1 = 0, e2 = 0;
};

// row1 = c*row1 - s*row2, row2 = -s*row1 - c*row2.
template <class T> inline void rows_reflect(T (*q)[2], T c, T s) {
  for (int j = 0; j < 2; ++j) {
    const T a = q[0][j], b = q[1][j];
    q[0][j] = std::fma(-s, b, c * a);
    q[1][j] = std::fma(-c, b, (-s) * a);
  }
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

}  // namespace qzt::sv2

#endif  // QZT_LJSV2_REAL_HPP
