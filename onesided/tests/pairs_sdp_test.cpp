// Scaled dot product and 2x2 Gram entries, every precision.
#include <gtest/gtest.h>

#include "gram.h"
#include "nrmf.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "sdp.h"

namespace {

using osj::cplx;
using osj::real_t;

// The fixture holds no state; it only lets each test below run once per solver type. The Gram
// ratio test at the end joins this suite for the same reason.
template <class W> class Sdp : public ::testing::Test {};
TYPED_TEST_SUITE(Sdp, qt::SolverTypesOf<cplx>);

// The definition evaluated one MPFR operation at a time.
template <class W>
W sdp_ref(int m, const W *x, const W *y, real_t<W> nx, real_t<W> ny, bool recip) {
  using R = real_t<W>;
  qt::Op<R> op;
  // Each reciprocal is rounded here, so v * r is rounded twice where v / n is rounded once. The
  // two modes can differ in the last bits, which is why the reference has to know the mode.
  const R rx = op.div(R(1), nx), ry = op.div(R(1), ny);
  auto unit = [&](R v, R n, R r) { return recip ? op.mul(v, r) : op.div(v, n); };
  W s{};
  for (int i = 0; i < m; ++i) {
    if constexpr (osj::is_complex_v<W>) {
      const R xr = unit(x[i].re, nx, rx), xi = unit(x[i].im, nx, rx);
      const R yr = unit(y[i].re, ny, ry), yi = unit(y[i].im, ny, ry);
      // The sum is conj(x) * y: x = i and y = 1 give -i. The imaginary part of x enters the inner
      // fma and the real part the outer one; another order would round differently and break the
      // exact comparison.
      s.re = op.fma(xr, yr, op.fma(xi, yi, s.re));
      s.im = op.fma(xr, yi, op.fma(-xi, yr, s.im));
    } else {
      s = op.fma(unit(x[i], nx, rx), unit(y[i], ny, ry), s);
    }
  }
  return s;
}

TYPED_TEST(Sdp, MatchesStepwiseReferenceBothModes) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(20261217);
  for (int m : {1, 2, 3, 7, 64, 301}) {
    std::vector<W> x(m), y(m);
    for (int i = 0; i < m; ++i) {
      x[i] = qt::random_in<W>(rng, -30, 30);
      y[i] = qt::random_in<W>(rng, -30, 30);
    }
    // The norms are drawn independently of the columns, since the test checks the arithmetic and
    // not a cosine. The absolute value is needed because a negative norm is refused.
    const R anx = osj::fabs_(qt::random_in<R>(rng, 20, 40));
    const R any = osj::fabs_(qt::random_in<R>(rng, -40, -20));
    // Mode 0 divides by the norms; 1 and 5 both multiply by reciprocals, as only the sign of the
    // mode counts. A successful call hands INFO back unchanged.
    for (int mode : {0, 1, 5}) {
      int info = mode;
      const W s = osj::sdp<W>(m, x.data(), y.data(), anx, any, info);
      EXPECT_EQ(info, mode);
      EXPECT_TRUE(qt::same(s, sdp_ref<W>(m, x.data(), y.data(), anx, any, mode > 0)))
          << "m=" << m << " mode=" << mode;
    }
  }
}

TYPED_TEST(Sdp, SeveralAtOnceEqualSingleCalls) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(7);
  const int m = 37;
  std::vector<W> x(m), y(4 * m);
  for (auto &e : x) e = qt::random_in<W>(rng, -5, 5);
  for (auto &e : y) e = qt::random_in<W>(rng, -5, 5);
  // 1/3 and 1/7 are inexact in binary, so a column computed in the wrong mode can show up in the
  // bits.
  const R nx = 3, ny[4] = {R(0.5), R(7), R(1) / R(3), R(1e3)};
  const W *ys[4] = {&y[0], &y[m], &y[2 * m], &y[3 * m]};
  for (int mode : {0, 1}) {
    for (int k = 1; k <= 4; ++k) {
      W val[4];
      int info = mode;
      osj::sdp_multi<W>(k, m, x.data(), ys, nx, ny, val, info);
      EXPECT_EQ(info, mode);
      for (int j = 0; j < k; ++j) {
        int i1 = mode;
        EXPECT_TRUE(qt::same(val[j], osj::sdp<W>(m, x.data(), ys[j], nx, ny[j], i1)));
      }
    }
  }
}

