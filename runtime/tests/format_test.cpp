// Formatted output: exact strings worked out by hand from the edit
// descriptors' rules, and the digits of ES fields checked against MPFR.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "qzt/testing/oracle.h"
#include "rt.h"

using rt::quad;

namespace {

// Compares whole strings returned by the rt formatters with expected text, so padding, sign and
// width count as much as digits. Rule tests walk tables of literals, while the random test
// assembles its expected fields from an independent conversion through es_from_mpfr. A value too
// wide for its field must come back as a full width of asterisks, which stars builds for the
// longer fields. The last test looks at the floating-point exception flags instead of the text.
std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

TEST(Format, StringsOfTheSolversAndCheckers) {
  const quad s3 = sqrtq(3.0Q);
  EXPECT_EQ(rt::fmt_ES(s3, 25, 17, 3), " 1.73205080756887729E+000");
  EXPECT_EQ(rt::fmt_ES(s3, 16, 9, 2), " 1.732050808E+00");
  EXPECT_EQ(rt::fmt_ES(0.0Q, 25, 17, 3), " 0.00000000000000000E+000");
  EXPECT_EQ(rt::fmt_ES(0.0, 25, 17, 3), " 0.00000000000000000E+000");
  EXPECT_EQ(rt::fmt_ES(0.0f, 16, 9, 2), " 0.000000000E+00");
  EXPECT_EQ(rt::fmt_ES(0.5, 25, 17, 3), " 5.00000000000000000E-001");
  EXPECT_EQ(rt::fmt_ES(-0.5, 25, 17, 3), "-5.00000000000000000E-001");
  EXPECT_EQ(rt::fmt_ES(-0.0Q, 25, 17, 3), "-0.00000000000000000E+000");
  EXPECT_EQ(rt::fmt_ES(-0.0f, 16, 9, 2), "-0.000000000E+00");
  // An exponent of three digits fits E3; one of four digits does not.
  EXPECT_EQ(rt::fmt_ES(rt::read_f128("1E-400"), 25, 17, 3), " 1.00000000000000000E-400");
  EXPECT_EQ(rt::fmt_ES(rt::read_f128("1E-4000"), 25, 17, 3), stars(25));
  EXPECT_EQ(rt::fmt_ES(rt::read_f128("1E+1000"), 25, 17, 3), stars(25));
  // 1e-100 needs three exponent digits and E2 has two, so the whole field turns to asterisks;
  // 1e-99 below is the last power of ten that fits.
  EXPECT_EQ(rt::fmt_ES(1e-100, 16, 9, 2), stars(16));
  EXPECT_EQ(rt::fmt_ES(1e-99, 16, 9, 2), " 1.000000000E-99");
  // The binary128 field of 45 characters.
  EXPECT_EQ(rt::fmt_ES(1.0Q / 3.0Q, 45, 36, 4), " 3.333333333333333333333333333333333173E-0001");
}

// One value with its edit descriptor: w is the width, d the digits after the point, e the exponent
// digits. e = 0 means that the descriptor gives no exponent width, and es selects fmt_ES over
// fmt_E.
struct ECase {
  double v;
  int w, d, e;
  bool es;
  const char *want;
};

// E puts the first significant digit after the point and ES puts it before, so the E exponent is
// one higher: 1.0 is 0.1000E+01 here, but 1.00E+00 under ES.
TEST(Format, EAndESRules) {
  const ECase cases[] = {
      {1.0, 10, 4, 0, false, "0.1000E+01"},
      {1.0, 9, 4, 0, false, ".1000E+01"},       // no room for the optional 0
      {-1.0, 10, 4, 0, false, "-.1000E+01"},
      {-1.0, 11, 4, 0, false, "-0.1000E+01"},
      {1.0, 8, 4, 0, false, "********"},
      {1e150, 12, 4, 0, false, "  0.1000+151"},  // Ew.d drops the E above 99
      {1e-150, 12, 4, 0, false, "  0.1000-149"},
      {1e100, 12, 4, 2, false, "************"},  // exponent 101 needs E3
      {0.0, 10, 4, 0, false, "0.0000E+00"},
      {-0.0, 11, 4, 0, false, "-0.0000E+00"},
      {0.99996, 10, 4, 0, false, "0.1000E+01"},  // rounding carries into the exponent
      {9.99996, 10, 3, 2, true, " 1.000E+01"},
      {123.456, 11, 3, 3, true, " 1.235E+002"},
      {-123.456, 10, 3, 2, true, "-1.235E+02"},
      {-123.456, 9, 3, 2, true, "*********"},
      {5.0, 7, 0, 2, true, " 5.E+00"},
      {0.125, 8, 1, 2, true, " 1.2E-01"},       // a tie goes to the even digit
      {0.375, 8, 1, 2, true, " 3.8E-01"},
      {1.0, 0, 2, 2, true, "1.00E+00"},          // w = 0: minimal width
  };
  for (const ECase &c : cases) {
    std::string got = c.es ? rt::fmt_ES(c.v, c.w, c.d, c.e) : rt::fmt_E(c.v, c.w, c.d, c.e);
    EXPECT_EQ(got, c.want) << (c.es ? "ES" : "E") << c.w << "." << c.d << "E" << c.e << " of " << c.v;
  }
}

// w = 0 asks for the narrowest field that holds the value, so 3.14159 with d = 2 gives the four
// characters 3.14.
struct FCase {
  double v;
  int w, d;
  const char *want;
};

// The zero before the point is the first thing given up when space is short: -0.500 needs six
// characters, so width 5 yields -.500. Asterisks appear when even that form is too wide.
TEST(Format, FRules) {
  const FCase cases[] = {
      {0.5, 5, 3, "0.500"},
      {0.5, 4, 3, ".500"},       // the 0 before the point is optional
      {0.5, 3, 3, "***"},
      {-0.5, 5, 3, "-.500"},
      {-0.0, 5, 1, " -0.0"},     // -0 keeps its sign
      {-0.001, 5, 1, " -0.0"},
      {2.0, 3, 0, " 2."},
      {2.5, 3, 0, " 2."},        // tie to even
      {3.5, 3, 0, " 4."},
      {0.125, 5, 2, " 0.12"},
      {1234.5, 6, 1, "1234.5"},
      {1234.5, 5, 1, "*****"},
      {3.14159, 0, 2, "3.14"},
      {-3.14159, 0, 2, "-3.14"},
      {1e20, 24, 1, " 100000000000000000000.0"},
  };
  for (const FCase &c : cases)
    EXPECT_EQ(rt::fmt_F(c.v, c.w, c.d), c.want) << "F" << c.w << "." << c.d << " of " << c.v;
  // 36 decimals and the leading "0." make 38 characters, hence two blanks. The digits leave the
  // run of 3s at the 35th decimal because the binary128 quotient is not exactly 1/3.
  EXPECT_EQ(rt::fmt_F(1.0Q / 3.0Q, 40, 36), "  0.333333333333333333333333333333333317");
  // The digits must come from the binary32 value, about 0.10000000149, and not from the decimal
  // 0.1.
  EXPECT_EQ(rt::fmt_F(0.1f, 12, 10), "0.1000000015");
}

// m is the minimum number of digits, filled with zeros, and -1 means none was given. With m = 0
// the value 0 has no digits at all and leaves a blank field. The smallest 64-bit integer is
// included because its magnitude does not fit the signed type.
TEST(Format, IRules) {
  struct {
    std::int64_t v;
    int w, m;
    const char *want;
  } const cases[] = {
      {3, 11, -1, "          3"},
      {1234, 12, -1, "        1234"},
      {0, 6, -1, "     0"},
      {-2, 6, -1, "    -2"},
      {99, 2, -1, "99"},
      {100, 2, -1, "**"},
      {-5, 2, -1, "-5"},
      {-10, 2, -1, "**"},
      {7, 5, 3, "  007"},
      {-7, 5, 3, " -007"},
      {0, 3, 0, "   "},
      {250, 6, 6, "000250"},
      {-12, 0, -1, "-12"},
      {std::numeric_limits<std::int64_t>::min(), 20, -1, "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::min(), 19, -1, "*******************"},
  };
  for (const auto &c : cases) EXPECT_EQ(rt::fmt_I(c.v, c.w, c.m), c.want) << c.v << " I" << c.w << "." << c.m;
}

// The long word needs 8 characters, or 9 with a minus sign; below that the field falls back to
// Inf, which needs 3 or 4. NaN is printed without its sign.
TEST(Format, InfinityAndNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double v;
    int w;
    const char *want;
  } const cases[] = {
      {inf, 25, "                 Infinity"},
      {-inf, 25, "                -Infinity"},
      {inf, 8, "Infinity"},
      {-inf, 9, "-Infinity"},
      {-inf, 8, "    -Inf"},
      {inf, 7, "    Inf"},
      {inf, 3, "Inf"},
      {inf, 2, "**"},
      {-inf, 3, "***"},
      {nan, 16, "             NaN"},
      {-nan, 3, "NaN"},
      {nan, 2, "**"},
  };
  for (const auto &c : cases) {
    // One expected string serves ES, F and E, since only the width matters for these values; the
    // cast in the last check selects the binary128 overload.
    EXPECT_EQ(rt::fmt_ES(c.v, c.w, 9, 2), c.want) << c.v << " in " << c.w;
    EXPECT_EQ(rt::fmt_F(c.v, c.w, 2), c.want) << c.v << " in " << c.w;
    EXPECT_EQ(rt::fmt_E(static_cast<quad>(c.v), c.w, 9, 2), c.want) << c.v << " in " << c.w;
  }
}

// The ES field built from MPFR's correctly rounded digits ("d.ddde+x").
std::string es_from_mpfr(const std::string &sci, int w, int e) {
  // Going through an integer drops the sign and any leading zeros of the exponent, which is then
  // padded to exactly e digits: "1.5e-07" with w = 10 and e = 3 becomes "  1.5E-007". The exponent
  // must fit e digits and the result must fit w, because both padding counts are unsigned
  // differences.
  std::size_t p = sci.find('e');
  int x = std::stoi(sci.substr(p + 1));
  std::string ex = std::to_string(x < 0 ? -x : x);
  std::string s = sci.substr(0, p) + "E" + (x < 0 ? "-" : "+") + std::string(e - ex.size(), '0') + ex;
  return std::string(w - s.size(), ' ') + s;
}

TEST(Format, BinaryToDecimalAgreesWithMpfr) {
  // Hard cases: the extremes of each format, and random bit patterns of
  // every exponent; each printed with the widths the programs use.
  std::mt19937_64 gen(20240501);
  // The smallest subnormal, the largest finite value and, in the list, the smallest normal number.
  const quad qmin_sub = qt::from_words(0, 1);
  const quad qmax = qt::from_words(0x7ffeffffffffffffULL, 0xffffffffffffffffULL);
  const quad fixed[] = {qmin_sub, qmax, qt::from_words(0x0001000000000000ULL, 0), sqrtq(2.0Q),
                        1.0Q / 3.0Q, 0.5Q, 1e-4000Q};
  for (quad x : fixed) {
    EXPECT_EQ(rt::fmt_ES(x, 45, 36, 4), es_from_mpfr(qt::sci(x, 36), 45, 4));
    EXPECT_EQ(rt::fmt_ES(-x, 45, 36, 4), es_from_mpfr(qt::sci(-x, 36), 45, 4));
  }
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t hi = gen(), lo = gen();
    // The sign bit is cleared so that the test below can compare the 15 exponent bits directly;
    // negative values are covered by the fixed list.
    hi &= 0x7fffffffffffffffULL;
    if ((hi >> 48) == 0x7fff) continue;  // Inf and NaN
    quad x = qt::from_words(hi, lo);
    std::string want36 = es_from_mpfr(qt::sci(x, 36), 45, 4);
    ASSERT_EQ(rt::fmt_ES(x, 45, 36, 4), want36) << i;
    // The exponent is taken after rounding to 17 decimals, since rounding up can carry it from 999
    // to 1000, which no longer fits E3.
    int xe = std::stoi(qt::sci(x, 17).substr(qt::sci(x, 17).find('e') + 1));
    if (xe > -1000 && xe < 1000) {
      ASSERT_EQ(rt::fmt_ES(x, 25, 17, 3), es_from_mpfr(qt::sci(x, 17), 25, 3)) << i;
    }
  }
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = gen() & 0x7fffffffffffffffULL;
    double x;
    std::memcpy(&x, &bits, 8);
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(rt::fmt_ES(x, 25, 17, 3), es_from_mpfr(qt::sci(static_cast<long double>(x), 17), 25, 3)) << i;
    // Scaling moves large doubles into binary32 range, for example 2^1000 to 2^100. Smaller ones
    // underflow to zero and are skipped.
    float f = static_cast<float>(x * 0x1p-900);
    if (std::isfinite(f) && f != 0) {
      std::string sf = qt::sci(static_cast<long double>(f), 9);
      int fe = std::stoi(sf.substr(sf.find('e') + 1));
      if (fe > -100) {
        ASSERT_EQ(rt::fmt_ES(f, 16, 9, 2), es_from_mpfr(sf, 16, 2)) << i;
      }
    }
    // The square reaches decimal exponents beyond those of binary64 and can fill the longer
    // significand of long double.
    long double l = static_cast<long double>(x) * static_cast<long double>(x);
    if (std::isfinite(l)) {
      ASSERT_EQ(rt::fmt_ES(l, 30, 21, 4), es_from_mpfr(qt::sci(l, 21), 30, 4)) << i;
    }
  }
}

