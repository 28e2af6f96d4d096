// Column-pair transformation, every precision.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "gram.h"
#include "ljt2.h"
#include "pair_util.h"
#include "pairs_fixture.h"
#include "qzt/testing/types.h"
#include "rtt.h"
#include "sdp.h"
#include "trnsf.h"
#include "trnsp.h"
#include "truti.h"

namespace {

using osj::cplx;
using osj::real_t;

template <class W> class Trnsf : public ::testing::Test {};
TYPED_TEST_SUITE(Trnsf, qt::SolverTypesOf<cplx>);

template <class R> double eps() { return static_cast<double>(osj::rtraits<R>::eps()); }

// A transformed pair: the steps composed by hand from the routines of the
// pair, then the result checked in binary128 (new columns orthogonal, norms
// consistent, V still unitary in the trigonometric case).
TYPED_TEST(Trnsf, TransformsPairAsComposed) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 1, 2, 3}) {
    fx::Set<W> a(7, 4, 11 + kind);
    fx::Set<W> b = a;
    const int p = 2, q = 4;
    const bool hyp = kind & 1;
    if (hyp) {
      // Make the hyperbolic pair well inside the bound: p strong, q weak.
      for (int i = 0; i < a.m; ++i) a.col(q)[i] = fx::eighth(a.col(q)[i]);
      a.refresh_norms();
      b = a;
    }
    W tol = fx::real_w<W>(R(1e-30f));
    int info = kind;
    osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                  a.gmax, a.gs, p, q, tol, a.ix.data(), a.work.data(), info);
    ASSERT_EQ(info, 2) << kind;

    // By hand.
    int mode = kind & 2 ? 0 : 1;
    const W s = osj::sdp<W>(b.m, b.col(q), b.col(p), b.sv[q - 1], b.sv[p - 1], mode);
    R a11, a22;
    W a21;
    int es = 0;
    osj::gram<W>(b.sv[p - 1], b.sv[q - 1], s, a11, a22, a21, es);
    R c = hyp ? osj::rtraits<R>::bound() : R(1);
    W t{};
    int w = 0;
    if (hyp) {
      osj::ljtv2<W>(a11, a22, a21, c, t, w);
    } else {
      osj::ljtu2<W>(a11, a22, a21, c, t, w);
    }
    ASSERT_EQ(w, 1);
    R mx = 0;
    int e = 0;
    if (hyp) {
      osj::rth<W>(b.n, b.vcol(p), b.vcol(q), c, t, mx, e);
      osj::rth<W>(b.m, b.col(p), b.col(q), c, t, mx, e);
    } else {
      osj::rtt<W>(b.n, b.vcol(p), b.vcol(q), c, t, mx, e);
      osj::rtt<W>(b.m, b.col(p), b.col(q), c, t, mx, e);
    }
    for (std::size_t i = 0; i < a.g.size(); ++i) ASSERT_TRUE(qt::same(a.g[i], b.g[i]));
    for (std::size_t i = 0; i < a.v.size(); ++i) ASSERT_TRUE(qt::same(a.v[i], b.v[i]));
    EXPECT_TRUE(qt::same(tol, a21));
    EXPECT_TRUE(qt::same(a.wk(p, q), osj::pu::make<W>(c, osj::pu::modulus(s))));
    EXPECT_TRUE(qt::same(a.wk(q, p), t));
    EXPECT_EQ(a.gs, 0);

    // Norms: recomputed (accurate) or by the product of two square roots.
    const R ap = a.sv[p - 1], aq = a.sv[q - 1];
    if (kind & 2) {
      EXPECT_TRUE(qt::same(ap, osj::nrmf<W>(a.m, a.col(p))));
      EXPECT_TRUE(qt::same(aq, osj::nrmf<W>(a.m, a.col(q))));
    } else {
      qt::Op<R> op;
      const R as = osj::pu::modulus(s), tt = osj::pu::re(a21);
      const R x = op.mul(as, b.sv[q - 1]), y = op.mul(as, b.sv[p - 1]);
      const R np = op.mul(op.sqrt(b.sv[p - 1]), op.sqrt(op.fma(tt, x, b.sv[p - 1])));
      const R nq = op.mul(op.sqrt(op.fma(hyp ? tt : -tt, y, b.sv[q - 1])), op.sqrt(b.sv[q - 1]));
      EXPECT_TRUE(qt::same(ap, np));
      EXPECT_TRUE(qt::same(aq, nq));
      EXPECT_NEAR(static_cast<double>(ap / osj::nrmf<W>(a.m, a.col(p))), 1.0, 40 * eps<R>());
      EXPECT_NEAR(static_cast<double>(aq / osj::nrmf<W>(a.m, a.col(q))), 1.0, 40 * eps<R>());
    }
    // Independent check: the trigonometric pair is now orthogonal, and in
    // the hyperbolic case too (J-orthogonalisation makes g_p^H g_q = 0).
    EXPECT_LT(fx::cosine(a.m, a.col(p), a.col(q)), 40 * eps<R>()) << kind;
    // Other columns untouched.
    for (int k : {1, 3})
      for (int i = 0; i < a.m; ++i) EXPECT_TRUE(qt::same(a.col(k)[i], b.col(k)[i]));
  }
}

