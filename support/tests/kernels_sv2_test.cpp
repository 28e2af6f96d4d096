// Tests of the general 2x2 SVD kernels qzt_sljsv2, qzt_dljsv2, qzt_cljsv2,
// qzt_zljsv2.  The singular values are compared with an MPFR evaluation of
// sigma1^2 + sigma2^2 = ||G||_F^2, sigma1*sigma2 = |det G| at a precision
// that holds every square exactly; orthogonality and the residual are
// measured in high-precision MPFR.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "qzt/testing/oracle.h"
#include "qzt_kernels.h"

using namespace qt;

namespace {

template <class T> struct Svd {
  int knd;
  int es[3];
  T g[8];  // inputs: 4 (real) or 8 (complex) parts, column-major
  T u[8], v[8];
  T s1, s2;
};

constexpr double kSentinel = 777.0;

template <class T> Svd<T> run(bool cplx, const T *g, int es0 = 0) {
  Svd<T> r;
  std::memcpy(r.g, g, sizeof(T) * (cplx ? 8 : 4));
  for (int i = 0; i < 8; ++i) r.u[i] = r.v[i] = T(kSentinel);
  r.s1 = r.s2 = T(kSentinel);
  r.es[0] = es0;
  r.es[1] = r.es[2] = -12345;
  T *u = r.u, *v = r.v;
  if (!cplx) {
    if constexpr (std::is_same_v<T, float>)
      r.knd = qzt_sljsv2(&g[0], &g[1], &g[2], &g[3], &u[0], &u[1], &u[2], &u[3], &v[0], &v[1],
                         &v[2], &v[3], &r.s1, &r.s2, r.es);
    else
      r.knd = qzt_dljsv2(&g[0], &g[1], &g[2], &g[3], &u[0], &u[1], &u[2], &u[3], &v[0], &v[1],
                         &v[2], &v[3], &r.s1, &r.s2, r.es);
  } else {
    if constexpr (std::is_same_v<T, float>)
      r.knd = qzt_cljsv2(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7], &u[0], &u[1],
                         &u[2], &u[3], &u[4], &u[5], &u[6], &u[7], &v[0], &v[1], &v[2], &v[3],
                         &v[4], &v[5], &v[6], &v[7], &r.s1, &r.s2, r.es);
    else
      r.knd = qzt_zljsv2(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7], &u[0], &u[1],
                         &u[2], &u[3], &u[4], &u[5], &u[6], &u[7], &v[0], &v[1], &v[2], &v[3],
                         &v[4], &v[5], &v[6], &v[7], &r.s1, &r.s2, r.es);
  }
  return r;
}

template <class T> std::string describe(bool cplx, const T *g, const Svd<T> &r) {
  std::string s = cplx ? "G = [" : "G (column-major) = [";
  for (int i = 0; i < (cplx ? 8 : 4); ++i) s += show(g[i]) + (i + 1 < (cplx ? 8 : 4) ? ", " : "]");
  s += " knd=" + std::to_string(r.knd) + " es={" + std::to_string(r.es[0]) + "," +
       std::to_string(r.es[1]) + "," + std::to_string(r.es[2]) + "} s1=" + show(r.s1) +
       " s2=" + show(r.s2);
  return s;
}

// Matrices from the kernel's column-major parts (complex: re, im pairs).
template <class T> Hi2 matrix(bool cplx, const T *p) {
  Hi2 m;
  for (int k = 0; k < 4; ++k) {
    const int i = k % 2, j = k / 2;
    m.m[i][j] = cplx ? Hi(p[2 * k], p[2 * k + 1]) : Hi(p[k], T(0));
  }
  return m;
}

