// Trigonometric and hyperbolic rotations of the two-sided eigensolvers
// (?RTVT, ?RTRT, ?RTLT, ?RTVH, ?RTRH, ?RTLH), every member, against the
// formulas of their definition evaluated one MPFR operation at a time.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "rot.h"

namespace {

using osj::cplx;
using osj::real_t;

template <class W> class TsjRot : public ::testing::Test {};
TYPED_TEST_SUITE(TsjRot, qt::AllTypes);

// The pair (x, y) updated by the formula tables: TAN the cosine-tangent form,
// HYP hyperbolic, LEFT the left update.  Real members: x' = (c x) + (t y),
// y' = (c y) -+ (t x), or c fma(t, y, x), c fma(-+t, x, y).
template <class W>
void ref_pair(bool tan, bool hyp, bool left, W &x, W &y, real_t<W> c, W t) {
  using R = real_t<W>;
  qt::Op<R> o;
  const W a = x, b = y;
  auto add = [&](R p, R q) { return o.add(p, q); };
  auto sub = [&](R p, R q) { return o.sub(p, q); };
  if constexpr (!osj::is_complex_v<W>) {
    const R u = hyp ? t : -t;
    if (tan) {
      x = o.mul(c, o.fma(t, b, a));
      y = o.mul(c, o.fma(u, a, b));
    } else {
      x = add(o.mul(c, a), o.mul(t, b));
      y = hyp ? add(o.mul(c, b), o.mul(t, a)) : sub(o.mul(c, b), o.mul(t, a));
    }
  } else {
    const R tr = t.re, ti = t.im;
    if (tan) {
      if (!left && !hyp) {
        x = {o.mul(c, o.fma(tr, b.re, o.fma(-ti, b.im, a.re))),
             o.mul(c, o.fma(ti, b.re, o.fma(tr, b.im, a.im)))};
        y = {o.mul(c, o.fma(-tr, a.re, o.fma(-ti, a.im, b.re))),
             o.mul(c, o.fma(ti, a.re, o.fma(-tr, a.im, b.im)))};
      } else if (left && !hyp) {
        x = {o.mul(c, o.fma(tr, b.re, o.fma(ti, b.im, a.re))),
             o.mul(c, o.fma(tr, b.im, o.fma(-ti, b.re, a.im)))};
        y = {o.mul(c, o.fma(-tr, a.re, o.fma(ti, a.im, b.re))),
             o.mul(c, o.fma(-tr, a.im, o.fma(-ti, a.re, b.im)))};
      } else if (!left) {
        x = {o.mul(c, o.fma(tr, b.re, o.fma(-ti, b.im, a.re))),
             o.mul(c, o.fma(ti, b.re, o.fma(tr, b.im, a.im)))};
        y = {o.mul(c, o.fma(tr, a.re, o.fma(ti, a.im, b.re))),
             o.mul(c, o.fma(-ti, a.re, o.fma(tr, a.im, b.im)))};
      } else {
        x = {o.mul(c, o.fma(tr, b.re, o.fma(ti, b.im, a.re))),
             o.mul(c, o.fma(tr, b.im, o.fma(-ti, b.re, a.im)))};
        y = {o.mul(c, o.fma(tr, a.re, o.fma(-ti, a.im, b.re))),
             o.mul(c, o.fma(tr, a.im, o.fma(ti, a.re, b.im)))};
      }
    } else {
      auto cx = [&](R v) { return o.mul(c, v); };
      if (!left && !hyp) {
        x = {add(cx(a.re), sub(o.mul(tr, b.re), o.mul(ti, b.im))),
             add(cx(a.im), add(o.mul(ti, b.re), o.mul(tr, b.im)))};
        y = {add(cx(b.re), sub(o.mul(-tr, a.re), o.mul(ti, a.im))),
             add(cx(b.im), sub(o.mul(ti, a.re), o.mul(tr, a.im)))};
      } else if (left && !hyp) {
        x = {add(cx(a.re), add(o.mul(tr, b.re), o.mul(ti, b.im))),
             add(cx(a.im), sub(o.mul(tr, b.im), o.mul(ti, b.re)))};
        y = {add(cx(b.re), sub(o.mul(ti, a.im), o.mul(tr, a.re))),
             add(cx(b.im), sub(o.mul(-ti, a.re), o.mul(tr, a.im)))};
      } else if (!left) {
        x = {add(cx(a.re), sub(o.mul(tr, b.re), o.mul(ti, b.im))),
             add(cx(a.im), add(o.mul(ti, b.re), o.mul(tr, b.im)))};
        y = {add(cx(b.re), add(o.mul(tr, a.re), o.mul(ti, a.im))),
             add(cx(b.im), sub(o.mul(tr, a.im), o.mul(ti, a.re)))};
      } else {
        x = {add(cx(a.re), add(o.mul(tr, b.re), o.mul(ti, b.im))),
             add(cx(a.im), sub(o.mul(tr, b.im), o.mul(ti, b.re)))};
        y = {add(cx(b.re), sub(o.mul(tr, a.re), o.mul(ti, a.im))),
             add(cx(b.im), add(o.mul(ti, a.re), o.mul(tr, a.im)))};
      }
    }
  }
}

template <class W> W cj(W v) {
  if constexpr (osj::is_complex_v<W>) return W{v.re, -v.im};
  else return v;
}
template <class W> real_t<W> mag(W v) {
  using R = real_t<W>;
  if constexpr (osj::is_complex_v<W>) {
    qt::Op<R> o;
    return o.hypot(v.re, v.im);
  } else {
    return osj::fabs_(v);
  }
}
template <class W> void raise_ref(real_t<W> &amax, W x, W y) {
  const auto ax = mag(x), ay = mag(y);
  const auto m = ax > ay ? ax : ay;
  amax = amax > m ? amax : m;
}

// A(Q,P) (or the pivot row's other entry) with every lower-triangle entry
// random, the strict upper triangle NaN.
template <class W> struct Tri {
  int n, lda;
  std::vector<W> a;
  Tri(int n_, std::mt19937_64 &rng) : n(n_), lda(n_ + 2), a(static_cast<std::size_t>(lda) * n_) {
    using R = real_t<W>;
    const R nan = std::numeric_limits<double>::quiet_NaN();
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < lda; ++i) {
        if (i >= j) a[i + j * lda] = qt::random_in<W>(rng, -3, 3);
        else a[i + j * lda] = osj::pu::make<W>(nan, nan);
      }
  }
  W &operator()(int i, int j) { return a[(i - 1) + (j - 1) * lda]; }
};