// a*x + b*y, part by part.
template <class W> W lin(osj::real_t<W> a, W x, osj::real_t<W> b, W y) {
  if constexpr (osj::is_complex_v<W>) {
    return W{a * x.re + b * y.re, a * x.im + b * y.im};
  } else {
    return a * x + b * y;
  }
}

// Euclidean norm of a column in binary128.
template <class W> __float128 norm128(int m, const W *x) {
  __float128 s = 0;
  for (int i = 0; i < m; ++i) {
    if constexpr (osj::is_complex_v<W>) {
      const __float128 a = static_cast<__float128>(x[i].re), b = static_cast<__float128>(x[i].im);
      s += a * a + b * b;
    } else {
      s += static_cast<__float128>(x[i]) * static_cast<__float128>(x[i]);
    }
  }
  return sqrtq(s);
}

// A nearly parallel pair (one column 1.5 times the other plus a perturbation
// of relative size 2^-(3/4 digits)): the rotation leaves one of them tiny, so
// the fast-mode formula for its norm cancels.  Every fast transformation
// (xTRNSF kind 0, xTRNSP kind 0, xTRUTI kind 0 from the reset state with
// Q = N) then takes that norm afresh from the transformed column: positive,
// that column's norm to a few ulps, where the formula is nowhere near it.
// Both orders: the column at P shrinks, then the one at Q.
TYPED_TEST(Trnsf, CancellingUpdateTakesNormAfresh) {
  using W = TypeParam;
  using R = real_t<W>;
  const R tiny = osj::scal2(R(1), -(qzt::fp<R>::digits * 3 / 4));
  for (int routine = 0; routine < 3; ++routine) {
    for (bool p_shrinks : {true, false}) {
      SCOPED_TRACE(std::to_string(routine) + (p_shrinks ? " P" : " Q"));
      fx::Set<W> a(6, 3, 31 + routine);
      const int p = 1, q = 3;
      W *big = a.col(p_shrinks ? q : p), *small = a.col(p_shrinks ? p : q);
      for (int i = 0; i < a.m; ++i) big[i] = lin<W>(R(1.5), small[i], tiny, a.col(2)[i]);
      a.refresh_norms();
      fx::Set<W> b = a;
      W tol = fx::real_w<W>(R(0));
      int info = 0;
      if (routine == 0) {
        osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax, a.gs,
                      p, q, tol, a.ix.data(), a.work.data(), info);
      } else if (routine == 1) {
        osj::trnsp<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax, p, q,
                      tol, a.ix.data(), a.work.data(), info);
      } else {
        osj::truti<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax, a.gs,
                      p, q, tol, a.ix.data(), a.work.data(), a.work2.data(), info);
      }
      ASSERT_EQ(info, 2);
      const int k = p_shrinks ? p : q;  // the position of the tiny column
      const __float128 exact = norm128<W>(a.m, a.col(k));
      ASSERT_GT(exact, 0);
      ASSERT_LT(static_cast<double>(exact / norm128<W>(a.m, b.col(k))), 1e-3);
      EXPECT_TRUE(qt::same(a.sv[k - 1], osj::nrmf<W>(a.m, a.col(k))));
      EXPECT_NEAR(static_cast<double>(static_cast<__float128>(a.sv[k - 1]) / exact), 1.0,
                  8 * eps<R>());
      // The other norm, by formula, is still close to its column's.
      const int o = p + q - k;
      EXPECT_NEAR(static_cast<double>(static_cast<__float128>(a.sv[o - 1]) /
                                      norm128<W>(a.m, a.col(o))),
                  1.0, 40 * eps<R>());
      // The formula for the tiny norm, by hand, from the old norms: NaN,
      // zero or far off.
      qt::Op<R> op;
      int mode = 1;
      const R as =
          osj::pu::modulus(osj::sdp<W>(b.m, b.col(q), b.col(p), b.sv[q - 1], b.sv[p - 1], mode));
      const R t = osj::pu::re(tol);
      const R x = p_shrinks ? op.fma(t, op.mul(as, b.sv[q - 1]), b.sv[p - 1])
                            : op.fma(-t, op.mul(as, b.sv[p - 1]), b.sv[q - 1]);
      const R f = op.mul(op.sqrt(x), op.sqrt(p_shrinks ? b.sv[p - 1] : b.sv[q - 1]));
      EXPECT_FALSE(std::fabs(static_cast<double>(static_cast<__float128>(f) / exact) - 1.0) <
                   1e3 * eps<R>());
    }
  }
}