// Exact singular values of G in MPFR: sigma1^2 = (F + sqrt(F^2 - 4 D^2))/2
// with F = ||G||_F^2 and D = |det G|, sigma2 = D/sigma1.  The precision
// holds every square, fourth power and their sums exactly.
struct Sigma {
  mpfr_t s1, s2;
  Sigma() { mpfr_inits2(20000, s1, s2, (mpfr_ptr)0); }
  ~Sigma() { mpfr_clears(s1, s2, (mpfr_ptr)0); }
};
template <class T> void exact_sigma(bool cplx, const T *p, Sigma &out) {
  const int prec = 20000;
  mpfr_t re[4], im[4], F, Dr, Di, D2, t, u;
  for (int k = 0; k < 4; ++k) {
    mpfr_inits2(prec, re[k], im[k], (mpfr_ptr)0);
    set(re[k], cplx ? p[2 * k] : p[k]);
    if (cplx)
      set(im[k], p[2 * k + 1]);
    else
      mpfr_set_zero(im[k], 1);
  }
  mpfr_inits2(prec, F, Dr, Di, D2, t, u, (mpfr_ptr)0);
  mpfr_set_zero(F, 1);
  for (int k = 0; k < 4; ++k) {
    mpfr_sqr(t, re[k], MPFR_RNDN);
    mpfr_add(F, F, t, MPFR_RNDN);
    mpfr_sqr(t, im[k], MPFR_RNDN);
    mpfr_add(F, F, t, MPFR_RNDN);
  }
  // det = g11*g22 - g12*g21 (indices 0: g11, 1: g21, 2: g12, 3: g22).
  auto cmul_add = [&](int a, int b, int sign) {
    mpfr_mul(t, re[a], re[b], MPFR_RNDN);
    mpfr_mul(u, im[a], im[b], MPFR_RNDN);
    mpfr_sub(t, t, u, MPFR_RNDN);
    if (sign > 0) mpfr_add(Dr, Dr, t, MPFR_RNDN); else mpfr_sub(Dr, Dr, t, MPFR_RNDN);
    mpfr_mul(t, re[a], im[b], MPFR_RNDN);
    mpfr_mul(u, im[a], re[b], MPFR_RNDN);
    mpfr_add(t, t, u, MPFR_RNDN);
    if (sign > 0) mpfr_add(Di, Di, t, MPFR_RNDN); else mpfr_sub(Di, Di, t, MPFR_RNDN);
  };
  mpfr_set_zero(Dr, 1);
  mpfr_set_zero(Di, 1);
  cmul_add(0, 3, +1);
  cmul_add(2, 1, -1);
  mpfr_sqr(D2, Dr, MPFR_RNDN);
  mpfr_sqr(t, Di, MPFR_RNDN);
  mpfr_add(D2, D2, t, MPFR_RNDN);   // |det|^2
  mpfr_sqr(t, F, MPFR_RNDN);
  mpfr_mul_2ui(u, D2, 2, MPFR_RNDN);
  mpfr_sub(t, t, u, MPFR_RNDN);     // F^2 - 4|det|^2 >= 0
  mpfr_sqrt(t, t, MPFR_RNDN);
  mpfr_add(t, t, F, MPFR_RNDN);
  mpfr_div_2ui(t, t, 1, MPFR_RNDN);
  mpfr_sqrt(out.s1, t, MPFR_RNDN);
  mpfr_sqrt(t, D2, MPFR_RNDN);
  if (mpfr_zero_p(out.s1))
    mpfr_set_zero(out.s2, 1);
  else
    mpfr_div(out.s2, t, out.s1, MPFR_RNDN);
  for (int k = 0; k < 4; ++k) mpfr_clears(re[k], im[k], (mpfr_ptr)0);
  mpfr_clears(F, Dr, Di, D2, t, u, (mpfr_ptr)0);
}

