// Free-form reads: the grammar, correct rounding straight to each format
// (checked against MPFR), and the run-time errors of malformed input.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "qzt/testing/oracle.h"
#include "qzt/testing/scratch.h"
#include "rt.h"

using rt::quad;

namespace {

const quad kMinSubnormal128 = ldexpq(1.0Q, -16494);

TEST(FreeRead, Integers) {
  struct {
    const char *text;
    std::int64_t want;
  } const cases[] = {
      {"5", 5},        {"  -12  ", -12}, {"+7", 7},          {"007", 7},       {"12,34", 12},
      {"3/", 3},       {"\t9 x", 9},     {"2147483647", 2147483647},         {"-2147483648", -2147483648LL},
      {"100        ", 100},  // a blank-padded argument text
  };
  for (const auto &c : cases) {
    EXPECT_EQ(rt::read_i32(c.text), c.want) << c.text;
    EXPECT_EQ(rt::read_i64(c.text), c.want) << c.text;
  }
  EXPECT_EQ(rt::read_i64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(rt::read_i64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(FreeRead, RealNotations) {
  struct {
    const char *text;
    double want;
  } const cases[] = {
      {"1", 1.0},       {"1.", 1.0},         {".5", 0.5},       {"-.5", -0.5},     {"1e3", 1000.0},
      {"1E+3", 1000.0}, {"1d3", 1000.0},     {"2.5D-1", 0.25},  {"1.5q1", 15.0},   {"1.0+5", 1e5},
      {"4.0-1", 0.4},   {"0.25 7", 0.25},    {" 0.25,7", 0.25}, {"-0", -0.0},      {"1e400", HUGE_VAL},
      {"2.5e-3", 2.5e-3},
  };
  for (const auto &c : cases) {
    double got = rt::read_f64(c.text);
    EXPECT_EQ(got, c.want) << c.text;
    EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.text;
  }
  EXPECT_TRUE(std::isinf(rt::read_f64("inf")));
  EXPECT_TRUE(std::isinf(rt::read_f64("-Infinity")) && rt::read_f64("-Infinity") < 0);
  EXPECT_TRUE(std::isnan(rt::read_f64("NaN")));
  EXPECT_TRUE(std::isnan(rt::read_f32("nan")));
  EXPECT_TRUE(isnanq(rt::read_f128("NAN")));
  EXPECT_EQ(rt::read_f128("1.5q-7"), 1.5e-7Q);
  rt::cf64 z = rt::read_c64("  ( 1.5 , -2e1 ) 9");
  EXPECT_EQ(z.re, 1.5);
  EXPECT_EQ(z.im, -20.0);
  rt::cf32 zf = rt::read_c32("(0.1,3)");
  EXPECT_EQ(zf.re, 0.1f);
  EXPECT_EQ(zf.im, 3.0f);
  rt::cf128 zq = rt::read_c128("(0.1,-0.1)");
  EXPECT_EQ(zq.re, 0.1Q);
  EXPECT_EQ(zq.im, -0.1Q);
}

TEST(FreeRead, Binary32IsRoundedOnceFromTheDecimal) {
  // Just above the midpoint of 1 and 1 + 2^-23: through binary64 it would
  // land on the midpoint and round to even (1); read directly it is above.
  EXPECT_EQ(rt::read_f32("1.00000005960464477539062500000001"), 1.0f + 0x1p-23f);
  EXPECT_EQ(rt::read_f32("1.000000059604644775390625"), 1.0f);  // the midpoint itself: even
  // Smallest subnormals and the edge of overflow.
  EXPECT_EQ(rt::read_f32("1.401298464324817e-45"), 0x1p-149f);
  EXPECT_EQ(rt::read_f32("7e-46"), 0.0f);  // below half the smallest subnormal
  EXPECT_EQ(rt::read_f32("7.1e-46"), 0x1p-149f);
  EXPECT_EQ(rt::read_f64("4.9406564584124654e-324"), 0x1p-1074);
  EXPECT_EQ(rt::read_f128("6.475175119438025110924438958227646552e-4966"), kMinSubnormal128);
  EXPECT_TRUE(std::isinf(rt::read_f32("3.4028236e38")));
  EXPECT_EQ(rt::read_f32("3.4028235e38"), std::numeric_limits<float>::max());
}

// The sign bit of a value of any format.
template <class T> bool negative(T x) { return qt::bits(x) >> (8 * qt::Fmt<T>::BYTES - 1); }

TEST(FreeRead, NanAndZeroKeepTheirSignInEveryFormat) {
  EXPECT_TRUE(std::isnan(rt::read_f32("-nan")) && negative(rt::read_f32("-nan")));
  EXPECT_TRUE(std::isnan(rt::read_f64("-NaN")) && negative(rt::read_f64("-NaN")));
  EXPECT_TRUE(isnanq(rt::read_f128("-nan")) && negative(rt::read_f128("-nan")));
  EXPECT_TRUE(isnanq(rt::read_f128("+nan")) && !negative(rt::read_f128("+nan")));
  EXPECT_TRUE(!negative(rt::read_f128("nan")) && !negative(rt::read_f64("nan")));
  const rt::cf128 z = rt::read_c128("(-nan, nan)");
  EXPECT_TRUE(isnanq(z.re) && negative(z.re) && isnanq(z.im) && !negative(z.im));
  const rt::cf64 w = rt::read_c64("(nan,-NAN)");
  EXPECT_TRUE(!negative(w.re) && negative(w.im));
  EXPECT_TRUE(negative(rt::read_f128("-0")) && negative(rt::read_f32("-0.0e5")));
  EXPECT_TRUE(negative(rt::read_f128("-inf")) && isinfq(rt::read_f128("-Infinity")));
}

// The README's grammar of one value, for the generated texts below: leading
// blanks (space, tab, carriage return), the value, then the end of the text
// or a separator (blank, comma, slash) and anything.
const char kReal[] =
    "([+-]?)(?:([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[EeDdQq]([+-]?[0-9]+)|([+-][0-9]+))?"
    "|([iI][nN][fF](?:[iI][nN][iI][tT][yY])?)|([nN][aA][nN]))";
const std::regex kRealText(std::string("[ \t\r]*") + kReal + "(?:[ \t\r,/][\\s\\S]*)?");
const std::regex kComplexText(std::string("[ \t\r]*\\([ \t\r]*") + kReal + "[ \t\r]*,[ \t\r]*" +
                              kReal + "[ \t\r]*\\)(?:[ \t\r,/][\\s\\S]*)?");

// One real of the grammar from its submatches (sign, mantissa, lettered or
// bare-sign exponent, inf, nan), rounded once by MPFR.
template <class T> T expected(const std::smatch &m, int at) {
  const bool neg = m[at] == "-";
  T v;
  if (m[at + 4].matched) {
    v = qt::from_decimal<T>("inf");
  } else if (m[at + 5].matched) {
    v = static_cast<T>(std::numeric_limits<double>::quiet_NaN());  // positive
  } else {
    std::string mant = m[at + 1];
    if (mant.front() == '.') mant = "0" + mant;
    if (mant.back() == '.') mant += "0";
    const std::string ex = m[at + 2].matched ? m[at + 2].str() : m[at + 3].matched ? m[at + 3].str() : "0";
    v = qt::from_decimal<T>(mant + "e" + ex);
  }
  return neg ? -v : v;
}

// Random texts of the grammar and near it: every notation, exponents that
// overflow, underflow and land among the subnormals of each format, long
// mantissas, blanks and separators.  What the grammar takes must read as
// MPFR rounds it, in each format, raising no flag.
std::string random_text(std::mt19937_64 &g) {
  auto pick = [&](const char *set) { return set[g() % std::strlen(set)]; };
  std::string s;
  for (int k = static_cast<int>(g() % 3); k > 0; --k) s += pick(" \t\r");
  if (g() % 4 == 0) s += pick("+-");
  if (g() % 10 == 0) {
    const char *words[] = {"inf", "Infinity", "NAN", "nan", "iNf", "infinit", "nan(1)", "nanq"};
    s += words[g() % 8];
  } else {
    const int nd = 1 + static_cast<int>(g() % 40), point = static_cast<int>(g() % (nd + 2)) - 1;
    for (int k = 0; k < nd; ++k) {
      if (k == point) s += '.';
      s += static_cast<char>('0' + g() % 10);
    }
    if (point == nd) s += '.';
    const int form = static_cast<int>(g() % 8);
    if (form < 6) {
      if (form < 5) s += pick("EeDdQq");
      if (form == 5 || g() % 2) s += pick("+-");
      // Mostly moderate, sometimes at the ends of binary32, binary64, binary128.
      const int ends[] = {30, 30, 330, 4970, 50};
      s += std::to_string(g() % (ends[g() % 5] + 1));
    }
  }
  if (g() % 3 == 0) s += pick(" \t\r,/");
  if (g() % 8 == 0) s += pick("x5.\ne");
  return s;
}

// Equal bits; for a NaN, a NaN of the same sign (payloads are not read).
template <class T> bool agree(T got, T want) {
  if (want != want) return got != got && negative(got) == negative(want);
  return qt::same(got, want);
}

TEST(FreeRead, GeneratedTextsAgreeWithMpfr) {
  std::mt19937_64 g(7);
  int taken = 0, flags = 0;
  auto read = [&flags](auto fn) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto v = fn();
    flags |= std::fetestexcept(FE_ALL_EXCEPT);
    return v;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string s = random_text(g);
    std::smatch m;
    if (!std::regex_match(s, m, kRealText)) continue;
    ++taken;
    ASSERT_TRUE(agree(read([&] { return rt::read_f32(s); }), expected<float>(m, 1))) << '"' << s << '"';
    ASSERT_TRUE(agree(read([&] { return rt::read_f64(s); }), expected<double>(m, 1))) << '"' << s << '"';
    ASSERT_TRUE(agree(read([&] { return rt::read_f128(s); }), expected<qt::quad>(m, 1))) << '"' << s << '"';
    const std::string z = "( " + s.substr(0, s.find_first_of(",/")) + " ,-1.5)";
    std::smatch mz;
    if (std::regex_match(z, mz, kComplexText)) {
      const rt::cf128 c = read([&] { return rt::read_c128(z); });
      ASSERT_TRUE(agree(c.re, expected<qt::quad>(mz, 1)) && c.im == -1.5Q) << z;
    }
  }
  EXPECT_GT(taken, 10000);
  EXPECT_EQ(flags, 0);
}

// What the grammar does not take ends the reading with error 3, never with
// a value: a sample of the generated texts.
TEST(FreeReadDeathTest, GeneratedTextsOutsideTheGrammarAreRejected) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::mt19937_64 g(8);
  int rejected = 0;
  for (int i = 0; i < 20000 && rejected < 150; ++i) {
    const std::string s = random_text(g);
    if (std::regex_match(s, kRealText) || s.find_first_not_of(" \t\r") == std::string::npos) continue;
    ++rejected;
    EXPECT_EXIT(rt::read_f64(s), testing::ExitedWithCode(3), "Run-time error 3") << '"' << s << '"';
  }
  EXPECT_EQ(rejected, 150);
}

TEST(FreeRead, TextFileRecords) {
  qt::Scratch dir("rt_freeread");
  const std::string path = dir.path("values.txt");
  qt::put(path, "0.25 7\n\n   \n  -1.5e2 , x\r\n3\n(1,2) tail\n\n");
  rt::TextReader r(path);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.f64(), 0.25);    // the 7 on the same record is not read
  EXPECT_EQ(r.f32(), -150.0f); // blank records are skipped
  EXPECT_EQ(r.i64(), 3);
  rt::cf64 z = r.c64();
  EXPECT_EQ(z.re, 1.0);
  EXPECT_EQ(z.im, 2.0);
  EXPECT_TRUE(r.at_end());
}

// Each malformed input ends the process with its run-time error number.
TEST(FreeReadDeathTest, MalformedInputIsARunTimeError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(rt::read_i32("abc"), testing::ExitedWithCode(2), "Run-time error 2: .*\"abc\"");
  EXPECT_EXIT(rt::read_i32("1.5"), testing::ExitedWithCode(2), "Run-time error 2");
  EXPECT_EXIT(rt::read_i32("12abc"), testing::ExitedWithCode(2), "Run-time error 2");
  EXPECT_EXIT(rt::read_i32(""), testing::ExitedWithCode(2), "Run-time error 2: .*no value");
  EXPECT_EXIT(rt::read_i32("   "), testing::ExitedWithCode(2), "Run-time error 2");
  EXPECT_EXIT(rt::read_i32(",5"), testing::ExitedWithCode(2), "Run-time error 2: .*null value");
  EXPECT_EXIT(rt::read_i32("2147483648"), testing::ExitedWithCode(4), "Run-time error 4");
  EXPECT_EXIT(rt::read_i32("-2147483649"), testing::ExitedWithCode(4), "Run-time error 4");
  EXPECT_EXIT(rt::read_i64("9223372036854775808"), testing::ExitedWithCode(4), "Run-time error 4");
  EXPECT_EXIT(rt::read_f64("1.2.3"), testing::ExitedWithCode(3), "Run-time error 3: .*\"1.2.3\"");
  EXPECT_EXIT(rt::read_f64("e5"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f64("1e"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f64("0x1p3"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f32("."), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f128("/"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_c64("(1,2"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_c64("(1 2)"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_c64("(1,2)x"), testing::ExitedWithCode(3), "Run-time error 3");
  // Outside the grammar: NaN payloads, and a line feed, which is no blank.
  EXPECT_EXIT(rt::read_f64("nan()"), testing::ExitedWithCode(3), "Run-time error 3: .*\"nan\\(\\)\"");
  EXPECT_EXIT(rt::read_f128("-NaN(123)"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f32("\n5"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_f64("5\n"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_c64("(1,\n2)"), testing::ExitedWithCode(3), "Run-time error 3");
  EXPECT_EXIT(rt::read_i32("7\n"), testing::ExitedWithCode(2), "Run-time error 2");
  EXPECT_EXIT(rt::read_i64("\n"), testing::ExitedWithCode(2), "Run-time error 2");
}

// The child of a "fast" death test is a fork: it reads the parent's file and
// leaves the parent to remove the folder.
TEST(FreeReadDeathTest, TextFileErrors) {
  GTEST_FLAG_SET(death_test_style, "fast");
  qt::Scratch dir("rt_freeread");
  const std::string path = dir.path("values.txt");
  qt::put(path, "1.0\n2.0\nthree\n");
  auto read_n = [&](int n) {
    rt::TextReader r(path);
    for (int i = 0; i < n; ++i) (void)r.f64();
  };
  EXPECT_EXIT(read_n(3), testing::ExitedWithCode(3), "Run-time error 3: .*\"three\" \\(line 3 of ");
  qt::put(path, "1.0\n2.0\n\n");
  EXPECT_EXIT(read_n(3), testing::ExitedWithCode(5), "Run-time error 5: ");
  std::remove(path.c_str());
  EXPECT_EXIT(read_n(1), testing::ExitedWithCode(7), "Run-time error 7: .*No such file");
}

// A text unit with `text` as its content, opened for reading.
struct TextUnit {
  qt::Scratch dir{"rt_listread"};
  int unit = 0;
  explicit TextUnit(const std::string &text) {
    qt::put(dir.path("rows.txt"), text);
    EXPECT_EQ(rt::open_text(dir.path("rows.txt"), rt::Status::old_file, rt::Action::read, unit), 0);
  }
  ~TextUnit() { rt::close_unit(unit); }
};

// One read of several values spans records, takes blanks and one comma as
// separators, and drops the rest of its last record.
TEST(ListRead, ValuesAcrossRecordsRestDropped) {
  TextUnit t(" 1.5  -2.0E+000,3\n\n  4D0 , 5 dropped\n 6.25 7\n(1.0E+000, -2.5E-001) ( 3 ,4)x\n8\n");
  {
    rt::ListRead rd(t.unit);
    const double want[] = {1.5, -2.0, 3.0, 4.0};
    for (double w : want) EXPECT_EQ(rd.next<double>(), w);
  }
  {
    rt::ListRead rd(t.unit);  // starts on the record after "5 dropped"
    EXPECT_EQ(rd.next<float>(), 6.25f);
    EXPECT_TRUE(rd.next<rt::quad>() == 7);
  }
  {
    rt::ListRead rd(t.unit);
    const rt::cf64 z = rd.next<rt::cf64>();
    EXPECT_EQ(z.re, 1.0);
    EXPECT_EQ(z.im, -0.25);
  }
  {
    rt::ListRead rd(t.unit);  // the record after "( 3 ,4)x"
    EXPECT_TRUE(rd.next<rt::quad>() == 8);
  }
}

TEST(ListReadDeathTest, MalformedNullAndShort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct {
    const char *text;
    int n, code;
    const char *msg;
  } cases[] = {
      {"1 2\n3 x4\n", 4, 3, "Run-time error 3: .*\"x4\" \\(in .*rows.txt"},
      {"1,,2\n", 3, 3, "Run-time error 3: .*null value"},
      {"1 / 2\n", 3, 3, "Run-time error 3: .*null value"},
      {"1 2\n\n", 3, 5, "Run-time error 5: .*rows.txt ends before"},
      {"", 1, 5, "Run-time error 5"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    TextUnit t(c.text);
    auto read = [&] {
      rt::ListRead rd(t.unit);
      for (int i = 0; i < c.n; ++i) (void)rd.next<double>();
    };
    EXPECT_EXIT(read(), testing::ExitedWithCode(c.code), c.msg);
  }
  TextUnit t("(1,2) 8\n");
  auto read_c = [&] {
    rt::ListRead rd(t.unit);
    for (int i = 0; i < 2; ++i) (void)rd.next<rt::cf32>();
  };
  EXPECT_EXIT(read_c(), testing::ExitedWithCode(3), "Run-time error 3: .*\"8\"");
}

}  // namespace