// Stored norms far below the columns' (many updates by formula of nearly
// dependent columns leave them so): both 2^-8 of the true ones, so that the
// scaled dot product S is 2^16 times the cosine, its Gram entry overflows and
// the 2x2 kernel refuses it.  Each pair transformation (xTRNSF, xTRNSP,
// xTRUTI from the reset state with Q = N), in every kind, then takes both
// norms afresh and goes on: bit for bit what it gives with those norms
// stored, and no IEEE flag left by the failed try.
TYPED_TEST(Trnsf, StaleNormsAreTakenAfresh) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int routine = 0; routine < 3; ++routine) {
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(::testing::Message() << "routine " << routine << " kind " << kind);
      fx::Set<W> b(7, 4, 41 + routine);
      const int p = 1, q = 4;
      for (int i = 0; i < b.m; ++i) b.col(q)[i] = lin<W>(R(0.5), b.col(p)[i], R(0.25), b.col(2)[i]);
      b.refresh_norms();
      fx::Set<W> a = b;
      a.sv[p - 1] = osj::scal2(a.sv[p - 1], -8);
      a.sv[q - 1] = osj::scal2(a.sv[q - 1], -8);
      {  // with the stored norms the pair fails
        int mode = (kind & 2) ? 0 : 1;
        const W s = osj::sdp<W>(a.m, a.col(q), a.col(p), a.sv[q - 1], a.sv[p - 1], mode);
        R a11 = 0, a22 = 0, c = 1;
        W a21{}, t{};
        int es = 0, w = 0;
        osj::gram<W>(a.sv[p - 1], a.sv[q - 1], s, a11, a22, a21, es);
        ASSERT_GT(es, osj::gram_bad_np);
        osj::ljt2<W>((kind & 1) != 0, a11, a22, a21, c, t, w);
        ASSERT_LT(w, 0);
      }
      W ta = fx::real_w<W>(R(1e-6f)), tb = ta;
      int ia = kind, ib = kind;
      R ua = 5, ub = 5;  // xTRNSP's unit: no diagnostic line
      auto call = [&](fx::Set<W> &x, W &tol, int &info, R &unit) {
        if (routine == 0)
          osj::trnsf<W>(x.m, x.n, x.g.data(), x.ldg, x.v.data(), x.ldv, x.sv.data(), x.gmax,
                        x.gs, p, q, tol, x.ix.data(), x.work.data(), info);
        else if (routine == 1)
          osj::trnsp<W>(x.m, x.n, x.g.data(), x.ldg, x.v.data(), x.ldv, x.sv.data(), unit, p, q,
                        tol, x.ix.data(), x.work.data(), info);
        else
          osj::truti<W>(x.m, x.n, x.g.data(), x.ldg, x.v.data(), x.ldv, x.sv.data(), x.gmax,
                        x.gs, p, q, tol, x.ix.data(), x.work.data(), x.work2.data(), info);
      };
      std::feclearexcept(FE_ALL_EXCEPT);
      call(a, ta, ia, ua);
      EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
      call(b, tb, ib, ub);
      ASSERT_EQ(ia, ib);
      EXPECT_TRUE(ia == 2 || ia == 3) << ia;
      EXPECT_TRUE(qt::same(ta, tb));
      EXPECT_TRUE(qt::same(ua, ub));
      EXPECT_TRUE(qt::same(a.gmax, b.gmax));
      EXPECT_EQ(a.gs, b.gs);
      for (std::size_t i = 0; i < a.g.size(); ++i) ASSERT_TRUE(qt::same(a.g[i], b.g[i])) << i;
      for (std::size_t i = 0; i < a.v.size(); ++i) ASSERT_TRUE(qt::same(a.v[i], b.v[i])) << i;
      for (std::size_t i = 0; i < a.work.size(); ++i) ASSERT_TRUE(qt::same(a.work[i], b.work[i]));
      for (int k = 0; k < a.n; ++k) EXPECT_TRUE(qt::same(a.sv[k], b.sv[k])) << k;
      for (int k = 0; k < a.n; ++k) EXPECT_TRUE(qt::same(a.work2[k], b.work2[k])) << k;
    }
  }
}

