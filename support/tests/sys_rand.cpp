// Hardware random values: bounds, exponent windows, and sources that fail
// or are stuck.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "qzt_rand.hpp"
#include "qzt_sys.h"

namespace {

template <class T> bool in_window(T x, T lo, T hi)
{
  const T a = std::fabs(x);
  return std::isfinite(x) && a >= lo && a <= hi;
}

TEST(SysRand, OpenClose)
{
  const int fd = qzt_ran_open();
  EXPECT_EQ(fd, 1);
  EXPECT_EQ(qzt_ran_close(&fd), 0);
  const int neg = -1;
  EXPECT_EQ(qzt_ran_close(&neg), -1);
  EXPECT_EQ(qzt_ran_close(nullptr), -1);
  // A negative descriptor draws +0.0.
  EXPECT_EQ(std::signbit(qzt_ran_safe_f(&neg, nullptr)), false);
  EXPECT_EQ(qzt_ran_safe_f(&neg, nullptr), 0.0f);
  EXPECT_EQ(qzt_ran_safe_d(&neg, nullptr), 0.0);
}

TEST(SysRand, Windows)
{
  const int fd = qzt_ran_open();
  ASSERT_EQ(fd, 1);
  const float fhi = 0x1.fffffep125f;
  const double dhi = 0x1.fffffffffffffp1021;
  int neg = 0, sub = 0;
  for (int i = 0; i < 4000; ++i) {
    const float f = qzt_ran_safe_f(&fd, nullptr);
    const double d = qzt_ran_safe_d(&fd, nullptr);
    ASSERT_TRUE(in_window(f, FLT_MIN, fhi)) << f;
    ASSERT_TRUE(in_window(d, DBL_MIN, dhi)) << d;
    neg += std::signbit(f) + std::signbit(d);
    const int p100 = 100, m30 = -30;
    ASSERT_TRUE(in_window(qzt_ran_safe_f(&fd, &p100), 0x1p-26f, fhi));
    const float z = qzt_ran_safe_f(&fd, &m30);
    ASSERT_TRUE(in_window(z, 0.0f, fhi));
    sub += std::fpclassify(z) == FP_SUBNORMAL || z == 0;
  }
  EXPECT_GT(neg, 2000);  // both signs come up
  EXPECT_GT(sub, 0);     // P = -30 admits zeros and subnormals
  // The largest admissible exponents leave a window of one binade.
  const int pf = 251, pd = 2043;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(in_window(qzt_ran_safe_f(&fd, &pf), 0x1p125f, fhi));
    ASSERT_TRUE(in_window(qzt_ran_safe_d(&fd, &pd), 0x1p1021, dhi));
  }
}

TEST(SysRand, NoAdmissibleValueEnds)
{
  const int fd = qzt_ran_open();
  const int pf = 252, pd = 2044, huge = 1 << 30;
  errno = 0;
  EXPECT_TRUE(std::isnan(qzt_ran_safe_f(&fd, &pf)));
  EXPECT_EQ(errno, EDOM);
  EXPECT_TRUE(std::isnan(qzt_ran_safe_d(&fd, &pd)));
  EXPECT_TRUE(std::isnan(qzt_ran_safe_d(&fd, &huge)));
  const int low = -(1 << 30);
  EXPECT_TRUE(in_window(qzt_ran_safe_d(&fd, &low), 0.0, DBL_MAX));
}

// Sources standing in for the instruction: one that never delivers, one
// stuck at all ones (a NaN pattern), one that delivers after a few
// failures, one whose first words are inadmissible.
TEST(SysRand, FailingSources)
{
  const int fd = 1;
  auto never = [](std::uint64_t &) { return false; };
  errno = 0;
  EXPECT_TRUE(std::isnan(qzt::ran::safe<double>(&fd, nullptr, never)));
  EXPECT_EQ(errno, EIO);
  auto ones = [](std::uint32_t &w) { w = 0xFFFFFFFFu; return true; };
  errno = 0;
  EXPECT_TRUE(std::isnan(qzt::ran::safe<float>(&fd, nullptr, ones)));
  EXPECT_EQ(errno, EIO);
  int fails = 0;
  auto late = [&](std::uint64_t &w) {
    if (fails < 5) {
      ++fails;
      return false;
    }
    double v = -3.25;
    std::memcpy(&w, &v, 8);
    return true;
  };
  EXPECT_EQ(qzt::ran::safe<double>(&fd, nullptr, late), -3.25);
  const std::uint32_t words[] = {0x7F800000u /* inf */, 0x00000001u /* subnormal */,
                                 0x7F000000u /* above max/4 */, 0x3FC00000u /* 1.5 */};
  int i = 0;
  auto seq = [&](std::uint32_t &w) { w = words[i++]; return true; };
  EXPECT_EQ(qzt::ran::safe<float>(&fd, nullptr, seq), 1.5f);
  EXPECT_EQ(i, 4);
}

}  // namespace