// The rotation (c, t) of the given kind: trigonometric c = cos, t = sin or
// tan; hyperbolic c = cosh, t = sinh or tanh (|tanh| < 0.8).
template <class W> void draw_rot(std::mt19937_64 &rng, bool tan, bool hyp, real_t<W> &c, W &t) {
  using R = real_t<W>;
  std::uniform_real_distribution<double> u(-0.75, 0.75), ph(0, 6.283185307179586);
  const double th = u(rng), p = ph(rng);
  const double cd = hyp ? 1 / std::sqrt(1 - th * th) : 1 / std::sqrt(1 + th * th);
  const double m = tan ? th : th * cd;
  c = static_cast<R>(cd);
  if constexpr (osj::is_complex_v<W>) t = W{static_cast<R>(m * std::cos(p)), static_cast<R>(m * std::sin(p))};
  else t = static_cast<R>(m);
}

template <class W, bool HYP> void check_matrix_rotation(int n, int p, int q, bool tan, unsigned seed) {
  using R = real_t<W>;
  std::mt19937_64 rng(seed);
  Tri<W> m(n, rng);
  R c;
  W t;
  draw_rot<W>(rng, tan, HYP, c, t);
  Tri<W> e = m;  // expected, built from the definition pair by pair
  R amax = R(0.25), amax_e = amax;
  {
    W x = e(p, p), y = cj(e(q, p));
    ref_pair(tan, HYP, false, x, y, c, t);
    const W pp = x;
    for (int k = p + 1; k < q; ++k) {
      x = e(k, p);
      y = cj(e(q, k));
      ref_pair(tan, HYP, false, x, y, c, t);
      e(k, p) = x;
      e(q, k) = cj(y);
      raise_ref(amax_e, x, y);
    }
    x = e(q, p);
    y = e(q, q);
    ref_pair(tan, HYP, false, x, y, c, t);
    e(q, p) = x;
    e(p, p) = pp;
    for (int k = q + 1; k <= n; ++k) {
      x = e(k, p);
      y = e(k, q);
      ref_pair(tan, HYP, false, x, y, c, t);
      e(k, p) = x;
      e(k, q) = y;
      raise_ref(amax_e, x, y);
    }
    for (int j = 1; j < p; ++j) {
      x = e(p, j);
      y = e(q, j);
      ref_pair(tan, HYP, true, x, y, c, t);
      e(p, j) = x;
      e(q, j) = y;
      raise_ref(amax_e, x, y);
    }
    x = e(p, p);
    y = e(q, p);
    ref_pair(tan, HYP, true, x, y, c, t);
    e(q, p) = y;
  }
  int info = tan ? 1 : 0;
  tsj::rot::rtr<W, HYP>(n, m.a.data(), m.lda, amax, p, q, c, t, info);
  tsj::rot::rtl<W, HYP>(n, m.a.data(), m.lda, amax, p, q, c, t, info);
  EXPECT_EQ(info, tan ? 1 : 0);
  for (std::size_t k = 0; k < m.a.size(); ++k)
    ASSERT_TRUE(qt::same(m.a[k], e.a[k])) << "entry " << k << " n " << n << " p " << p << " q " << q;
  EXPECT_TRUE(qt::same(amax, amax_e));
}

