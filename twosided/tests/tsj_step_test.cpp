// One two-sided step (?TRANA) and its 2x2 wrappers (?LJAU2, ?LJAV2).
#include <gtest/gtest.h>

#include <algorithm>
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
// |tanh| = 0.8 (0.8 rounded to nearest in the working type; the tangent form
// returns it in TOL) and returns 2.  The block is then not diagonalised: for
// [[1, -1], [-1, 1]] the transformed block is [[1, -1], [-1, 1]] / 9.
TYPED_TEST(TsjStep, ClampedHyperbolicPair) {
  using W = TypeParam;
  using R = real_t<W>;
  const R b = eight_tenths<R>();
  const double eps = std::is_same_v<R, float> ? 1e-6 : 1e-15;
  for (int kind : {2, 3}) {
    Pair<W> m(2);
    m.A(1, 1) = make<W>(1, 0);
    m.A(2, 2) = make<W>(1, 0);
    m.A(2, 1) = make<W>(-1, 0);
    m.amax = 1;
    W tol = make<W>(0, 0);
    EXPECT_EQ(m.step(1, 2, tol, kind), 2);
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(1, 1))), 1 / 9.0, eps);
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(2, 2))), 1 / 9.0, eps);
    EXPECT_NEAR(static_cast<double>(osj::pu::re(m.A(2, 1))), -1 / 9.0, eps);
    EXPECT_NEAR(static_cast<double>(osj::fabs_(osj::pu::re(tol))), kind == 3 ? 0.8 : 0.8 / 0.6, eps);
    if (kind == 3) {
      EXPECT_TRUE(qt::same(osj::pu::re(tol), b));
    }
  }
}

// Positive definite 2x2 blocks on which the hyperbolic tangent is clamped
// (2|a21| / (a11 + a22) above 0.9757): (a11, a22, |a21|, sign of a21).  The
// second is nearly singular: its transformed diagonal is about 1e-3, a
// thousandth of the terms it is formed from.
struct ClampBlock {
  double a11, a22, r, sign;
};
const ClampBlock kClampBlocks[] = {
    {1, 1, 0.999, -1}, {0.65, 1, 0.806, 1}, {1.2, 1, 1.09, -1}, {0x1p100, 0x1.4p100, 0x1.1cp100, 1}};

// The pivot block's off-diagonal entry: r times the sign (complex: times
// the phase (0.6, -0.8) times the sign).
template <class W> W clamp_a21(const ClampBlock &c) {
  using R = real_t<W>;
  if constexpr (osj::is_complex_v<W>) return make<W>(R(c.sign * c.r * 0.6), R(-c.sign * c.r * 0.8));
  else return R(c.sign * c.r);
}

template <class W> qt::Hi hi(const W &x) {
  if constexpr (osj::is_complex_v<W>) return qt::Hi(x.re, x.im);
  else return qt::Hi(x, W(0));
}

// H^H [[a11, conj(a21)], [a21, a22]] H at 600 bits for the Hermitian
// H = [[c, conj(s)], [s, c]].
template <class W>
qt::Hi2 congruent(real_t<W> a11, real_t<W> a22, const W &a21, const qt::Hi &c, const qt::Hi &s) {
  using R = real_t<W>;
  qt::Hi2 a, h;
  a.m[0][0] = hi<R>(a11);
  a.m[1][1] = hi<R>(a22);
  a.m[1][0] = hi<W>(a21);
  a.m[0][1] = a.m[1][0].conj();
  h.m[0][0] = h.m[1][1] = c;
  h.m[1][0] = s;
  h.m[0][1] = s.conj();
  return h.h() * a * h;
}

// After a clamped step ?LJAV2 gives the diagonal of H^H A H for the H that
// its CH and SH define (cosine-sine form: [[CH, conj(SH)], [SH, CH]];
// cosine-tangent form: CH [[1, conj(SH)], [SH, 1]]), rounded once: within
// one unit of the last place, also where the terms cancel to a thousandth.
TYPED_TEST(TsjStep, ClampedDiagonalIsTheTransformedBlocks) {
  using W = TypeParam;
  using R = real_t<W>;
  for (const ClampBlock &c : kClampBlocks)
    for (int form : {0, 1}) {
      const R a11 = R(c.a11), a22 = R(c.a22);
      const W a21 = clamp_a21<W>(c);
      R d11 = a11, d22 = a22, ch = eight_tenths<R>();
      W sh{};
      int info = form;
      tsj::ljav2<W>(d11, d22, a21, ch, sh, info);
      ASSERT_EQ(info, form | 2) << c.a11 << " " << form;
      qt::Hi k = hi<R>(ch), s = hi<W>(sh), one = hi<R>(R(1));
      const qt::Hi2 b = form ? congruent<W>(a11, a22, a21, one, s) : congruent<W>(a11, a22, a21, k, s);
      const qt::Hi k2 = form ? k * k : one;
      for (int i = 0; i < 2; ++i) {
        const qt::Hi d = k2 * b.m[i][i];
        qt::Mp ref(qt::Hi::PREC);
        mpfr_set(ref.v, d.re, MPFR_RNDN);
        EXPECT_LE(qt::ulps(i ? d22 : d11, ref), 1.0) << c.a11 << " form " << form << " entry " << i;
      }
    }
}