// Distinct pairs at once, in both modes, K = 1..8, lengths with and without
// a tail of rows.
TYPED_TEST(Sdp, DistinctPairsAtOnceEqualSingleCalls) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(8);
  for (int m : {0, 3, 8, 13}) {
    // The extra element keeps the vectors nonempty for m = 0, where the addresses taken below all
    // refer to element 0.
    std::vector<W> x(8 * m + 1), y(8 * m + 1);
    for (auto &e : x) e = qt::random_in<W>(rng, -9, 9);
    for (auto &e : y) e = qt::random_in<W>(rng, -9, 9);
    const W *xs[8], *ys[8];
    R nx[8], ny[8];
    for (int j = 0; j < 8; ++j) {
      xs[j] = &x[j * m];
      // The y columns run backwards against the x columns, so the routine must follow the pointers
      // it is given and cannot assume one common stride.
      ys[j] = &y[(7 - j) * m];
      nx[j] = osj::fabs_(qt::random_in<R>(rng, -3, 3));
      ny[j] = osj::fabs_(qt::random_in<R>(rng, -3, 3));
    }
    for (int mode : {0, 1}) {
      for (int k = 1; k <= 8; ++k) {
        W val[8];
        int info = mode;
        osj::sdp_many<W>(k, m, xs, ys, nx, ny, val, info);
        EXPECT_EQ(info, mode);
        for (int j = 0; j < k; ++j) {
          int i1 = mode;
          EXPECT_TRUE(qt::same(val[j], osj::sdp<W>(m, xs[j], ys[j], nx[j], ny[j], i1)))
              << "m=" << m << " k=" << k << " j=" << j;
        }
      }
    }
    int info = 0;
    // One zero norm in the third of four pairs fails the whole call with the code of a bad NX,
    // also for m = 0.
    nx[2] = 0;
    W val[8];
    osj::sdp_many<W>(4, m, xs, ys, nx, ny, val, info);
    EXPECT_EQ(info, -4);
  }
}

TYPED_TEST(Sdp, EmptyAndArgumentErrors) {
  using W = TypeParam;
  using R = real_t<W>;
  const R nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { int m; R nx, ny; int in, out; };
  // A bad M is reported before a bad norm, and NX (-4) before NY (-5): M = -1 with two zero norms
  // gives -1. A negative INFO on entry comes back as it was.
  const Case cases[] = {
      {0, 1, 1, 0, 0},      {0, 1, 1, 3, 3},     {3, 0, 1, 0, -4},
      {3, 1, 0, 1, -5},     {3, 0, nan, 0, -4},  {3, -1, 2, 0, -4},
      {3, 1, nan, 0, -5},   {-1, 0, 0, 0, -1},   {-1, 1, 1, 1, -1},
      {3, 1, 1, -2, -2},
  };
  W x[3] = {}, y[3] = {};
  for (const Case &c : cases) {
    int info = c.in;
    const W s = osj::sdp<W>(c.m, x, y, c.nx, c.ny, info);
    EXPECT_EQ(info, c.out) << c.m << " " << c.in;
    if (c.out >= 0) {
      EXPECT_TRUE(qt::same(s, W{})) << "empty sum is +0";
    }
  }
}

TEST(Sdp, ColumnWithItselfIsNearOne) {
  const double x[5] = {1, -2, 3, 0.25, 1e-3};
  const double n = osj::nrmf<double>(5, x);
  for (int mode : {0, 1}) {
    int info = mode;
    const int m = 5;
    const double s = DSDP(&m, x, x, &n, &n, &info);
    EXPECT_EQ(info, mode);
    // The tolerance allows one ulp above 1 (2.2e-16) or three of the half-size steps below it
    // (3.3e-16), room for the rounding of the norm and of the sum.
    EXPECT_NEAR(s, 1.0, 4e-16);
  }
}

// ----------------------------------------------------------------- gram

TEST(Gram, WorkedExamples) {
  double a11 = -7, a22 = -7, a21 = -7;
  int info = 99;
  const double one = 1, half = 0.5;
  DGRAM(&one, &one, &half, &a11, &a22, &a21, &info);
  // Both ratios are 1, so s = 1023 lifts them to 2^1023, and 0.5 becomes 2^1022.
  EXPECT_EQ(info, 1023);
  EXPECT_EQ(a11, 0x1p1023);
  EXPECT_EQ(a22, 0x1p1023);
  EXPECT_EQ(a21, 0x1p1022);

  const double np = 0x1p600, nq = 0x1p-600, d = 0.375;
  DGRAM(&np, &nq, &d, &a11, &a22, &a21, &info);
  // NP/NQ = 2^1200 is out of range by itself, and s = 1023 - 1200 = -177 brings it to 2^1023.
  // NQ/NP becomes 2^-1377, below the smallest subnormal 2^-1074, hence zero.
  EXPECT_EQ(info, -177);
  EXPECT_EQ(a11, 0x1p1023);
  EXPECT_EQ(a22, 0.0);
  EXPECT_EQ(a21, 0.375 * 0x1p-177);
}

