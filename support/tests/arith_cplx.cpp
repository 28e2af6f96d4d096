// Complex fma, multiply, divide and 2x2 products built on the scaled
// determinant, against hand-computed values and MPFR.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "qzt/testing/oracle.h"
#include "qzt_arith.h"

using qt::Mp;

namespace {

struct Z {
  double r, i;
};

TEST(ArithCplx, WorkedValues)
{
  double re, im;
  qzt_zfma(&re, &im, 2, 2, 1, -1, 0, 0);
  EXPECT_EQ(re, 4.0);
  EXPECT_EQ(im, 0.0);
  qzt_zfma(&re, &im, -1, 1, -1, 1, re, im);
  EXPECT_EQ(re, 4.0);
  EXPECT_EQ(im, -2.0);
  qzt_zfma(&re, &im, 1, 2, 3, 4, 1, 1);
  EXPECT_EQ(re, -4.0);
  EXPECT_EQ(im, 11.0);
  qzt_zmul(&re, &im, 1, 2, 3, 4);
  EXPECT_EQ(re, -5.0);
  EXPECT_EQ(im, 10.0);
  qzt_zdiv(&re, &im, 1, 2, 3, 4);  // (11 + 2i) / 25, each part rounded once
  EXPECT_EQ(re, 0.44);
  EXPECT_EQ(im, 0.08);
  float fr, fi;
  qzt_cmul(&fr, &fi, 1, 2, 3, 4);
  EXPECT_EQ(fr, -5.0f);
  EXPECT_EQ(fi, 10.0f);
  // A product part of exponent 1024 is folded into the fraction so that
  // 1.5*2^1023 - 2^1023 stays finite; a product far beyond the range does not.
  qzt_zfma(&re, &im, 0x1.8p512, 0, 0x1p511, 0, -0x1p1023, 0);
  EXPECT_EQ(re, 0x1p1022);
  EXPECT_EQ(im, 0.0);
  qzt_zfma(&re, &im, 0x1p1000, 0, 0x1p100, 0, 1, 0);
  EXPECT_EQ(re, INFINITY);
  // Division by zero: the zero fraction of |b|^2 gives infinities or NaN.
  qzt_zdiv(&re, &im, 1, 1, 0, 0);
  EXPECT_FALSE(std::isfinite(re));
}

TEST(ArithCplx, TwoByTwoProducts)
{
  // A = [2+2i, -1+i; -2-2i, 1-i], B = [1-i, -2-2i; -1+i, 2+2i], column-major.
  const double A[8] = {2, 2, -2, -2, -1, 1, 1, -1};
  const double B[8] = {1, -1, -1, 1, -2, -2, 2, 2};
  const double want[8] = {4, -2, -4, 2, -4, -8, 4, 8};
  double C[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  qzt_zmma2(A, B, C);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(C[k], want[k]) << k;
  double D[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  qzt_zmm2(A, B, D);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(D[k], want[k]) << k;
  // C := A*B + C adds the old C.
  qzt_zmma2(A, B, C);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(C[k], 2 * want[k]) << k;
}

// |x - ref| in units of the last place of ref (double).
double ulp_err(double x, const Mp &ref)
{
  Mp d;
  mpfr_set_d(d.v, x, MPFR_RNDN);
  mpfr_sub(d.v, d.v, ref.v, MPFR_RNDN);
  const double r = mpfr_get_d(ref.v, MPFR_RNDN);
  const double u = r == 0 ? 0x1p-1074 : std::ldexp(1.0, std::max(std::ilogb(r) - 52, -1074));
  return std::fabs(mpfr_get_d(d.v, MPFR_RNDN)) / u;
}

// a*b + c for random a, b, c: each part is the exact product part plus the
// addend, within 2 units of the product part's last place plus half a unit
// of the result's.
TEST(ArithCplx, FmaAgainstMpfr)
{
  std::mt19937_64 g(777);
  for (int it = 0; it < 20000; ++it) {
    const int lo = -400, hi = 400;
    const double ar = qt::random_in<double>(g, lo, hi), ai = qt::random_in<double>(g, lo, hi);
    const double br = qt::random_in<double>(g, lo, hi), bi = qt::random_in<double>(g, lo, hi);
    const double cr = it % 3 ? qt::random_in<double>(g, 2 * lo, 2 * hi) : -ar * br;
    const double ci = qt::random_in<double>(g, 2 * lo, 2 * hi);
    double re, im;
    qzt_zfma(&re, &im, ar, ai, br, bi, cr, ci);
    Mp pr, pi, t;
    qt::det2(pr, ar, ai, bi, br);
    qt::det2(pi, ar, -ai, br, bi);
    const double bound_r = std::fabs(mpfr_get_d(pr.v, MPFR_RNDN)) * 0x1p-52;
    const double bound_i = std::fabs(mpfr_get_d(pi.v, MPFR_RNDN)) * 0x1p-52;
    mpfr_add_d(t.v, pr.v, cr, MPFR_RNDN);
    Mp d;
    mpfr_set_d(d.v, re, MPFR_RNDN);
    mpfr_sub(d.v, d.v, t.v, MPFR_RNDN);
    ASSERT_LE(std::fabs(mpfr_get_d(d.v, MPFR_RNDN)), bound_r + std::fabs(re) * 0x1p-53)
        << ar << ' ' << ai << ' ' << br << ' ' << bi << ' ' << cr;
    mpfr_add_d(t.v, pi.v, ci, MPFR_RNDN);
    mpfr_set_d(d.v, im, MPFR_RNDN);
    mpfr_sub(d.v, d.v, t.v, MPFR_RNDN);
    ASSERT_LE(std::fabs(mpfr_get_d(d.v, MPFR_RNDN)), bound_i + std::fabs(im) * 0x1p-53);
    // Without the addend the multiply gives the determinant's rounded value.
    double mr, mi;
    qzt_zmul(&mr, &mi, ar, ai, br, bi);
    ASSERT_LE(ulp_err(mr, pr), 2.0);
    ASSERT_LE(ulp_err(mi, pi), 2.0);
    // The quotient: each part within a few units of the exact one.
    double qr, qi;
    qzt_zdiv(&qr, &qi, ar, ai, br, bi);
    Mp n2, nr, ni;
    qt::det2(n2, br, -bi, bi, br);
    qt::det2(nr, ar, ai, -bi, br);
    qt::det2(ni, ai, ar, bi, br);
    mpfr_div(nr.v, nr.v, n2.v, MPFR_RNDN);
    mpfr_div(ni.v, ni.v, n2.v, MPFR_RNDN);
    ASSERT_LE(ulp_err(qr, nr), 5.0);
    ASSERT_LE(ulp_err(qi, ni), 5.0);
  }
}

TEST(ArithCplx, SingleMultiplyAgainstMpfr)
{
  std::mt19937_64 g(99);
  for (int it = 0; it < 20000; ++it) {
    const float ar = qt::random_in<float>(g, -60, 60), ai = qt::random_in<float>(g, -60, 60);
    const float br = qt::random_in<float>(g, -60, 60), bi = qt::random_in<float>(g, -60, 60);
    float re, im;
    qzt_cmul(&re, &im, ar, ai, br, bi);
    Mp pr, pi;
    qt::det2(pr, ar, ai, bi, br);
    qt::det2(pi, ar, -ai, br, bi);
    int e;
    const float mr = std::frexp(re, &e);
    ASSERT_LE(qt::ulps(mr, e, pr), 2.0);
    const float mi = std::frexp(im, &e);
    ASSERT_LE(qt::ulps(mi, e, pi), 2.0);
  }
}

// The binary128 complex fma against the exact value of every part.
TEST(ArithCplx, QuadFmaAgainstMpfr)
{
  std::mt19937_64 g(4242);
  for (int it = 0; it < 5000; ++it) {
    const __float128 ar = qt::random_in<__float128>(g, -8000, 8000), ai = qt::random_in<__float128>(g, -8000, 8000);
    const __float128 br = qt::random_in<__float128>(g, -8000, 8000), bi = qt::random_in<__float128>(g, -8000, 8000);
    const __float128 cr = qt::random_in<__float128>(g, -16000, 16000), ci = qt::random_in<__float128>(g, -16000, 16000);
    __float128 re, im;
    qzt_wfma(&re, &im, &ar, &ai, &br, &bi, &cr, &ci);
    Mp pr, pi, c(cr, 113), d;
    qt::det2(pr, ar, ai, bi, br);
    qt::det2(pi, ar, -ai, br, bi);
    for (int part = 0; part < 2; ++part) {
      Mp &p = part ? pi : pr;
      mpfr_set_float128(c.v, part ? ci : cr, MPFR_RNDN);
      const __float128 x = part ? im : re;
      // |x - (p + c)| <= 2^-111 |p| + 2^-113 |x|
      Mp t, bound, ax;
      mpfr_add(t.v, p.v, c.v, MPFR_RNDN);
      mpfr_set_float128(d.v, x, MPFR_RNDN);
      mpfr_sub(d.v, d.v, t.v, MPFR_RNDN);
      mpfr_abs(d.v, d.v, MPFR_RNDN);
      mpfr_abs(bound.v, p.v, MPFR_RNDN);
      mpfr_mul_2si(bound.v, bound.v, -111, MPFR_RNDN);
      mpfr_set_float128(ax.v, x, MPFR_RNDN);
      mpfr_abs(ax.v, ax.v, MPFR_RNDN);
      mpfr_mul_2si(ax.v, ax.v, -113, MPFR_RNDN);
      mpfr_add(bound.v, bound.v, ax.v, MPFR_RNDN);
      ASSERT_LE(mpfr_cmp(d.v, bound.v), 0) << it << ' ' << part;
    }
  }
  // The inputs are read before the outputs are written: re may alias ar.
  __float128 x = 2, y = 3, z = 0;
  qzt_wfma(&x, &z, &x, &z, &y, &z, &z, &z);
  EXPECT_TRUE(x == 6);
}

}  // namespace