// Every stored entry of rows and columns P, Q, both forms and kinds, pivot
// pairs at the edges (P = 1, Q = P+1, Q = N) and inside; the strict upper
// triangle stays NaN and is never read.
TYPED_TEST(TsjRot, MatrixUpdatesFollowTheFormulas) {
  using W = TypeParam;
  const int cases[][3] = {{2, 1, 2}, {7, 1, 2}, {7, 3, 6}, {7, 6, 7}, {13, 2, 13}, {21, 4, 9}};
  unsigned seed = 1;
  for (const auto &cs : cases)
    for (bool tan : {false, true}) {
      check_matrix_rotation<W, false>(cs[0], cs[1], cs[2], tan, seed++);
      check_matrix_rotation<W, true>(cs[0], cs[1], cs[2], tan, seed++);
    }
}

// The vector update of V equals the definition element by element, also
// past the whole vectors of the vectorised members.
TYPED_TEST(TsjRot, VectorUpdateElementwise) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(77);
  for (int n : {0, 1, 5, 8, 19}) {
    for (bool hyp : {false, true})
      for (bool tan : {false, true}) {
        std::vector<W> x(n), y(n);
        for (auto &v : x) v = qt::random_in<W>(rng, -2, 2);
        for (auto &v : y) v = qt::random_in<W>(rng, -2, 2);
        R c;
        W t;
        draw_rot<W>(rng, tan, hyp, c, t);
        std::vector<W> ex = x, ey = y;
        for (int i = 0; i < n; ++i) ref_pair(tan, hyp, false, ex[i], ey[i], c, t);
        int info = tan ? 1 : 0;
        if (hyp) tsj::rot::rtv<W, true>(n, x.data(), y.data(), c, t, info);
        else tsj::rot::rtv<W, false>(n, x.data(), y.data(), c, t, info);
        for (int i = 0; i < n; ++i)
          ASSERT_TRUE(qt::same(x[i], ex[i]) && qt::same(y[i], ey[i])) << n << " " << i;
      }
  }
}