// A pivot row whose first pair (1, 2) fails with its stored norms (2^-10 of
// the columns') and, with them taken afresh, is negligible: the dot product
// of the pair (1, 3), formed ahead in the same pass with the stale norm at
// P, is formed again with the fresh one (with the stale one it would be
// 2^10 times too large, yet not fail, for the column at 3 is 2^-12 of the
// one at 1 and nearly parallel to it).  The row gives the separate calls'
// results bit for bit, for xTRNSF and xTRUTI.
TYPED_TEST(Trnsf, PivotRowRetryFormsLaterDotsAfresh) {
  using W = TypeParam;
  using R = real_t<W>;
  for (bool fused : {false, true}) {
    SCOPED_TRACE(fused ? "truti_row" : "trnsf_row");
    fx::Set<W> a(8, 4, 61);
    for (int i = 0; i < a.m; ++i) a.col(3)[i] = lin<W>(R(0x1p-12), a.col(1)[i], R(0x1p-16), a.col(4)[i]);
    a.refresh_norms();
    for (int k : {0, 1}) a.sv[k] = osj::scal2(a.sv[k], -10);
    fx::Set<W> b = a;
    const W tol0 = fx::real_w<W>(R(0.9f));
    std::int64_t ch = 0, nr = 0;
    R hm = 0;
    int ia = 0;
    if (fused)
      osj::truti_row<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax,
                        a.gs, 1, 2, 4, tol0, 0, 4, a.ix.data(), a.work.data(), a.work2.data(), ch,
                        nr, hm, ia);
    else
      osj::trnsf_row<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax,
                        a.gs, 1, 2, 4, tol0, 0, 4, a.ix.data(), a.work.data(), ch, nr, hm, ia);
    ASSERT_EQ(ia, 0);
    for (int q = 2; q <= 4; ++q) {
      W tol = tol0;
      int ib = 0;
      if (fused)
        osj::truti<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv, b.sv.data(), b.gmax, b.gs,
                      1, q, tol, b.ix.data(), b.work.data(), b.work2.data(), ib);
      else
        osj::trnsf<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv, b.sv.data(), b.gmax, b.gs,
                      1, q, tol, b.ix.data(), b.work.data(), ib);
      if (q == 2) {
        ASSERT_EQ(ib, 0);  // negligible, with the norms taken afresh
        EXPECT_TRUE(qt::same(b.sv[0], osj::nrmf<W>(b.m, b.col(1))));
        EXPECT_TRUE(qt::same(b.sv[1], osj::nrmf<W>(b.m, b.col(2))));
      }
      if (q == 3) {
        ASSERT_EQ(ib, 2);
      }
    }
    EXPECT_GE(nr, 1);
    for (std::size_t i = 0; i < a.g.size(); ++i) ASSERT_TRUE(qt::same(a.g[i], b.g[i])) << i;
    for (std::size_t i = 0; i < a.v.size(); ++i) ASSERT_TRUE(qt::same(a.v[i], b.v[i])) << i;
    for (std::size_t i = 0; i < a.work.size(); ++i) ASSERT_TRUE(qt::same(a.work[i], b.work[i]));
    for (int k = 0; k < a.n; ++k) EXPECT_TRUE(qt::same(a.sv[k], b.sv[k])) << k;
  }
}

