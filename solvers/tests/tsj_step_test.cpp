// One two-sided step (?TRANA) and its 2x2 wrappers (?LJAU2, ?LJAV2).
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "step.h"

namespace {

using osj::cplx;
using osj::real_t;
using osj::pu::make;

template <class W> class TsjStep : public ::testing::Test {};
TYPED_TEST_SUITE(TsjStep, qt::AllTypes);

// A small lower-triangular Hermitian working set: A (N x N, LDA = N + 1),
// V the identity.
template <class W> struct Pair {
  using R = real_t<W>;
  int n, lda, ldv;
  std::vector<W> a, v;
  R amax = 0;
  int s = 0;
  explicit Pair(int n_) : n(n_), lda(n_ + 1), ldv(n_), a(lda * n_), v(n_ * n_) {
    for (int j = 0; j < n; ++j) v[j + j * n] = make<W>(1, 0);
  }
  W &A(int i, int j) { return a[(i - 1) + (j - 1) * lda]; }
  int step(int p, int q, W &tol, int kind) {
    tsj::trana<W>(n, a.data(), lda, v.data(), ldv, amax, s, p, q, tol, kind);
    return kind;
  }
};

// The closed form of [[2, 1], [1, 2]]: eigenvalues 3 and 1 by a rotation of
// 45 degrees (sine 1/sqrt(2) with the sign of A(P,P) - A(Q,Q), here +); the
// hyperbolic pair [[2, 1], [1, 2]] has tanh -(2 - sqrt 3) and the diagonal
// sqrt 3, sqrt 3.  In the tangent form TOL returns the tangent.
TYPED_TEST(TsjStep, TwoByTwoClosedForms) {
  using W = TypeParam;
  using R = real_t<W>;
  const double s3 = 1.7320508075688772935;
  struct Case {
    int kind;
    double d1, d2, t;
  };
  for (const Case c : {Case{0, 3, 1, 0.70710678118654752440}, Case{1, 3, 1, 1.0},
                       Case{2, s3, s3, -(2 - s3) / std::sqrt(1 - (2 - s3) * (2 - s3))},
                       Case{3, s3, s3, -(2 - s3)}}) {
    Pair<W> m(2);
    m.A(1, 1) = make<W>(2, 0);
    m.A(2, 2) = make<W>(2, 0);
    m.A(2, 1) = make<W>(1, 0);
    m.amax = 2;
    W tol = make<W>(R(1e-3), 0);
    EXPECT_EQ(m.step(1, 2, tol, c.kind), 2);
    const double eps = std::is_same_v<R, float> ? 1e-6 : 1e-15;
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(1, 1))), c.d1, eps * 4);
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(2, 2))), c.d2, eps * 4);
    EXPECT_TRUE(qt::same(m.A(2, 1), make<W>(0, 0)));
    EXPECT_NEAR(static_cast<double>(osj::pu::re(tol)), c.t, eps * 4) << c.kind;
  }
}

// Skipped below the threshold (TOL and everything else as before, also the
// diagonal's imaginary parts); the identity (A(Q,P) = 0 with a zero
// threshold) leaves A(Q,P) but makes the diagonal real; a non-finite pivot
// entry gives -4 with only TOL cleared.
TYPED_TEST(TsjStep, SkipIdentityAndFailure) {
  using W = TypeParam;
  using R = real_t<W>;
  const R nan = static_cast<R>(std::numeric_limits<double>::quiet_NaN());
  {
    Pair<W> m(3);
    m.A(1, 1) = make<W>(4, R(0.5));
    m.A(3, 3) = make<W>(1, R(0.25));
    m.A(3, 1) = make<W>(R(1e-3), 0);
    m.amax = 4;
    const auto a0 = m.a;
    W tol = make<W>(R(1e-3), 0);  // threshold 2e-3
    EXPECT_EQ(m.step(1, 3, tol, 0), 0);
    EXPECT_TRUE(qt::same(tol, make<W>(0, 0)));
    for (std::size_t k = 0; k < a0.size(); ++k) EXPECT_TRUE(qt::same(m.a[k], a0[k]));
  }
  for (int kind : {0, 1, 2, 3}) {
    Pair<W> m(3);
    m.A(1, 1) = make<W>(0, R(0.5));
    m.A(3, 3) = make<W>(1, R(0.25));
    m.amax = 1;
    W tol = make<W>(R(0.5), 0);
    EXPECT_EQ(m.step(1, 3, tol, kind), 0);
    EXPECT_TRUE(qt::same(m.A(1, 1), make<W>(0, 0)));
    EXPECT_TRUE(qt::same(m.A(3, 3), make<W>(1, 0)));
  }
  for (int kind : {0, 3}) {
    Pair<W> m(3);
    m.A(1, 1) = make<W>(1, 0);
    m.A(3, 3) = make<W>(nan, 0);
    m.A(3, 1) = make<W>(1, 0);
    m.amax = 1;
    const auto a0 = m.a;
    W tol = make<W>(0, 0);
    EXPECT_EQ(m.step(1, 3, tol, kind), -4);
    EXPECT_TRUE(qt::same(tol, make<W>(0, 0)));
    for (std::size_t k = 0; k < a0.size(); ++k) EXPECT_TRUE(qt::same(m.a[k], a0[k]));
    EXPECT_TRUE(qt::same(m.v[0], make<W>(1, 0)));
  }
}

