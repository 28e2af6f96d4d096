// Free-form reads: the grammar, correct rounding straight to each format
// (checked against MPFR), and the run-time errors of malformed input.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>

#include "mpfr_ref.h"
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

TEST(FreeRead, DecimalToBinaryAgreesWithMpfr) {
  std::mt19937_64 gen(7);
  for (int i = 0; i < 3000; ++i) {
    // 1 to 40 significant digits, decimal exponent -30..30.
    int nd = 1 + static_cast<int>(gen() % 40);
    std::string s = (gen() & 1) ? "-" : "";
    for (int k = 0; k < nd; ++k) {
      s += static_cast<char>('0' + gen() % 10);
      if (k == 0) s += '.';
    }
    s += 'e';
    s += std::to_string(static_cast<int>(gen() % 61) - 30);
    Mp m24(24), m53(53), m113(113);
    mpfr_strtofr(m24.v, s.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_strtofr(m53.v, s.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_strtofr(m113.v, s.c_str(), nullptr, 10, MPFR_RNDN);
    ASSERT_EQ(rt::read_f32(s), mpfr_get_flt(m24.v, MPFR_RNDN)) << s;
    ASSERT_EQ(rt::read_f64(s), mpfr_get_d(m53.v, MPFR_RNDN)) << s;
    ASSERT_TRUE(rt::read_f128(s) == mpfr_get_float128(m113.v, MPFR_RNDN)) << s;
  }
}

TEST(FreeRead, TextFileRecords) {
  char path[] = "/tmp/rt_freeread_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream f(path, std::ios::binary);
    f << "0.25 7\n\n   \n  -1.5e2 , x\r\n3\n(1,2) tail\n\n";
  }
  rt::TextReader r(path);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.f64(), 0.25);    // the 7 on the same record is not read
  EXPECT_EQ(r.f32(), -150.0f); // blank records are skipped
  EXPECT_EQ(r.i64(), 3);
  rt::cf64 z = r.c64();
  EXPECT_EQ(z.re, 1.0);
  EXPECT_EQ(z.im, 2.0);
  EXPECT_TRUE(r.at_end());
  std::remove(path);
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
}

TEST(FreeReadDeathTest, TextFileErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char path[] = "/tmp/rt_freeread_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream f(path);
    f << "1.0\n2.0\nthree\n";
  }
  auto read_n = [&](int n) {
    rt::TextReader r(path);
    for (int i = 0; i < n; ++i) (void)r.f64();
  };
  EXPECT_EXIT(read_n(3), testing::ExitedWithCode(3), "Run-time error 3: .*\"three\" \\(line 3 of ");
  {
    std::ofstream f(path);
    f << "1.0\n2.0\n\n";
  }
  EXPECT_EXIT(read_n(3), testing::ExitedWithCode(5), "Run-time error 5: ");
  std::remove(path);
  EXPECT_EXIT(read_n(1), testing::ExitedWithCode(7), "Run-time error 7: .*No such file");
}

// A text unit with `text` as its content, opened for reading.
struct TextUnit {
  char path[32] = "/tmp/rt_listread_XXXXXX";
  int unit = 0;
  explicit TextUnit(const std::string &text) {
    const int fd = mkstemp(path);
    close(fd);
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(rt::open_text(path, rt::Status::old_file, rt::Action::read, unit), 0);
  }
  ~TextUnit() {
    rt::close_unit(unit);
    std::remove(path);
  }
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
      {"1 2\n3 x4\n", 4, 3, "Run-time error 3: .*\"x4\" \\(in /tmp/rt_listread_"},
      {"1,,2\n", 3, 3, "Run-time error 3: .*null value"},
      {"1 / 2\n", 3, 3, "Run-time error 3: .*null value"},
      {"1 2\n\n", 3, 5, "Run-time error 5: .*/tmp/rt_listread_.* ends before"},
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