TYPED_TEST(Trnsf, OrthogonalPairIsLeftAlone) {
  using W = TypeParam;
  using R = real_t<W>;
  fx::Set<W> a(4, 3, 5);
  for (auto &e : a.g) e = W{};
  a.col(1)[0] = fx::real_w<W>(R(2));
  a.col(2)[1] = fx::real_w<W>(R(3));
  a.col(3)[2] = fx::real_w<W>(R(1));
  a.refresh_norms();
  const fx::Set<W> b = a;
  W tol = fx::real_w<W>(R(1e-6f));
  int info = 0;
  osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, 1, 2, tol, a.ix.data(), a.work.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(qt::same(tol, W{}));
  EXPECT_TRUE(qt::same(a.wk(1, 2), fx::real_w<W>(R(1))));
  EXPECT_TRUE(qt::same(a.wk(2, 1), W{}));
  EXPECT_EQ(a.g.size(), b.g.size());
  for (std::size_t i = 0; i < a.g.size(); ++i) EXPECT_TRUE(qt::same(a.g[i], b.g[i]));
  EXPECT_EQ(a.sv, b.sv);
  // With TOL = 0 the pair goes to the kernel: the identity (status 1); the
  // binary128 complex kernel rejects the zero off-diagonal (-8).
  tol = W{};
  info = 2;
  osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, 1, 2, tol, a.ix.data(), a.work.data(), info);
  EXPECT_EQ(info, (std::is_same_v<W, cplx<crq::q128>> ? -8 : 1));
  for (std::size_t i = 0; i < a.g.size(); ++i) EXPECT_TRUE(qt::same(a.g[i], b.g[i]));
}

// A transformation that raises the largest magnitude without crossing the
// limit: status 2, GMAX the new largest part magnitude of G, GS and the
// scale of G unchanged.  Two equal columns (2, 1/2) rotate by 45 degrees.
TYPED_TEST(Trnsf, RaisedMaximumBelowTheLimit) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 2}) {
    fx::Set<W> a(2, 2, 3);
    for (int k : {1, 2}) {
      a.col(k)[0] = fx::real_w<W>(R(2));
      a.col(k)[1] = fx::real_w<W>(R(0.5));
    }
    a.refresh_norms();
    a.gmax = 2;
    W tol = fx::real_w<W>(R(1e-6f));
    int info = kind;
    osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                  a.gmax, a.gs, 1, 2, tol, a.ix.data(), a.work.data(), info);
    ASSERT_EQ(info, 2);
    EXPECT_EQ(a.gs, 0);
    R m = 0;
    for (int k : {1, 2})
      for (int i = 0; i < a.m; ++i) {
        const R x = fx::partmax(a.col(k)[i]);
        m = m > x ? m : x;
      }
    EXPECT_GT(m, R(2.8));  // 2 sqrt(2), unscaled
    EXPECT_TRUE(qt::same(a.gmax, m));
  }
}

