// Recursive 2-norm and pair packing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "crmath.h"
#include "qzt/testing/oracle.h"
#include "qzt_arith.h"

using qt::Mp;

namespace {

std::uint64_t bits(double x)
{
  std::uint64_t b;
  std::memcpy(&b, &x, 8);
  return b;
}

TEST(ArithNrm, WorkedCases)
{
  const double x[8] = {-1, 1, 1, -1, 2, 2, -2, -2};
  const size_t four = 4;
  const double r = qzt_znrmf(&four, x);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%#F", r);
  EXPECT_STREQ(buf, "4.472136");
  EXPECT_EQ(r, std::sqrt(20.0));
  // Bad arguments: -0.0 for a null or zero count (also 2n wrapping to 0),
  // -2.0 for a null vector.
  const size_t zero = 0, wrap = size_t(1) << 63;
  EXPECT_EQ(bits(qzt_znrmf(nullptr, x)), bits(-0.0));
  EXPECT_EQ(bits(qzt_znrmf(&zero, x)), bits(-0.0));
  EXPECT_EQ(bits(qzt_znrmf(&wrap, x)), bits(-0.0));
  EXPECT_EQ(qzt_znrmf(&four, nullptr), -2.0);
  EXPECT_EQ(bits(qzt_dnrmf(&zero, x)), bits(-0.0));
  EXPECT_EQ(qzt_dnrmf(&four, nullptr), -2.0);
  // One entry: its magnitude; three entries: the first two, then the third.
  const size_t one = 1, three = 3;
  const double y[3] = {-0x1p-1074, 0, 0};
  EXPECT_EQ(qzt_dnrmf(&one, y), 0x1p-1074);
  const double z[3] = {0x1.0c1f61939f3eep-1, 0x1.55faf09b2f962p-3, 0x1.39c91adc8284bp-1};
  EXPECT_EQ(qzt_dnrmf(&three, z), cr_hypot(cr_hypot(z[0], z[1]), z[2]));
  EXPECT_NE(cr_hypot(cr_hypot(z[0], z[1]), z[2]), cr_hypot(z[0], cr_hypot(z[1], z[2])));
}

// Random vectors over a wide exponent range: no overflow or underflow, and
// within a unit per halving level of the exact norm (a unit of the
// subnormal spacing 2^-1074 when the norm lies below the normal range).
TEST(ArithNrm, AgainstMpfr)
{
  std::mt19937_64 g(5);
  for (size_t n = 1; n <= 200; ++n) {
    for (int rep = 0; rep < 5; ++rep) {
      std::vector<double> x(n);
      const int lo = rep == 0 ? 900 : rep == 1 ? -1074 : -500, hi = rep == 0 ? 1020 : rep == 1 ? -900 : 500;
      for (double &v : x)
        v = qt::random_in<double>(g, lo, hi);
      Mp s(2000), t(2000);
      mpfr_set_zero(s.v, 1);
      for (double v : x) {
        mpfr_set_d(t.v, v, MPFR_RNDN);
        mpfr_sqr(t.v, t.v, MPFR_RNDN);
        mpfr_add(s.v, s.v, t.v, MPFR_RNDN);
      }
      mpfr_sqrt(s.v, s.v, MPFR_RNDN);
      const double r = qzt_dnrmf(&n, x.data());
      int e;
      const double m = std::frexp(r, &e);
      const int levels = int(std::ceil(std::log2(double(n)))) + 1;
      if (mpfr_cmp_d(s.v, 0x1p-1022) >= 0) {
        ASSERT_LE(qt::ulps(m, e, s), 1.0 * levels) << n;
      } else {
        mpfr_sub_d(t.v, s.v, r, MPFR_RNDN);
        mpfr_mul_2si(t.v, t.v, 1074, MPFR_RNDN);
        ASSERT_LE(std::fabs(mpfr_get_d(t.v, MPFR_RNDN)), 1.0 * levels) << n;
      }
    }
  }
}

TEST(ArithPairPack, Bits)
{
  struct {
    float w;
    int p, q;
    std::uint64_t want;
  } const cases[] = {
      {0.0f, 1, 1, 0},
      {0.0f, 2, 3, (1u << 14) + 2},
      {0.0f, 1, 2, 1},  // the smallest subnormal
      {1.5f, 5, 7, bits(1.5) | (4u << 14) | 6u},
      {-0.25f, 32768, 16384, bits(-0.25) | (std::uint64_t(32767) << 14) | 16383u},
  };
  for (const auto &c : cases) {
    double d = 7;
    qzt_pair_pack(&d, &c.w, &c.p, &c.q);
    EXPECT_EQ(bits(d), c.want) << c.p << ' ' << c.q;
  }
}

}  // namespace