// One clamped step of ?TRANA on a positive definite 2x2 block: the block
// after the step is H^H A H to rounding, H the J-unitary transformation that
// TOL describes (its hyperbolic cosine from TOL at 600 bits): every entry
// within 64 units of rounding of the largest entry of A.
TYPED_TEST(TsjStep, ClampedStepIsACongruence) {
  using W = TypeParam;
  using R = real_t<W>;
  const double u = std::ldexp(1.0, -qt::Fmt<R>::P);
  for (const ClampBlock &c : kClampBlocks)
    for (int kind : {2, 3}) {
      Pair<W> m(2);
      const R a11 = R(c.a11), a22 = R(c.a22);
      const W a21 = clamp_a21<W>(c);
      m.A(1, 1) = make<W>(a11, 0);
      m.A(2, 2) = make<W>(a22, 0);
      m.A(2, 1) = a21;
      m.amax = std::max(a11, a22);
      W tol = make<W>(0, 0);
      ASSERT_EQ(m.step(1, 2, tol, kind), 2);
      // c = sqrt(1 + |S|^2) from the sine S, or 1 / sqrt(1 - |T|^2) from
      // the tangent T with S = c T.
      const qt::Hi t = hi<W>(tol), t2 = t * t.conj();
      qt::Hi ch;
      if (kind == 2) {
        mpfr_add_ui(ch.re, t2.re, 1, MPFR_RNDN);
        mpfr_sqrt(ch.re, ch.re, MPFR_RNDN);
      } else {
        mpfr_ui_sub(ch.re, 1, t2.re, MPFR_RNDN);
        mpfr_rec_sqrt(ch.re, ch.re, MPFR_RNDN);
      }
      const qt::Hi s = kind == 2 ? t : ch * t;
      const qt::Hi2 b = congruent<W>(a11, a22, a21, ch, s);
      const double scale = std::max({c.a11, c.a22, c.r});
      const qt::Hi got[3] = {hi<W>(m.A(1, 1)), hi<W>(m.A(2, 2)), hi<W>(m.A(2, 1))};
      const qt::Hi *want[3] = {&b.m[0][0], &b.m[1][1], &b.m[1][0]};
      for (int e = 0; e < 3; ++e)
        EXPECT_LE((got[e] - *want[e]).absd(), 64 * u * scale) << c.a11 << " kind " << kind << " entry " << e;
    }
}

// A step that raises AMAX past the bound of ?SCALA (2^1019 for N = 3)
// returns 3 and lowers S; one that stays below it returns 2.  The clamped
// hyperbolic pair (1, 2) makes row 3 (b, -b) into (3b, -3b) and the pivot
// block [[b, b], [b, -b]] into [[-31, 41], [41, -49]] b / 9, whose entries
// AMAX then covers too: AMAX is the largest magnitude of the lower triangle.
TEST(TsjStep, RescaleAfterGrowth) {
  for (bool past : {false, true}) {
    Pair<double> m(3);
    const double b = std::ldexp(1.0, past ? 1018 : 1016);
    m.A(1, 1) = b;
    m.A(2, 2) = -b;
    m.A(2, 1) = b;
    m.A(3, 1) = b;
    m.A(3, 2) = -b;
    m.A(3, 3) = 1;
    m.amax = b;
    double tol = 0;
    EXPECT_EQ(m.step(1, 2, tol, 2), past ? 3 : 2);
    EXPECT_EQ(m.s, past ? -2 : 0);
    const double scale = std::ldexp(1.0, m.s);
    EXPECT_NEAR(m.A(1, 1), -31 * b * scale / 9, 1e-15 * b * scale);
    EXPECT_NEAR(m.A(2, 2), -49 * b * scale / 9, 1e-15 * b * scale);
    EXPECT_NEAR(m.A(2, 1), 41 * b * scale / 9, 1e-15 * b * scale);
    EXPECT_NEAR(m.A(3, 1), 3 * b * scale, 1e-15 * b * scale);
    double mx = 0;
    for (int j = 1; j <= 3; ++j)
      for (int i = j; i <= 3; ++i) mx = std::max(mx, std::fabs(m.A(i, j)));
    EXPECT_EQ(m.amax, mx);
    EXPECT_LE(m.amax, std::ldexp(1.0, 1019));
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
