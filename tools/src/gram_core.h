// gram_core.h: the Gram matrix A = Y^T Y (real) or A = Y^H Y (complex) of
// a square matrix Y, as the Gram builders form it (srandsm ... wrandhm,
// dxprod, zwprod): one body for every member, so the same Y gives the same
// A bit for bit whichever program read or drew it.
//
//   gram(N, Y, A)   N (in) the order, N >= 0; Y (in) N x N, column-major,
//                   leading dimension N; A (out) N x N, both triangles.
//
// Lower triangle, column j = 1..N, rows i = j..N: the accumulator starts at
// +0 in the accumulation type and takes, for l = 1..N in ascending order,
//   real:    acc := fma(Y(l,i), Y(l,j), acc)
//   complex: re := fma(a, c, fma(b, d, re)), im := fma(a, d, fma(-b, c, im))
//            with a + ib = Y(l,i), c + id = Y(l,j)  (conj(Y(l,i)) Y(l,j)),
// each fma one correctly rounded fused multiply-add of the exactly widened
// factors; then A(i,j) := acc rounded to nearest to the element type.
// Upper triangle: A(i,j) := A(j,i) (complex: the imaginary part's sign bit
// flipped, so +0 below is -0 above); the imaginary part of every diagonal
// element is +0.
//
// Four elements of a column are accumulated together, each in its own
// order, so that the fused multiply-adds of different elements overlap.
#ifndef QZT_TOOLS_GRAM_CORE_H
#define QZT_TOOLS_GRAM_CORE_H

#include <cmath>
#include <cstdint>

#include "crmath.h"
#include "q128.h"
#include "qzt/cx.h"

namespace tools {

// Accumulation type and fused multiply-add of each element type.  Two
// binary32 factors have an exact binary64 product and two binary64 factors
// an exact binary128 product, so each step is one rounded addition.
template <class R>
struct GramAcc;
template <>
struct GramAcc<float> {
  using type = double;
  static double fma(float x, float y, double c) { return std::fma(double(x), double(y), c); }
};
template <>
struct GramAcc<double> {
  // The exact-product addition, cr_fmaq((Q)x, (Q)y, c) bit for bit, on the
  // binary128 value type: the accumulator stays in integer registers.
  using type = crq::q128;
  static crq::q128 fma(double x, double y, crq::q128 c) { return crq::fma_dd(x, y, c); }
};
template <>
struct GramAcc<crq::q128> {
  // crmath's exact fma (cr_fmaq's bits) on the binary128 value type.
  using type = crq::q128;
  static crq::q128 fma(crq::q128 x, crq::q128 y, crq::q128 c) { return crq::fma(x, y, c); }
};

namespace detail {

// Negation is the sign-bit flip in every IEEE format (no rounding, no flag,
// a NaN keeps its payload).
template <class R>
inline R flip_sign(R x) { return -x; }

// Column j of the lower triangle, rows i = j..N-1 (0-based).
template <class R>
void gram_column(std::int64_t n, std::int64_t j, const R *y, R *a) {
  using G = GramAcc<R>;
  using Acc = typename G::type;
  const R *yj = y + j * n;
  std::int64_t i = j;
  for (; i + 4 <= n; i += 4) {
    const R *y0 = y + i * n, *y1 = y0 + n, *y2 = y1 + n, *y3 = y2 + n;
    Acc s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::int64_t l = 0; l < n; ++l) {
      const R b = yj[l];
      s0 = G::fma(y0[l], b, s0);
      s1 = G::fma(y1[l], b, s1);
      s2 = G::fma(y2[l], b, s2);
      s3 = G::fma(y3[l], b, s3);
    }
    R *aj = a + j * n + i;
    aj[0] = static_cast<R>(s0);
    aj[1] = static_cast<R>(s1);
    aj[2] = static_cast<R>(s2);
    aj[3] = static_cast<R>(s3);
  }
  for (; i < n; ++i) {
    const R *yi = y + i * n;
    Acc s = 0;
    for (std::int64_t l = 0; l < n; ++l) s = G::fma(yi[l], yj[l], s);
    a[j * n + i] = static_cast<R>(s);
  }
}

template <class R>
struct CAcc {
  typename GramAcc<R>::type re = 0, im = 0;
  // One step with a + ib = Y(l,i), c + id = Y(l,j), inner fma first.
  void step(const qzt::cx<R> &yi, const qzt::cx<R> &yj) {
    using G = GramAcc<R>;
    re = G::fma(yi.re, yj.re, G::fma(yi.im, yj.im, re));
    im = G::fma(yi.re, yj.im, G::fma(flip_sign(yi.im), yj.re, im));
  }
  qzt::cx<R> rounded() const { return {static_cast<R>(re), static_cast<R>(im)}; }
};

template <class R>
void gram_column(std::int64_t n, std::int64_t j, const qzt::cx<R> *y, qzt::cx<R> *a) {
  const qzt::cx<R> *yj = y + j * n;
  std::int64_t i = j;
  for (; i + 4 <= n; i += 4) {
    const qzt::cx<R> *y0 = y + i * n, *y1 = y0 + n, *y2 = y1 + n, *y3 = y2 + n;
    CAcc<R> s0, s1, s2, s3;
    for (std::int64_t l = 0; l < n; ++l) {
      const qzt::cx<R> b = yj[l];
      s0.step(y0[l], b);
      s1.step(y1[l], b);
      s2.step(y2[l], b);
      s3.step(y3[l], b);
    }
    qzt::cx<R> *aj = a + j * n + i;
    aj[0] = s0.rounded();
    aj[1] = s1.rounded();
    aj[2] = s2.rounded();
    aj[3] = s3.rounded();
  }
  for (; i < n; ++i) {
    const qzt::cx<R> *yi = y + i * n;
    CAcc<R> s;
    for (std::int64_t l = 0; l < n; ++l) s.step(yi[l], yj[l]);
    a[j * n + i] = s.rounded();
  }
}

template <class R>
void mirror(std::int64_t n, R *a) {
  for (std::int64_t j = 1; j < n; ++j)
    for (std::int64_t i = 0; i < j; ++i) a[j * n + i] = a[i * n + j];
}

template <class R>
void mirror(std::int64_t n, qzt::cx<R> *a) {
  for (std::int64_t j = 0; j < n; ++j) {
    for (std::int64_t i = 0; i < j; ++i) {
      const qzt::cx<R> &low = a[i * n + j];
      a[j * n + i] = {low.re, flip_sign(low.im)};
    }
    a[j * n + j].im = R(0);
  }
}

}  // namespace detail

// T: float, double, crq::q128 or qzt::cx of one of them.
template <class T>
void gram(std::int64_t n, const T *y, T *a) {
  for (std::int64_t j = 0; j < n; ++j) detail::gram_column(n, j, y, a);
  detail::mirror(n, a);
}

}  // namespace tools

#endif  // QZT_TOOLS_GRAM_CORE_H