// log2 of |computed - exact|, and of the allowance k ulps of sigma plus k
// ulps of the smallest subnormal (scaled back by es[0]), so that entries
// rounded by a scaling below the normal range are allowed their rounding.
template <class T>
bool sigma_ok(T m, int e, int e0, const mpfr_t exact, const mpfr_t size, double ulps, std::string *why) {
  mpfr_t c, d, lim, t;
  mpfr_inits2(20000, c, d, lim, t, (mpfr_ptr)0);
  set(c, m);
  mpfr_mul_2si(c, c, e - e0, MPFR_RNDN);
  mpfr_sub(d, c, exact, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  mpfr_mul_d(lim, size, ulps * std::ldexp(1.0, 1 - Fmt<T>::P), MPFR_RNDN);
  mpfr_set_d(t, ulps, MPFR_RNDN);
  mpfr_mul_2si(t, t, Fmt<T>::MPFR_EMIN - 1 - e0, MPFR_RNDN);
  mpfr_add(lim, lim, t, MPFR_RNDN);
  const bool ok = mpfr_lessequal_p(d, lim);
  if (!ok) {
    mpfr_div(t, d, exact, MPFR_RNDN);
    mpfr_div_d(t, t, std::ldexp(1.0, 1 - Fmt<T>::P), MPFR_RNDN);
    char buf[256];
    mpfr_snprintf(buf, sizeof buf, "computed %.20Rg exact %.20Rg (%.3Rg ulps)", c, exact, t);
    *why = buf;
  }
  mpfr_clears(c, d, lim, t, (mpfr_ptr)0);
  return ok;
}

// log2 of ||X^H X - I||_F.
inline double log2_orth(const Hi2 &X) {
  Hi2 E = X.h() * X;
  E.m[0][0] = E.m[0][0] - Hi(1.0, 0.0);
  E.m[1][1] = E.m[1][1] - Hi(1.0, 0.0);
  return log2fro(E);
}

template <class T> class Sv2 : public ::testing::Test {};
using SvTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(Sv2, SvTypes);

// Random matrices of every zero pattern, entries (and parts of complex
// entries) with exponents near a base or spread over the whole range.
template <class T> void random_matrix(Rng &g, bool cplx, int pattern, T *p) {
  const long lo = Rng::elo<T>(), hi = Rng::ehi<T>() - 1;  // below a quarter of the largest
  const long widths[4] = {0, 3, 40, hi - lo};
  const long w = widths[g.uni(0, 3)];
  const long base = g.uni(lo, hi);
  const int kind = cplx ? int(g.uni(0, 5)) : 0;  // 0: general, 1: real, 2: imaginary
  for (int k = 0; k < 4; ++k) {
    const bool nz = (pattern >> k) & 1;
    for (int part = 0; part < (cplx ? 2 : 1); ++part) {
      T x = T(0);
      if (nz) x = g.template value<T>(g.template near<T>(base, w), g.uni(0, 1));
      if (cplx && nz && kind == 0 && g.uni(0, 3) == 0) x = T(0);
      if (cplx && kind == 1 && part == 1) x = T(0);
      if (cplx && kind == 2 && part == 0) x = T(0);
      p[cplx ? 2 * k + part : k] = x;
    }
    // Keep a nonzero entry nonzero when one of its parts was cleared.
    if (cplx && nz && p[2 * k] == T(0) && p[2 * k + 1] == T(0))
      p[2 * k + (kind == 1 ? 0 : 1)] = g.template value<T>(g.template near<T>(base, w), false);
  }
  if (g.uni(0, 9) == 0)  // signed zeros
    for (int i = 0; i < (cplx ? 8 : 4); ++i)
      if (p[i] == T(0) && g.uni(0, 1)) p[i] = -T(0);
}

TYPED_TEST(Sv2, RandomMatricesAreDecomposedAccurately) {
  using T = TypeParam;
  const double ulp = std::ldexp(1.0, 1 - Fmt<T>::P);
  for (bool cx : {false, true}) {
    Rng g(0x5f2u + (cx ? 7 : 0) + sizeof(T));
    bool seen[16] = {};
    double worst_sigma = 0, worst_orth = -1e9, worst_res = -1e9;
    for (int n = 0; n < 6000; ++n) {
      T p[8];
      random_matrix<T>(g, cx, int(g.uni(0, 15)), p);
      // Nearly singular real matrices: g22 = g12*g21/g11 rounded, so that
      // sigma2 rests on the cancellation the scaled determinant resolves.
      if (!cx && p[0] != T(0) && p[1] != T(0) && p[2] != T(0) && g.uni(0, 3) == 0) {
        const long double q = static_cast<long double>(p[2]) * p[1] / p[0];
        const T x = static_cast<T>(q);
        if (std::isfinite(x) && std::fabs(x) <= std::numeric_limits<T>::max() / 4 && x != T(0)) p[3] = x;
      }
      const Svd<T> r = run<T>(cx, p);
      const std::string what = describe(cx, p, r);
      ASSERT_GE(r.knd, 0) << what;
      ASSERT_LE(r.knd, 15) << what;
      seen[r.knd] = true;
      // knd is the pattern of the scaled input: the same as G's unless the
      // scaling was downward and an entry vanished.
      if (r.es[0] >= 0) {
        int want = 0;
        for (int k = 0; k < 4; ++k)
          if (cx ? (p[2 * k] != T(0) || p[2 * k + 1] != T(0)) : p[k] != T(0)) want |= 1 << k;
        EXPECT_EQ(r.knd, want) << what;
      }
      // Ordered: (s1, es1) not smaller than (s2, es2); mantissas in [0.5, 1)
      // or zero when exponents are returned.
      EXPECT_GE(r.s1, T(0)) << what;
      EXPECT_GE(r.s2, T(0)) << what;
      if (r.s2 != T(0)) {
        EXPECT_TRUE(r.es[1] > r.es[2] || (r.es[1] == r.es[2] && r.s1 >= r.s2)) << what;
      }
      Sigma ex;
      exact_sigma(cx, p, ex);
      std::string why;
      // sigma1 to a few ulps; sigma2 to a few of its own ulps (real: the
      // cancelling entry comes from a scaled determinant) or of sigma1
      // (complex: the triangularisation is formed by fused multiply-adds).
      EXPECT_TRUE(sigma_ok(r.s1, r.es[1], r.es[0], ex.s1, ex.s1, 4.0, &why))
          << "sigma1: " << why << " " << what;
      EXPECT_TRUE(sigma_ok(r.s2, r.es[2], r.es[0], ex.s2, cx ? ex.s1 : ex.s2, 8.0, &why))
          << "sigma2: " << why << " " << what;
      // U and V unitary to a few ulps.
      const Hi2 U = matrix(cx, r.u), V = matrix(cx, r.v);
      const double ou = log2_orth(U), ov = log2_orth(V);
      worst_orth = std::max({worst_orth, ou, ov});
      EXPECT_LE(ou, std::log2(8 * ulp)) << "U " << what;
      EXPECT_LE(ov, std::log2(8 * ulp)) << "V " << what;
      // G = U diag(sigma) V^H, to a few ulps of ||G|| (plus the rounding of
      // entries that a scaling pushed below the normal range).
      Hi2 S;
      S.m[0][0] = Hi(r.s1, T(0)).scaled(r.es[1] - r.es[0]);
      S.m[1][1] = Hi(r.s2, T(0)).scaled(r.es[2] - r.es[0]);
      const Hi2 G = matrix(cx, p);
      Hi2 R = U * S * V.h();
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) R.m[i][j] = R.m[i][j] - G.m[i][j];
      const double nG = log2fro(G);
      if (!std::isinf(nG)) {
        const double res = log2fro(R);
        const double lim = std::max(nG + std::log2(16 * ulp),
                                    double(Fmt<T>::MPFR_EMIN - 1 - r.es[0]) + 5);
        worst_res = std::max(worst_res, res - nG);
        EXPECT_LE(res, lim) << "residual " << what;
      }
      if (this->HasFailure()) return;
      (void)worst_sigma;
    }
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(seen[k]) << "class " << k << " never met";
  }
}