TEST(Gram, FailuresLeaveOutputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double np, nq; int info; };
  // The smallest int marks a bad NQ and the next one a bad NP; with both bad, NQ wins, as (NaN, 0)
  // shows. It is written as a difference because 2147483648 does not fit an int.
  const Case cases[] = {{1, nan, -2147483647 - 1}, {0, 1, -2147483647},
                        {nan, 0, -2147483647 - 1}, {-1, 2, -2147483647},
                        {inf, 1, -2147483647},    {1, inf, -2147483647 - 1}};
  for (const Case &c : cases) {
    double a11 = 5, a22 = 6, a21 = 7, d = 0.5;
    int info = 0;
    DGRAM(&c.np, &c.nq, &d, &a11, &a22, &a21, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(a11, 5);
    EXPECT_EQ(a22, 6);
    EXPECT_EQ(a21, 7);
  }
  double a11 = 5, a22 = 6, a21r = 7, a21i = 8, np = 1, nq = 0;
  cplx<double> d{1, 1};
  int info = 0;
  ZGRAM(&np, &nq, &d, &a11, &a22, &a21r, &a21i, &info);
  EXPECT_EQ(info, -2147483647 - 1);
  EXPECT_EQ(a21r, 7);
  EXPECT_EQ(a21i, 8);
}

// A11 = fl(NP/NQ)*2^s and A22 = fl(NQ/NP)*2^s, the larger in the top binade.
TYPED_TEST(Sdp, GramAgainstRoundedRatios) {
  using W = TypeParam;
  using R = real_t<W>;
  using T = osj::rtraits<R>;
  std::mt19937_64 rng(99);
  // Beside random norms, two ratios far beyond the range of the type: the
  // larger entry in the top binade, the smaller one subnormal (rounded once
  // more by the final scaling), for either order of the norms.
  const int half = (T::emax - T::emin + 19) / 4;
  // In binary64 half is 516: the ratio 1.5 * 2^1032 needs s = -9, and the inverse ratio ends near
  // 1.33 * 2^-1042, subnormal but not zero.
  const R wide = osj::scal2(R(0.75), half), narrow = osj::scal2(R(0.5), -half);
  for (int k = 0; k < 202; ++k) {
    const int span = T::emax / 4;
    R np = osj::fabs_(qt::random_in<R>(rng, -span, span));
    R nq = osj::fabs_(qt::random_in<R>(rng, -span, span));
    if (k >= 200) {
      np = k == 200 ? wide : narrow;
      nq = k == 200 ? narrow : wide;
    }
    const W d = qt::random_in<W>(rng, -3, 1);
    R a11, a22;
    W a21;
    int s = 0;
    osj::gram<W>(np, nq, d, a11, a22, a21, s);
    // Values up to this one are failure codes, not exponents.
    ASSERT_GT(s, -2147483647);
    // The ratios as MPFR forms them (unbounded exponent), scaled by 2^s.
    mpfr_t a, b, r;
    mpfr_inits2(qt::Fmt<R>::P, a, b, r, (mpfr_ptr)nullptr);
    qt::set(a, np);
    qt::set(b, nq);
    // The quotient is rounded to the precision of the type, the scaling by 2^s is exact, and the
    // conversion back rounds again only if the result is subnormal. More precision here would lose
    // that first rounding and could give other last bits.
    mpfr_div(r, a, b, MPFR_RNDN);
    mpfr_mul_2si(r, r, s, MPFR_RNDN);
    const R e11 = qt::get<R>(r);
    mpfr_div(r, b, a, MPFR_RNDN);
    mpfr_mul_2si(r, r, s, MPFR_RNDN);
    const R e22 = qt::get<R>(r);
    mpfr_clears(a, b, r, (mpfr_ptr)nullptr);
    const R big = a11 > a22 ? a11 : a22;
    EXPECT_GE(big, osj::scal2(R(1), T::emax - 1));
    EXPECT_TRUE(qt::same(a11, e11)) << k;
    EXPECT_TRUE(qt::same(a22, e22)) << k;
    if (k >= 200) {
      // The smaller entry is subnormal and nonzero.
      const R small = a11 < a22 ? a11 : a22;
      EXPECT_GT(small, R(0));
      EXPECT_LT(small, osj::scal2(R(1), T::emin - 1));
    }
    if constexpr (osj::is_complex_v<W>) {
      // A21 carries the same factor 2^s as the diagonal, so the 2x2 matrix is scaled as a whole
      // and its rotation stays the same.
      EXPECT_TRUE(qt::same(a21.re, osj::scal2(d.re, s)));
      EXPECT_TRUE(qt::same(a21.im, osj::scal2(d.im, s)));
    } else {
      EXPECT_TRUE(qt::same(a21, osj::scal2(d, s)));
    }
  }
}

}  // namespace