// The status word: N < 0 first; a negative INFO, or bit 2 (identity), leaves
// everything as it was; INFO comes back as it went in.
TYPED_TEST(TsjRot, StatusWord) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(5);
  Tri<W> m(4, rng);
  const Tri<W> m0 = m;
  std::vector<W> x(4, osj::pu::make<W>(1, 0)), y(4, osj::pu::make<W>(2, 0));
  const R c = R(0.6);
  const W t = osj::pu::make<W>(R(0.8), 0);
  struct Case {
    int n, info, out;
  };
  for (const Case k : {Case{-1, -4, -1}, Case{4, -3, -3}, Case{4, 4, 4}, Case{4, 5, 5},
                       Case{4, 6, 6}, Case{4, 7, 7}}) {
    R amax = 1;
    int i1 = k.info, i2 = k.info, i3 = k.info, i4 = k.info;
    tsj::rot::rtv<W, false>(k.n, x.data(), y.data(), c, t, i1);
    tsj::rot::rtr<W, true>(k.n, m.a.data(), m.lda, amax, 1, 3, c, t, i2);
    tsj::rot::rtl<W, false>(k.n, m.a.data(), m.lda, amax, 2, 3, c, t, i3);
    tsj::rot::rtv<W, true>(k.n, x.data(), y.data(), c, t, i4);
    EXPECT_EQ(i1, k.out);
    EXPECT_EQ(i2, k.out);
    EXPECT_EQ(i3, k.out);
    EXPECT_EQ(i4, k.out);
    EXPECT_TRUE(qt::same(amax, R(1)));
    for (std::size_t j = 0; j < m.a.size(); ++j) ASSERT_TRUE(qt::same(m.a[j], m0.a[j]));
    for (int j = 0; j < 4; ++j)
      ASSERT_TRUE(qt::same(x[j], osj::pu::make<W>(1, 0)) && qt::same(y[j], osj::pu::make<W>(2, 0)));
  }
}

// The clamped hyperbolic block [[1, -1], [-1, 1]] with tanh 0.8 in the
// tangent form: A(2,1) = cosh^2 ((1 + T^2)(-1) + 2T) = -1/9.
TEST(TsjRot, ClampedHyperbolicBlock) {
  double a[4] = {1, -1, std::numeric_limits<double>::quiet_NaN(), 1};
  const double ch = 1 / 0.6, t = 0.8;
  double amax = 1;
  int info = 3;
  tsj::rot::rtr<double, true>(2, a, 2, amax, 1, 2, ch, t, info);
  tsj::rot::rtl<double, true>(2, a, 2, amax, 1, 2, ch, t, info);
  EXPECT_EQ(info, 3);
  EXPECT_NEAR(a[1], -1.0 / 9, 1e-15);
}

// The running maximum: |x'| NaN does not reach AMAX, |y'| NaN replaces it,
// and the next pair replaces a NaN AMAX, also in the vectorised column part.
TEST(TsjRot, RunningMaximumWithNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  for (int row : {3, 4, 9, 12}) {     // in a whole vector and in the tail
    for (bool nan_y : {false, true}) {
      const int n = 12, lda = n;
      std::vector<double> a(n * n, 0.5);
      a[(row - 1) + 0 * lda] = nan_y ? 0.25 : inf;  // column P = 1
      a[(row - 1) + 1 * lda] = nan_y ? inf : 0.25;  // column Q = 2
      // c = 0, t = 1: x' = 0 x + y, y' = 0 y - x: an infinite x gives a NaN
      // x' (0 times infinity) and an infinite y'; an infinite y a NaN y'.
      double amax = 2;
      int info = 0;
      tsj::rot::rtr<double, false>(n, a.data(), lda, amax, 1, 2, 0.0, 1.0, info);
      double want = 2;
      for (int k = 3; k <= n; ++k) raise_ref(want, a[(k - 1)], a[(k - 1) + lda]);
      if (nan_y && row == n) {
        EXPECT_TRUE(amax != amax) << row;
      } else {
        EXPECT_TRUE(qt::same(amax, want)) << row << " " << nan_y << " " << amax;
      }
    }
  }
}

// In the complex binary128 members the cosine multiplies as the complex
// (C, 0): an infinite imaginary part turns the real part into NaN (infinity
// times 0), where the other complex members multiply part by part.
TEST(TsjRot, CosineAsComplexProductInBinary128) {
  using Q = __float128;
  const Q inf = __builtin_infq();
  cplx<Q> xw{1, inf}, yw{0, 0};
  cplx<double> xz{1, std::numeric_limits<double>::infinity()}, yz{0, 0};
  int i1 = 0, i2 = 0;
  tsj::rot::rtv<cplx<Q>, false>(1, &xw, &yw, Q(1), cplx<Q>{0, 0}, i1);
  tsj::rot::rtv<cplx<double>, false>(1, &xz, &yz, 1.0, cplx<double>{0, 0}, i2);
  EXPECT_TRUE(xw.re != xw.re);
  EXPECT_EQ(xz.re, 1.0);
}

}  // namespace