// ---------------------------------------------------------------------------
// Edge cases, double and float alike.

TYPED_TEST(Sv2, ZeroMatrix) {
  using T = TypeParam;
  const T z[4][4] = {{0, 0, 0, 0}, {-0.0, 0, 0, -0.0}, {0, -0.0, -0.0, 0}, {-0.0, -0.0, -0.0, -0.0}};
  for (const auto &g : z) {
    const Svd<T> r = run<T>(false, g);
    EXPECT_EQ(r.knd, 0);
    EXPECT_EQ(r.es[0], 0);
    EXPECT_EQ(r.es[1], 0);
    EXPECT_EQ(r.es[2], 0);
    EXPECT_EQ(r.u[0], std::signbit(g[0]) ? T(-1) : T(1));
    EXPECT_EQ(r.u[3], std::signbit(g[3]) ? T(-1) : T(1));
    EXPECT_EQ(r.u[1], T(0));
    EXPECT_EQ(r.u[2], T(0));
    EXPECT_TRUE(r.v[0] == T(1) && r.v[1] == T(0) && r.v[2] == T(0) && r.v[3] == T(1));
    EXPECT_TRUE(r.s1 == T(0) && r.s2 == T(0));
  }
}

TYPED_TEST(Sv2, DiagonalAndSingleEntryClasses) {
  using T = TypeParam;
  {  // |g22| > |g11|: the final step exchanges.
    const T g[4] = {T(-2), T(0), T(0), T(-3)};
    const Svd<T> r = run<T>(false, g);
    EXPECT_EQ(r.knd, 9);
    EXPECT_EQ(r.s1, T(3));
    EXPECT_EQ(r.s2, T(2));
    EXPECT_EQ(r.es[0], 0);
    // U = [0, -1; -1, 0] (column-major u11, u21, u12, u22), V = [0, 1; 1, 0].
    EXPECT_TRUE(r.u[0] == T(0) && r.u[1] == T(-1) && r.u[2] == T(-1) && r.u[3] == T(0));
    EXPECT_TRUE(r.v[0] == T(0) && r.v[1] == T(1) && r.v[2] == T(1) && r.v[3] == T(0));
  }
  {  // Only g21: knd 2, U21 = sgn g21, V = I.
    const T g[4] = {T(0), T(-5), T(0), T(0)};
    const Svd<T> r = run<T>(false, g);
    EXPECT_EQ(r.knd, 2);
    EXPECT_EQ(r.u[1], T(-1));
    EXPECT_TRUE(r.v[0] == T(1) && r.v[1] == T(0) && r.v[2] == T(0) && r.v[3] == T(1));
    EXPECT_EQ(r.s1, T(5));
    EXPECT_EQ(r.s2, T(0));
  }
  {  // Identity: knd 9.
    const T g[4] = {T(1), T(0), T(0), T(1)};
    EXPECT_EQ(run<T>(false, g).knd, 9);
  }
}

