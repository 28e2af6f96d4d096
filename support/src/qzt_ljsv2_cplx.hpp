// qzt_ljsv2_cplx.hpp: the body of the complex general 2x2 SVD kernels
// qzt_cljsv2 and qzt_zljsv2 (complex_kernel), over float and double.  Q and
// V are held as real and imaginary parts, each a real 2x2 array m[i][j], so
// the real rotations act part by part; real data, or i times real data, go
// to the real kernel.
#ifndef QZT_LJSV2_CPLX_HPP
#define QZT_LJSV2_CPLX_HPP

#include <cmath>
#include <utility>

#include "qzt/cx.h"
#include "qzt_ljsv2_real.hpp"
#include "qzt_ljsv2_tri.hpp"
#include "qzt_kern_body.h"

namespace qzt::sv2 {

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
  kern::phase_operands(z.re, z.im, r);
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

#endif  // QZT_LJSV2_CPLX_HPP