TEST(Trnsf, ArgumentChecksSmallestCodeWins) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { int m, n, ldg, ldv; double gmax; int p, q; double tol; int kind, info; };
  const Case cases[] = {
      {4, 3, 5, 4, 1, 1, 2, 0.1, 4, -15},  {4, 3, 5, 4, 1, 1, 2, 0.1, -1, -15},
      {4, 3, 5, 4, 1, 1, 2, -0.1, 4, -12}, {4, 3, 5, 4, 1, 1, 4, -0.1, 4, -11},
      {4, 3, 5, 4, 1, 0, 4, 0.1, 0, -10},  {4, 3, 5, 4, 1, 4, 2, 0.1, 0, -10},
      {4, 3, 5, 4, -1, 1, 2, 0.1, 0, -8},  {4, 3, 5, 2, 1, 1, 2, 0.1, 0, -6},
      {4, 3, 3, 4, 1, 1, 2, 0.1, 0, -4},   {4, -3, 5, 4, 1, 1, 2, 0.1, 0, -2},
      {-4, -3, 0, 0, -1, 0, 0, -1, 9, -1},
  };
  for (const Case &c : cases) {
    std::vector<double> g(20, 1.0), v(16, 0.0), sv(4, 2.0), work(16, 5.0);
    int ix[4] = {1, 2, 3, 4}, gs = 0, info = c.kind;
    double gmax = c.gmax, tol = c.tol;
    DTRNSF(&c.m, &c.n, g.data(), &c.ldg, v.data(), &c.ldv, sv.data(), &gmax, &gs,
           &c.p, &c.q, &tol, ix, work.data(), &info);
    EXPECT_EQ(info, c.info) << c.p << " " << c.q << " " << c.kind;
    EXPECT_EQ(tol, c.tol);
    EXPECT_EQ(work[0], 5.0);
  }
  // A NaN tolerance passes the check and never makes a pair negligible.
  std::vector<double> g = {1, 0, 0, 0, 1, 0}, v = {1, 0, 0, 1}, sv = {1, 1}, work(6, 0.0);
  int ix[2] = {1, 2}, gs = 0, info = 0;
  const int m = 3, n = 2, p = 1, q = 2;
  double gmax = 1, tol = nan;
  DTRNSF(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &gs, &p, &q, &tol,
         ix, work.data(), &info);
  EXPECT_EQ(info, 1);
}

TYPED_TEST(Trnsf, FailuresAfterTheChecks) {
  using W = TypeParam;
  using R = real_t<W>;
  // A zero norm: -3, nothing changed.
  fx::Set<W> a(5, 3, 17);
  a.sv[0] = 0;
  W tol = fx::real_w<W>(R(1e-6f));
  int info = 0;
  osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, 1, 2, tol, a.ix.data(), a.work.data(), info);
  EXPECT_EQ(info, -3);
  // A NaN entry: the dot product is not finite, -14; the data, not the
  // stored norms, are at fault, and SV is left as it was.
  fx::Set<W> b(5, 3, 18);
  b.col(2)[3] = fx::real_w<W>(R(std::numeric_limits<double>::quiet_NaN()));
  const std::vector<R> sv0 = b.sv;
  info = 1;
  osj::trnsf<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv, b.sv.data(),
                b.gmax, b.gs, 1, 2, tol, b.ix.data(), b.work.data(), info);
  EXPECT_EQ(info, -14);
  for (int k = 0; k < b.n; ++k) EXPECT_TRUE(qt::same(b.sv[k], sv0[k]));
}