// 0.8 rounded to nearest in the real type R, by the compiler.
template <class R> R eight_tenths() {
  if constexpr (std::is_same_v<R, float>) return 0.8f;
  else if constexpr (std::is_same_v<R, double>) return 0.8;
  else return 0.8Q;
}

// A clamped hyperbolic pair (2|A(Q,P)| >= A(P,P) + A(Q,Q)) is applied with
// |tanh| = 0.8: result 2, A(Q,P) left nonzero, the diagonal th |a21| + a_ii.
// The bound is 0.8 rounded to nearest in the working type, so the diagonal
// is exactly 1 - 0.8 and the tangent form returns 0.8 itself.
TYPED_TEST(TsjStep, ClampedHyperbolicPair) {
  using W = TypeParam;
  using R = real_t<W>;
  const R b = eight_tenths<R>();
  for (int kind : {2, 3}) {
    Pair<W> m(2);
    m.A(1, 1) = make<W>(1, 0);
    m.A(2, 2) = make<W>(1, 0);
    m.A(2, 1) = make<W>(-1, 0);
    m.amax = 1;
    W tol = make<W>(0, 0);
    EXPECT_EQ(m.step(1, 2, tol, kind), 2);
    EXPECT_FALSE(qt::same(m.A(2, 1), make<W>(0, 0)));
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(1, 1))), 1 - 0.8, 1e-6);
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(2, 2))), 1 - 0.8, 1e-6);
    EXPECT_NEAR(static_cast<double>(osj::fabs_(osj::pu::re(tol))), kind == 3 ? 0.8 : 0.8 / 0.6, 1e-6);
    EXPECT_TRUE(qt::same(osj::pu::re(m.A(1, 1)), R(1) - b)) << kind;
    EXPECT_TRUE(qt::same(osj::pu::re(m.A(2, 2)), R(1) - b)) << kind;
    if (kind == 3) EXPECT_TRUE(qt::same(osj::pu::re(tol), b));
  }
}

// A step that raises AMAX past the bound of ?SCALA (2^1019 for N = 3)
// returns 3 and lowers S; one that stays below it returns 2.  The clamped
// hyperbolic pair (1, 2) makes row 3 (b, -b) into (3b, -3b).
TEST(TsjStep, RescaleAfterGrowth) {
  for (bool past : {false, true}) {
    Pair<double> m(3);
    const double b = std::ldexp(1.0, past ? 1018 : 1017);
    m.A(1, 1) = b;
    m.A(2, 2) = -b;
    m.A(2, 1) = b;
    m.A(3, 1) = b;
    m.A(3, 2) = -b;
    m.A(3, 3) = 1;
    m.amax = b;
    double tol = 0;
    EXPECT_EQ(m.step(1, 2, tol, 2), past ? 3 : 2);
    EXPECT_EQ(m.s, past ? -1 : 0);
    EXPECT_EQ(m.amax, past ? 0.75 * std::ldexp(1.0, 1019) : 3 * b);
  }
}

// The argument checks: the smallest failing position is reported; nothing
// changes.
TEST(TsjStep, ArgumentChecks) {
  struct Case {
    int n, lda, ldv;
    double amax;
    int p, q;
    double tol;
    int kind, want;
  };
  for (const Case c : {Case{2, 2, 2, 1, 1, 2, 0, 4, -11}, Case{2, 2, 2, 1, 1, 2, 0, -1, -11},
                       Case{2, 2, 2, 1, 1, 2, -1, 0, -10}, Case{2, 2, 2, 1, 1, 3, 0, 0, -9},
                       Case{2, 2, 2, 1, 0, 2, -1, 9, -8}, Case{0, 2, 2, 1, 1, 2, 0, 0, -8},
                       Case{2, 2, 2, -1, 1, 2, 0, 0, -6}, Case{2, 2, 1, -1, 1, 2, 0, 0, -5},
                       Case{2, 1, 1, -1, 1, 2, 0, 0, -3}, Case{-1, 1, 1, -1, 0, 0, -1, 7, -1}}) {
    double a[4] = {1, 1, 0, 1}, v[4] = {1, 0, 0, 1};
    double amax = c.amax, tol = c.tol;
    int s = 0, info = c.kind;
    tsj::trana<double>(c.n, a, c.lda, v, c.ldv, amax, s, c.p, c.q, tol, info);
    EXPECT_EQ(info, c.want);
    EXPECT_EQ(a[1], 1.0);
    EXPECT_EQ(tol, c.tol);
  }
}

}  // namespace
