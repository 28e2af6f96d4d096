// Number formatting and the error stop.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "qzt_sys.h"

namespace {

// The text is always 25 characters: a sign or blank, one digit, the point, 17 decimals and a
// three-digit exponent. Infinities are padded with blanks to the same width, so columns stay
// aligned and 26 bytes suffice.
TEST(SysFmt, Double)
{
  const struct {
    double x;
    const char *want;
  } cases[] = {
      {1.0, " 1.00000000000000000E+000"},
      {-2.5, "-2.50000000000000000E+000"},
      {1e300, " 1.00000000000000005E+300"},
      {0x1p-1074, " 4.94065645841246544E-324"},
      {DBL_MIN, " 2.22507385850720138E-308"},
      {DBL_EPSILON, " 2.22044604925031308E-016"},
      {DBL_MAX, " 1.79769313486231571E+308"},
      {0.0, " 0.00000000000000000E+000"},
      {-0.0, "-0.00000000000000000E+000"},
      {INFINITY, " INF                     "},
      {-INFINITY, "-INF                     "},
  };
  for (const auto &c : cases) {
    char buf[26];
    std::memset(buf, '#', sizeof buf);
    ASSERT_EQ(qzt_dtoa(buf, c.x), buf);
    EXPECT_STREQ(buf, c.want);
    EXPECT_EQ(std::strlen(buf), 25u);
  }
  char buf[26];
  ASSERT_EQ(qzt_dtoa(buf, NAN), buf);
  EXPECT_EQ(std::strlen(buf), 25u);
  // Only the letters and the width are checked for a NaN, not its sign or position.
  EXPECT_NE(std::strstr(buf, "NAN"), nullptr);
  EXPECT_EQ(qzt_dtoa(nullptr, 1.0), nullptr);
}

// Here the width is 16 plus the NUL. Two exponent digits are enough, as float values lie between
// E-45 and E+38.
TEST(SysFmt, Single)
{
  const struct {
    float x;
    const char *want;
  } cases[] = {
      {1.0f, " 1.000000000E+00"},
      {0x1p-149f, " 1.401298464E-45"},
      {FLT_MIN, " 1.175494351E-38"},
      {FLT_EPSILON, " 1.192092896E-07"},
      {FLT_MAX, " 3.402823466E+38"},
      {-0.1f, "-1.000000015E-01"},
      {INFINITY, " INF            "},
  };
  for (const auto &c : cases) {
    char buf[17];
    ASSERT_EQ(qzt_stoa(buf, c.x), buf);
    EXPECT_STREQ(buf, c.want);
  }
  EXPECT_EQ(qzt_stoa(nullptr, 1.0f), nullptr);
}

// The stop names the source file without its directories and the line.
TEST(SysFmtDeathTest, Stop)
{
  // Must stay directly above the stop, whose own line number it predicts.
  const int line = __LINE__ + 1;
  // The pattern is anchored at both ends, so any additional output on stderr would fail the match.
  EXPECT_EXIT(QZT_STOP("went wrong"), ::testing::ExitedWithCode(1),
              "^\nsys_fmt\\.cpp\\(" + std::to_string(line) + "\\): went wrong\n$");
}

}  // namespace