TYPED_TEST(Trnsf, HyperbolicClampAndRescale) {
  using W = TypeParam;
  using R = real_t<W>;
  using T = osj::rtraits<R>;
  // Two equal columns: 2|a21| = a11 + a22, so tanh is clamped to -0.8.
  fx::Set<W> a(3, 2, 23);
  for (int i = 0; i < a.m; ++i) a.col(2)[i] = a.col(1)[i];
  a.refresh_norms();
  W tol = fx::real_w<W>(R(1e-6f));
  int info = 1;
  osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, 1, 2, tol, a.ix.data(), a.work.data(), info);
  EXPECT_EQ(info, 3);
  EXPECT_TRUE(qt::same(osj::pu::re(tol), -T::bound()));
  if constexpr (osj::is_complex_v<W>) {
    EXPECT_GT(tol.im, R(0));  // the kernel's status
  }

  // Two equal columns near the limit of the scaling (M = 2: 2^(E-3); the
  // complex members measure parts in a rescale, with the limit 2^(E-4)): the
  // rotation by 45 degrees makes an entry sqrt(2) times larger; G, GMAX and
  // SV are halved and GS lowered by one (status 6).
  fx::Set<W> b(2, 2, 29);
  const int el = T::emax - (osj::is_complex_v<W> ? 4 : 3);  // e(LIMIT) - 1
  const R big = osj::scal2(R(0.75), el);  // 3/4 of the limit
  for (auto &e : b.g) e = W{};
  for (int k : {1, 2}) b.col(k)[0] = fx::real_w<W>(big);
  b.col(1)[1] = fx::real_w<W>(big / 4);
  b.refresh_norms();
  b.gmax = big;
  tol = fx::real_w<W>(R(1e-6f));  // the caller resets TOL before every call
  info = 0;
  osj::trnsf<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv, b.sv.data(),
                b.gmax, b.gs, 1, 2, tol, b.ix.data(), b.work.data(), info);
  EXPECT_EQ(info, 6);
  EXPECT_EQ(b.gs, -1);
  EXPECT_LT(b.gmax, osj::scal2(R(1), el));
  R m = 0;
  for (int k : {1, 2})
    for (int i = 0; i < b.m; ++i) {
      const R x = fx::partmax(b.col(k)[i]);
      m = m > x ? m : x;
    }
  EXPECT_TRUE(qt::same(m, b.gmax));
}

}  // namespace

namespace {

// A pivot row at once gives the results of the separate calls bit for bit:
// several sweeps over a matrix with an orthogonal column, a tiny one and two
// near-parallel huge ones, mixed and same-sign pairs, in both modes, with G
// rescaled on the way.
TYPED_TEST(Trnsf, PivotRowEqualsSeparateCalls) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 1, 2}) {
    for (int jpos : {0, 3, 7}) {
      fx::Set<W> a = fx::pivot_row_set<W>(300 + kind + jpos);
      fx::Set<W> b = a;
      const W tol0 = fx::real_w<W>(R(1e-7f));
      std::int64_t ca = 0, ra = 0, cb = 0, rb = 0;
      R ha = 0, hb = 0;
      for (int sweep = 0; sweep < 3; ++sweep) {
        for (int p = 1; p < a.n; ++p) {
          int ia = 0;
          osj::trnsf_row<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv,
                            a.sv.data(), a.gmax, a.gs, p, p + 1, a.n, tol0, kind,
                            jpos, a.ix.data(), a.work.data(), ca, ra, ha, ia);
          int fail = 0;
          for (int q = p + 1; q <= a.n && fail == 0; ++q) {
            W tol = tol0;
            const bool hyp = p <= jpos && jpos < q;
            int ib = kind + (hyp ? 1 : 0);
            osj::trnsf<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv,
                          b.sv.data(), b.gmax, b.gs, p, q, tol, b.ix.data(),
                          b.work.data(), ib);
            if (ib < 0 || ib > 7) {
              fail = ib;
              break;
            }
            if (ib >= 2) {
              ++cb;
              if (ib != 4 && ib != 5) ++rb;
            }
            if (hyp) {
              const R t = osj::fabs_(osj::pu::re(tol));
              hb = hb > t ? hb : t;
            }
          }
          for (std::size_t i = 0; i < a.g.size(); ++i) ASSERT_TRUE(qt::same(a.g[i], b.g[i]));
          for (std::size_t i = 0; i < a.v.size(); ++i) ASSERT_TRUE(qt::same(a.v[i], b.v[i]));
          for (std::size_t i = 0; i < a.work.size(); ++i)
            ASSERT_TRUE(qt::same(a.work[i], b.work[i]));
          for (int k = 0; k < a.n; ++k) ASSERT_TRUE(qt::same(a.sv[k], b.sv[k]));
          ASSERT_TRUE(qt::same(a.gmax, b.gmax));
          ASSERT_EQ(a.gs, b.gs);
          ASSERT_EQ(ia, fail);
          ASSERT_EQ(ia, 0) << "no pair of this matrix fails: kind " << kind << " jpos " << jpos << " sweep " << sweep << " p " << p;
        }
        if (kind == 0) {
          a.refresh_norms();
          b.refresh_norms();
        }
      }
      EXPECT_EQ(ca, cb);
      EXPECT_EQ(ra, rb);
      EXPECT_TRUE(qt::same(ha, hb));
      EXPECT_GT(ra, 0);
      // A rescale happened (kind 1 makes every pair hyperbolic, and those
      // rotations shrink the columns).
      if (kind != 1) {
        EXPECT_LT(a.gs, 0);
      }
    }
  }
}

}  // namespace

