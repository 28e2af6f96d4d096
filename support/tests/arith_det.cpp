// Scaled 2x2 determinants against hand-computed cases and MPFR.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <limits>

#include "qzt/testing/oracle.h"
#include "qzt_arith.h"

using qt::Mp;

namespace {

template <class T> T qdet(const T *a, const T *b, const T *c, const T *d, T *m, int *e);
template <> float qdet(const float *a, const float *b, const float *c, const float *d, float *m, int *e)
{
  return QZT_SDET(a, b, c, d, m, e);
}
template <> double qdet(const double *a, const double *b, const double *c, const double *d, double *m,
                        int *e)
{
  return QZT_DDET(a, b, c, d, m, e);
}
template <> __float128 qdet(const __float128 *a, const __float128 *b, const __float128 *c,
                            const __float128 *d, __float128 *m, int *e)
{
  return QZT_XDET(a, b, c, d, m, e);
}

struct DetCase {
  double a, b, c, d;
  double res, m;
  int e;
};

// Hand-computed: fractions and exponents follow from the binary expansions.
const DetCase kDCases[] = {
    {0x1.8p999, 0, 0, 0x1.8p999, INFINITY, 0.5625, 2000},      // a*d alone, overflows
    {0x1p600, 0x1p599, 0x1p599, 0x1p600, INFINITY, 0.75, 1200},  // 2^1200 - 2^1198
    {3, -3, -3, 3, 0, 0, 4},                                     // exact cancellation
    {0, 0, 0, 0, 0, 0, 0},
    {1, 2, 3, 4, -2, -0.5, 2},
    {0, 3, 5, 7, -15, -0.9375, 4},                // a = 0: -b*c
    {6, 0, 5, 7, 42, 0.65625, 6},                 // b = 0: a*d
    {0x1p-1000, 0x1p1000, 0x1p1000, 0x1p-1000, -INFINITY, -0.5, 2001},  // extra scale t
    {0x1p-1074, 0x1p-1074, 0x1p-1074, 0x1p-1074, 0, 0, -2146},  // subnormal inputs cancel
    {0x1p-1074, 0, 0, 0x1p-1074, 0, 0.5, -2147},                // product below the range
};

TEST(ArithDet, DoubleWorkedCases)
{
  for (const DetCase &k : kDCases) {
    double m = NAN;
    int e = -99;
    const double r = QZT_DDET(&k.a, &k.b, &k.c, &k.d, &m, &e);
    EXPECT_EQ(r, k.res) << k.a << ' ' << k.b;
    EXPECT_EQ(m, k.m) << k.a << ' ' << k.b;
    EXPECT_EQ(e, k.e) << k.a << ' ' << k.b;
  }
  // The inline form has no scaling: its products overflow to a NaN.
  EXPECT_TRUE(std::isnan(qzt_ddet(0x1p600, 0x1p599, 0x1p599, 0x1p600)));
  EXPECT_EQ(qzt_ddet(1, 2, 3, 4), -2.0);
}

TEST(ArithDet, SingleWorkedCases)
{
  const float a = 1, b = 2, c = 3, d = 4;
  float m = NAN;
  int e = 0;
  EXPECT_EQ(QZT_SDET(&a, &b, &c, &d, &m, &e), -2.0f);
  EXPECT_EQ(m, -0.5f);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(qzt_sdet(a, b, c, d), -2.0f);
  // |b*c| beyond |a*d| by more than 2^128: the extra scale keeps the sign.
  const float x = 0x1p-100f, y = 0x1p100f;
  EXPECT_EQ(QZT_SDET(&x, &y, &y, &x, &m, &e), -INFINITY);
  EXPECT_EQ(m, -0.5f);
  EXPECT_EQ(e, 201);
  // Both products zero: a signed zero, e = 0.
  const float z = 0, mz = -0.0f, one = 1;
  EXPECT_TRUE(std::signbit(QZT_SDET(&mz, &z, &z, &one, &m, &e)));
  EXPECT_EQ(e, 0);
}

TEST(ArithDet, QuadWorkedCases)
{
  const __float128 a = scalbnq(1.5Q, 16000), z = 0, three = 3, mthree = -3;
  __float128 m;
  int e;
  EXPECT_TRUE(isinfq(QZT_XDET(&a, &z, &z, &a, &m, &e)));
  EXPECT_TRUE(m == 0.5625Q);
  EXPECT_EQ(e, 32002);
  EXPECT_TRUE(QZT_XDET(&three, &mthree, &mthree, &three, &m, &e) == 0);
  EXPECT_TRUE(m == 0);
  EXPECT_EQ(e, 4);
  const __float128 s = scalbnq(1.0Q, -16000), l = scalbnq(1.0Q, 16000);
  EXPECT_TRUE(QZT_XDET(&s, &l, &l, &s, &m, &e) < 0);
  EXPECT_TRUE(m == -0.5Q);
  EXPECT_EQ(e, 32001);
}

// Random entries over the whole exponent range and near-cancelling ones:
// m*2^e within 2 units of the last place of the exact a*d - b*c, m a
// fraction, and the result m*2^e rounded once.
template <class T> void random_det(int emin, int emax)
{
  std::mt19937_64 g(12345);
  double worst = 0;
  for (int it = 0; it < 20000; ++it) {
    const bool cancel = it % 2;
    const int lo = cancel ? emin / 2 : emin, hi = cancel ? emax / 2 : emax;
    const T a = qt::random_in<T>(g, lo, hi), b = qt::random_in<T>(g, lo, hi), d = qt::random_in<T>(g, lo, hi);
    T c = qt::random_in<T>(g, lo, hi);
    if (cancel) {
      // c near a*d/b, so that a*d - b*c cancels in most of its digits.
      const T q = T(__float128(a) * __float128(d) / __float128(b));
      if (q != T(0) && std::isfinite(double(q)))
        c = q;
    }
    T m;
    int e;
    const T r = qdet(&a, &b, &c, &d, &m, &e);
    Mp ref;
    qt::det2(ref, a, b, c, d);
    const double u = qt::ulps(m, e, ref);
    worst = std::max(worst, u);
    ASSERT_LE(u, 2.0) << double(a) << ' ' << double(b) << ' ' << double(c) << ' ' << double(d);
    const T am = m < 0 ? -m : m;
    ASSERT_TRUE(m == T(0) || (am >= T(0.5) && am < T(1)));
    ASSERT_TRUE(r == T(scalbnq(__float128(m), e)));
  }
  ::testing::Test::RecordProperty("worst_ulps", std::to_string(worst));
}

TEST(ArithDet, SingleAgainstMpfr) { random_det<float>(-150, 128); }
TEST(ArithDet, DoubleAgainstMpfr) { random_det<double>(-1075, 1024); }
TEST(ArithDet, QuadAgainstMpfr) { random_det<__float128>(-16495, 16384); }

}  // namespace