// Reals show 9, 17 or 36 significant digits by format. Without an exponent, its place stays blank:
// four, five or six trailing characters.
TEST(Format, FreeFormItems) {
  EXPECT_EQ(rt::free_item(std::int32_t{1}), "          1");
  EXPECT_EQ(rt::free_item(std::int32_t{-2147483647 - 1}), "-2147483648");
  EXPECT_EQ(rt::free_item(std::int64_t{-5}), "                  -5");
  EXPECT_EQ(rt::free_item(1.0f), "  1.00000000    ");
  EXPECT_EQ(rt::free_item(0.5f), " 0.500000000    ");
  EXPECT_EQ(rt::free_item(1e10f), "  1.00000000E+10");
  // Binary32 values are 8 apart here, so the literal is stored as 123456792.
  EXPECT_EQ(rt::free_item(123456789.0f), "  123456792.    ");
  EXPECT_EQ(rt::free_item(0.0), "  0.0000000000000000     ");
  EXPECT_EQ(rt::free_item(-0.0), " -0.0000000000000000     ");
  EXPECT_EQ(rt::free_item(0.1), " 0.10000000000000001     ");
  EXPECT_EQ(rt::free_item(-2.5e-300), " -2.5000000000000000E-300");
  EXPECT_EQ(rt::free_item(1.0Q), "  1.00000000000000000000000000000000000      ");
  EXPECT_EQ(rt::free_item(std::numeric_limits<double>::infinity()), "                 Infinity");
  EXPECT_EQ(rt::free_item(rt::cf32{1.0f, -2.0f}), "           (1.00000000,-2.00000000)");

  // A line: one blank first, blanks between items, none between two texts.
  EXPECT_EQ((rt::FreeLine() << std::int32_t{1} << "," << std::int32_t{2}).str(), "           1 ,           2");
  // fmt_I returns text, so its digit joins the neighbouring texts without a blank, unlike an
  // integer item.
  EXPECT_EQ((rt::FreeLine() << "args: N [SEED1 ... SEED" << rt::fmt_I(2, 1) << "]").str(),
            " args: N [SEED1 ... SEED2]");
  EXPECT_EQ((rt::FreeLine() << std::int32_t{-4}).str(), "          -4");
  EXPECT_EQ(rt::free_line("dmkhyp.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]"),
            " dmkhyp.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]");
}

TEST(Format, ConversionsRaiseNoFlags) {
  // Cleared first, so that flags left by earlier arithmetic do not count against the conversions,
  // whose inputs include results out of range.
  std::feclearexcept(FE_ALL_EXCEPT);
  (void)rt::fmt_ES(rt::read_f128("1e-4950"), 45, 36, 4);
  (void)rt::fmt_F(1e300, 0, 3);
  (void)rt::read_f64("1e-400");
  (void)rt::read_f32("1e60");
  (void)rt::free_item(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