namespace {

// A pivot row stops at the first failing pair with its status; the pairs
// before it are done and counted.
TEST(TrnsfRow, StopsAtFailure) {
  fx::Set<double> a(6, 4, 9);
  std::int64_t ch = 0, nr = 0;
  double hm = 0;
  int info = 0;
  const double bad = -1, tol = 1e-12;
  osj::trnsf_row<double>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                         a.gmax, a.gs, 1, 2, 4, bad, 0, 0, a.ix.data(), a.work.data(),
                         ch, nr, hm, info);
  EXPECT_EQ(info, -12);
  EXPECT_EQ(ch, 0);
  // Q1 = N + 1: the pairs (1, 2..4) run, then -11.
  fx::Set<double> b = a;
  osj::trnsf_row<double>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                         a.gmax, a.gs, 1, 2, 5, tol, 0, 1, a.ix.data(), a.work.data(),
                         ch, nr, hm, info);
  EXPECT_EQ(info, -11);
  EXPECT_EQ(ch, 3);
  EXPECT_EQ(nr, 3);
  EXPECT_GT(hm, 0.0);  // pairs (1, q > JPOS = 1) are hyperbolic
  for (int q = 2; q <= 4; ++q) {
    double t = tol;
    int s = 1;
    osj::trnsf<double>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv, b.sv.data(),
                       b.gmax, b.gs, 1, q, t, b.ix.data(), b.work.data(), s);
    EXPECT_EQ(s, 2);
  }
  for (std::size_t i = 0; i < a.g.size(); ++i) EXPECT_TRUE(qt::same(a.g[i], b.g[i]));
}

}  // namespace

namespace {

// A rotation that overflows hands an infinite maximum to the rescale, which
// reports the non-finite failure instead of deriving an exponent from it:
// status -9, G not scaled, GS unchanged, GMAX the infinite maximum.
TEST(Trnsf, OverflowingRotationFailsTheRescale) {
  const double h = std::numeric_limits<double>::max();
  const int m = 2, n = 2, p = 1, q = 2;
  std::vector<double> g = {0.8 * h, 0, 0.8 * h, 0.1 * h}, v = {1, 0, 0, 1}, work(4, 0.0);
  std::vector<double> sv = {osj::nrmf<double>(2, &g[0]), osj::nrmf<double>(2, &g[2])};
  int ix[2] = {1, 2}, gs = 3, info = 0;
  double gmax = 0.8 * h, tol = 1e-15;
  DTRNSF(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &gs, &p, &q, &tol, ix,
         work.data(), &info);
  EXPECT_EQ(info, -9);
  EXPECT_EQ(gs, 3);
  EXPECT_EQ(gmax, std::numeric_limits<double>::infinity());
  // As rotated (t < 0 here: the column at Q takes the sum), not scaled.
  EXPECT_EQ(g[2], std::numeric_limits<double>::infinity());
  EXPECT_LT(g[0], 0.8 * h);
}

}  // namespace