TYPED_TEST(Sv2, OneColumnWithLargerLowerEntry) {
  using T = TypeParam;
  const T g[4] = {T(3), T(-4), T(0), T(0)};
  const Svd<T> r = run<T>(false, g);
  EXPECT_EQ(r.knd, 3);
  EXPECT_EQ(r.s2, T(0));
  EXPECT_TRUE(std::signbit(r.s2) == false);
  // sigma1 = 5 scaled by 2^es[0].
  EXPECT_EQ(std::ldexp(static_cast<double>(r.s1), r.es[1] - r.es[0]), 5.0);
  // U's first column is G's column over its norm: (3, -4)/5.
  EXPECT_NEAR(static_cast<double>(r.u[0]), 0.6, 4 * ldexp(1.0, 1 - Fmt<T>::P));
  EXPECT_NEAR(static_cast<double>(r.u[1]), -0.8, 4 * ldexp(1.0, 1 - Fmt<T>::P));
}

TYPED_TEST(Sv2, ScalingModes) {
  using T = TypeParam;
  const T big = std::numeric_limits<T>::max(), sub = std::numeric_limits<T>::denorm_min();
  {  // The automatic exponent is negative: knd formed again after scaling.
    const T g[4] = {big, sub, T(1), T(1)};
    const Svd<T> r = run<T>(false, g);
    EXPECT_EQ(r.es[0], -2);
    EXPECT_EQ(r.knd, 13);
  }
  {  // es[0] = -1: no scaling.
    const T g[4] = {T(1), T(2), T(3), T(4)};
    const Svd<T> r = run<T>(false, g, -1);
    EXPECT_EQ(r.es[0], 0);
    EXPECT_EQ(r.knd, 15);
    const Svd<T> s = run<T>(false, g, 5);
    EXPECT_EQ(s.es[0], 5);
    EXPECT_EQ(s.knd, 15);
  }
  {  // A given exponent that overflows an entry: -5..-8 by position; es is
     // written, nothing else.
    for (int k = 0; k < 4; ++k) {
      T g[4] = {T(1), T(1), T(1), T(1)};
      g[k] = std::ldexp(big, -3);
      const Svd<T> r = run<T>(false, g, 5);
      EXPECT_EQ(r.knd, -5 - k);
      EXPECT_TRUE(r.es[0] == 5 && r.es[1] == 0 && r.es[2] == 0);
      EXPECT_EQ(r.s1, T(kSentinel));
      EXPECT_EQ(r.u[0], T(kSentinel));
      EXPECT_EQ(r.v[3], T(kSentinel));
    }
  }
  {  // Complex: -9..-16 by part, also when the data are purely real or
     // purely imaginary; imaginary parts of U and V are 0, the rest unwritten.
    for (int k = 0; k < 8; ++k)
      for (int kind = 0; kind < 3; ++kind) {
        T g[8] = {T(1), T(1), T(1), T(1), T(1), T(1), T(1), T(1)};
        if (kind == 1)
          for (int i = 1; i < 8; i += 2) g[i] = T(0);
        if (kind == 2)
          for (int i = 0; i < 8; i += 2) g[i] = T(0);
        if ((kind == 1 && k % 2 == 1) || (kind == 2 && k % 2 == 0)) continue;
        g[k] = std::ldexp(big, -3);
        const Svd<T> r = run<T>(true, g, 5);
        EXPECT_EQ(r.knd, -9 - k) << "part " << k << " kind " << kind;
        EXPECT_EQ(r.u[1], T(0));
        EXPECT_EQ(r.v[7], T(0));
        EXPECT_EQ(r.s2, T(kSentinel));
      }
  }
}

TYPED_TEST(Sv2, NonFiniteInputsWriteNothing) {
  using T = TypeParam;
  for (int k = 0; k < 4; ++k)
    for (T bad : {T(INFINITY), T(-INFINITY), T(NAN)}) {
      T g[4] = {T(1), T(2), T(3), T(4)};
      g[k] = bad;
      if (k == 3) g[1] = T(NAN);  // the first one in argument order counts
      const Svd<T> r = run<T>(false, g, 3);
      EXPECT_EQ(r.knd, k == 3 ? -2 : -(k + 1));
      EXPECT_TRUE(r.es[0] == 3 && r.es[1] == -12345 && r.es[2] == -12345);
      EXPECT_EQ(r.u[0], T(kSentinel));
      EXPECT_EQ(r.s1, T(kSentinel));
    }
  for (int k = 0; k < 8; ++k) {
    T g[8] = {T(1), T(0), T(2), T(0), T(0), T(3), T(4), T(1)};
    g[k] = T(NAN);
    const Svd<T> r = run<T>(true, g);
    EXPECT_EQ(r.knd, -(k + 1));
    EXPECT_EQ(r.u[1], T(kSentinel));
    EXPECT_EQ(r.es[0], 0);
  }
}

// Upper-triangular inputs whose lower-right entry is the larger take the
// mirrored triangular step; the singular values are known in closed form.
TYPED_TEST(Sv2, TriangularClasses) {
  using T = TypeParam;
  // [1, 1; 0, 3] (knd 13) and its relatives by permutation (7, 11, 14):
  // sigma^2 = (11 +- sqrt(85))/2.
  const double s1 = std::sqrt((11 + std::sqrt(85.0)) / 2), s2 = 3 / s1;
  const T cases[4][4] = {{1, 0, 1, 3}, {1, 3, 1, 0}, {3, 1, 0, 1}, {0, 1, 3, 1}};
  const int knd[4] = {13, 7, 11, 14};
  for (int c = 0; c < 4; ++c) {
    const Svd<T> r = run<T>(false, cases[c]);
    EXPECT_EQ(r.knd, knd[c]);
    const double tol = 8 * std::ldexp(1.0, 1 - Fmt<T>::P);
    EXPECT_NEAR(std::ldexp(double(r.s1), r.es[1] - r.es[0]) / s1, 1.0, tol) << c;
    EXPECT_NEAR(std::ldexp(double(r.s2), r.es[2] - r.es[0]) / s2, 1.0, tol) << c;
  }
  const T g15[4] = {T(1), T(2), T(3), T(4)};
  EXPECT_EQ(run<T>(false, g15).knd, 15);
}

// Purely imaginary data: G = i*G_im gives U = i*U_im with the real kernel's
// V and singular values.
TYPED_TEST(Sv2, ImaginaryDataDelegate) {
  using T = TypeParam;
  const T re[4] = {T(1), T(-2), T(0.5), T(3)};
  const T im[8] = {0, re[0], 0, re[1], 0, re[2], 0, re[3]};
  const Svd<T> a = run<T>(false, re), b = run<T>(true, im);
  EXPECT_EQ(a.knd, b.knd);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.u[2 * k], T(0));
    EXPECT_TRUE(same(b.u[2 * k + 1], a.u[k]));
    EXPECT_TRUE(same(b.v[2 * k], a.v[k]));
    EXPECT_EQ(b.v[2 * k + 1], T(0));
  }
  EXPECT_TRUE(same(a.s1, b.s1) && same(a.s2, b.s2));
  EXPECT_TRUE(a.es[0] == b.es[0] && a.es[1] == b.es[1] && a.es[2] == b.es[2]);
}

}  // namespace

namespace {

// |computed - exact| in ulps of the exact value (m*2^(e - e0) against it).
template <class T> double ulps_off(T m, int e, int e0, const mpfr_t exact) {
  mpfr_t c, d;
  mpfr_inits2(20000, c, d, (mpfr_ptr)0);
  set(c, m);
  mpfr_mul_2si(c, c, e - e0, MPFR_RNDN);
  mpfr_sub(d, c, exact, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  mpfr_mul_2si(d, d, Fmt<T>::P - mpfr_get_exp(exact), MPFR_RNDN);
  const double u = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clears(c, d, (mpfr_ptr)0);
  return u;
}

// Upper-triangular matrices whose right tangent b/a is so large that
// hypot(tan rho, 1) lies near the top of the range: the quotient of the two
// hypotenuses must keep its digits instead of falling below the normal
// range.  Hand-checked cases with their bits (within an ulp of the MPFR
// singular values), then random ones in that region.
TEST(Sv2Exact, HugeRightTangentKeepsFullPrecision) {
  {
    const double g[4] = {0x1.11c1e02c0dbcbp-1, 0, 0x1.ec7d3332a496ap+1022, 0x1.178aedc42f7ep-2};
    const Svd<double> r = run<double>(false, g);
    EXPECT_EQ(r.knd, 13);
    EXPECT_TRUE(r.es[0] == 0 && r.es[1] == 1023 && r.es[2] == -1025);
    EXPECT_TRUE(same(r.s1, 0x1.ec7d3332a496ap-1)) << show(r.s1);
    EXPECT_TRUE(same(r.s2, 0x1.36c69fc12722bp-1)) << show(r.s2);
    Sigma ex;
    exact_sigma(false, g, ex);
    EXPECT_LE(ulps_off(r.s1, r.es[1], r.es[0], ex.s1), 0.5);
    EXPECT_LE(ulps_off(r.s2, r.es[2], r.es[0], ex.s2), 0.5);
  }
  {
    const float g[4] = {0x1.1b935cp-1f, 0, 0x1.fd3f6ep+126f, 0x1.2877fp-2f};
    const Svd<float> r = run<float>(false, g);
    EXPECT_EQ(r.knd, 13);
    EXPECT_TRUE(r.es[0] == 0 && r.es[1] == 127 && r.es[2] == -129);
    EXPECT_TRUE(same(r.s1, 0x1.fd3f6cp-1f)) << show(r.s1);
    EXPECT_TRUE(same(r.s2, 0x1.4a2d9cp-1f)) << show(r.s2);
    Sigma ex;
    exact_sigma(false, g, ex);
    EXPECT_LE(ulps_off(r.s1, r.es[1], r.es[0], ex.s1), 1.0);
    EXPECT_LE(ulps_off(r.s2, r.es[2], r.es[0], ex.s2), 1.0);
  }
}

// Class 13 with g12 at the top of the scaled range and g11, g22 near 1
// after scaling; returns the largest errors of sigma1 and sigma2 in ulps.
template <class T> void huge_right_tangent(bool cx, double *worst) {
  Rng g(0x7a3u + sizeof(T) + (cx ? 1 : 0));
  const long top = -Fmt<T>::EMIN + 1;  // frexp exponent of the largest scaled entry
  for (int n = 0; n < 2000; ++n) {
    const long e12 = g.uni(Fmt<T>::MPFR_EMIN + top + 3, Fmt<T>::MPFR_EMAX);
    T p[8] = {};
    auto set = [&](int k, long e) {
      const T x = g.template value<T>(e, g.uni(0, 1));
      if (!cx) {
        p[k] = x;
      } else {  // both parts nonzero, the real one the larger
        p[2 * k] = x;
        p[2 * k + 1] = g.template value<T>(e - g.uni(0, 3), g.uni(0, 1));
      }
    };
    set(2, e12);
    set(0, e12 - top + g.uni(-1, 1));
    set(3, e12 - top + g.uni(-1, 1));
    const Svd<T> r = run<T>(cx, p);
    ASSERT_EQ(r.knd, 13) << describe(cx, p, r);
    Sigma ex;
    exact_sigma(cx, p, ex);
    worst[0] = std::max(worst[0], ulps_off(r.s1, r.es[1], r.es[0], ex.s1));
    worst[1] = std::max(worst[1], ulps_off(r.s2, r.es[2], r.es[0], ex.s2));
  }
}

TYPED_TEST(Sv2, HugeRightTangentRandom) {
  using T = TypeParam;
  for (bool cx : {false, true}) {
    double w[2] = {0, 0};
    huge_right_tangent<T>(cx, w);
    // Complex data carry the rounding of the phases and magnitudes as well.
    EXPECT_LE(w[0], 2.0) << (cx ? "complex" : "real");
    EXPECT_LE(w[1], cx ? 4.0 : 2.0) << (cx ? "complex" : "real");
  }
}

// Mirrored triangular state whose tan rho overflows: the left rotation used
// is the right one of the triangular SVD with its tangent inverted, 1/inf =
// 0, so Q is not rotated.  G = [2^-1040, 1.5; 0, 1.3*2^-1030] scaled by
// 2^1022 gives R = [1.3*2^-8, 1.5*2^1022; 0, 2^-18]: U is diag(1, -1)
// exactly (the mirror negates row 2 of Q), sigma1 = 1.5 and sigma2 = |det|/1.5.
TYPED_TEST(Sv2, MirroredStateWithInfiniteRightTangent) {
  using T = TypeParam;
  const bool dbl = std::is_same_v<T, double>;
  const T g11 = dbl ? T(0x1p-1040) : T(0x1p-144f);
  const T g22 = dbl ? T(0x1.4cccccccccccdp-1030) : T(0x1.4cccp-134f);
  const T g[4] = {g11, T(0), T(1.5), g22};
  const Svd<T> r = run<T>(false, g);
  EXPECT_EQ(r.knd, 13);
  EXPECT_TRUE(same(r.u[0], T(1)) && same(r.u[1], T(0)) && same(r.u[2], -T(0)) &&
              same(r.u[3], T(-1)))
      << show(r.u[0]) << " " << show(r.u[1]) << " " << show(r.u[2]) << " " << show(r.u[3]);
  Sigma ex;
  exact_sigma(false, g, ex);
  EXPECT_LE(ulps_off(r.s1, r.es[1], r.es[0], ex.s1), 1.0);
  EXPECT_LE(ulps_off(r.s2, r.es[2], r.es[0], ex.s2), 1.0);
  // V = [tiny, 1; 1, -tiny]: G*V = U*diag(sigma) in its large entries.
  EXPECT_TRUE(same(r.v[1], T(1)) && same(r.v[2], T(1)));
  EXPECT_TRUE(std::fabs(r.v[0]) < T(0x1p-100) && r.v[3] == -r.v[0]);

  // The same in complex form, g12 = 1.5i: U = diag(1, i) with exact zeros
  // off the diagonal.
  const T c[8] = {g11, T(0), T(0), T(0), T(0), T(1.5), g22, T(0)};
  const Svd<T> z = run<T>(true, c);
  EXPECT_EQ(z.knd, 13);
  EXPECT_TRUE(z.u[0] == T(1) && z.u[1] == T(0) && z.u[6] == T(0) && z.u[7] == T(1));
  for (int i = 2; i < 6; ++i) EXPECT_EQ(z.u[i], T(0)) << i;
  Sigma cz;
  exact_sigma(true, c, cz);
  EXPECT_LE(ulps_off(z.s1, z.es[1], z.es[0], cz.s1), 1.0);
  EXPECT_LE(ulps_off(z.s2, z.es[2], z.es[0], cz.s2), 1.0);
}

// A caller-given exponent that leaves the entries finite but so large that
// a norm of the computation overflows: reported as the failure of the first
// entry (part) of the largest exponent, with es written as used and the
// outputs unwritten (complex: imaginary parts of U and V zero).
TYPED_TEST(Sv2, GivenExponentOverflowingTheComputationFails) {
  using T = TypeParam;
  const int emax = Fmt<T>::MPFR_EMAX;
  const T h = std::ldexp(T(1.5), emax - 1);  // 1.5 * 2^(emax-1), finite
  const T x = std::ldexp(T(1.5), emax - 24);
  struct Case {
    bool cx;
    T g[8];
    int es0, code, used;
  };
  const Case cases[] = {
      {false, {h, h, 0, 0}, -1, -5, 0},         // one column: sigma1 overflows
      {false, {h, h, h, h}, -1, -5, 0},         // column norms overflow
      {false, {1, h, h, h}, -1, -6, 0},         // first largest is g21
      {false, {x, x, x, x}, 23, -5, 23},        // positive exponent
      {true, {1, 0, h, h, 1, 1, 1, 1}, -1, -11, 0},  // first largest is g21r
      {true, {0, h, 0, h, 0, 0, 0, 0}, -1, -10, 0},  // imaginary data: g11i
  };
  for (const Case &c : cases) {
    const Svd<T> r = run<T>(c.cx, c.g, c.es0);
    const std::string what = describe(c.cx, c.g, r);
    EXPECT_EQ(r.knd, c.code) << what;
    EXPECT_TRUE(r.es[0] == c.used && r.es[1] == 0 && r.es[2] == 0) << what;
    EXPECT_TRUE(r.s1 == T(kSentinel) && r.s2 == T(kSentinel)) << what;
    // Imaginary data have had U's real parts cleared before the real kernel
    // ran on the imaginary parts.
    const bool imag_data = c.cx && c.g[0] == T(0) && c.g[2] == T(0) && c.g[4] == T(0) && c.g[6] == T(0);
    for (int k = 0; k < (c.cx ? 8 : 4); ++k) {
      const bool im = c.cx && k % 2 == 1;
      if (!imag_data) {
        EXPECT_EQ(r.u[k], im ? T(0) : T(kSentinel)) << what << " u" << k;
      }
      EXPECT_EQ(r.v[k], im ? T(0) : T(kSentinel)) << what << " v" << k;
    }
  }
}

}  // namespace
