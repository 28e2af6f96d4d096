// The argument-free module test programs run as a user runs them: their
// refusal of arguments, their texts with the values of this platform, the
// error stop, and the random values over many runs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "prog_util.h"

namespace {

using progt::Case;

TEST(ProgBare, RefuseArguments)
{
  qt::Scratch s("prog_bare");
  for (const char *p : {"qzt_ran_test", "qzt_lock_test", "qzt_timer_test", "qzt_align_test",
                        "qzt_limits_test", "qzt_err_test", "qzt_unix_test", "qzt_vec_test"})
    progt::expect_case(s, {p, "x", "", "", progt::no_args(p), 1});
  // The size test ignores its arguments.
  progt::expect_case(s, {"qzt_size_test", "x y", "", "16\n", "", 0});
}

// Standard output that cannot be written is a failure: the message, status 1.
// The error stop's own flush meets the failure first; the message keeps its
// reason.
TEST(ProgBare, FullStandardOutput)
{
  const std::string full = ": write failed: standard output: No space left on device\n";
  for (const char *p : {"qzt_size_test", "qzt_limits_test"}) {
    const qt::RunResult r = qt::run_to("/dev/full", p, {});
    EXPECT_EQ(r.status, 1) << p;
    EXPECT_EQ(r.err, progt::exe(p) + full);
  }
  const qt::RunResult r = qt::run_to("/dev/full", "qzt_err_test", {});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("\nqzt_err.cpp(") &&
              r.err.ends_with("): QZT_STOP\n" + progt::exe("qzt_err_test") + full))
      << r.err;
}

TEST(ProgBare, Texts)
{
  qt::Scratch s("prog_bare");
  const std::vector<Case> cases = {
      {"qzt_lock_test", "", "",
       "sizeof(qzt_lock_t)=8\nalignof(qzt_lock_t)=8\nqzt_lock_init=1\nqzt_lock=0\nqzt_unlock=0\n"
       "qzt_lock_destroy=0\n",
       "", 0},
      {"qzt_timer_test", "", "", "QueryPerformanceFrequency: 1000000000 Hz.\n", "", 0},
      {"qzt_align_test", "", "", "page size = 4096\nqzt_alignment(10) = 32\n", "", 0},
      {"qzt_size_test", "", "", "16\n", "", 0},
      {"qzt_vec_test", "", "",
       "QZT_VECLEN = 32\nQZT_SAFELEN(float) = 8\nQZT_SAFELEN(double) = 4\n", "", 0},
      {"qzt_unix_test", "", "", "", progt::exe("qzt_unix_test") + " cannot run on Windows\n", 1},
      // Double exponents widened to three digits, single ones kept at two.
      {"qzt_limits_test", "", "",
       " FLT_TRUE_MIN= 1.401298464E-45\n"
       " FLT_MIN     = 1.175494351E-38\n"
       " FLT_MIN_EXP =  -125\n"
       " FLT_EPSILON = 1.192092896E-07\n"
       " FLT_MAX     = 3.402823466E+38\n"
       " FLT_MAX_EXP =   128\n"
       " DBL_TRUE_MIN= 4.94065645841246544E-324\n"
       " DBL_MIN     = 2.22507385850720138E-308\n"
       " DBL_MIN_EXP = -1021\n"
       " DBL_EPSILON = 2.22044604925031308E-016\n"
       " DBL_MAX     = 1.79769313486231571E+308\n"
       " DBL_MAX_EXP =  1024\n",
       "", 0},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// The text of error number 0 on standard output, then the stop naming
// qzt_err.cpp and its line.
TEST(ProgBare, ErrorStop)
{
  const qt::RunResult r = qt::run("qzt_err_test", {});
  EXPECT_EQ(r.out, "Success\n");
  EXPECT_TRUE(std::regex_match(r.err, std::regex("\nqzt_err\\.cpp\\([0-9]+\\): QZT_STOP\n"))) << r.err;
  EXPECT_EQ(r.status, 1);
  // The start, which gives a descriptor closed at the start the null
  // device, leaves errno as it was.
  for (int fd : {0, 2}) {
    const qt::RunResult c = qt::run_with({{fd, ""}}, "qzt_err_test", {});
    EXPECT_EQ(c.out, "Success\n") << fd;
    EXPECT_EQ(c.status, 1) << fd;
  }
}

// Over 50 runs: finite, normal, nonzero values no larger than a quarter of
// the largest finite number, in fields of 16 and 25 characters.
TEST(ProgBare, RandomValues)
{
  const std::regex layout("open=1\nsafe_f=(.{16})\nsafe_d=(.{25})\nclose=0\n");
  for (int run = 0; run < 50; ++run) {
    const qt::RunResult r = qt::run("qzt_ran_test", {});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, layout)) << r.out;
    const std::string f = m[1], d = m[2];
    ASSERT_TRUE(std::regex_match(f, std::regex("[ -][1-9]\\.[0-9]{9}E[+-][0-9]{2}"))) << f;
    ASSERT_TRUE(std::regex_match(d, std::regex("[ -][1-9]\\.[0-9]{17}E[+-][0-9]{3}"))) << d;
    // The decimal texts are rounded: compare with bounds widened by that.
    const double x = std::fabs(std::strtod(f.c_str(), nullptr));
    EXPECT_TRUE(x >= FLT_MIN * (1 - 1e-9) && x <= FLT_MAX / 4 * (1 + 1e-9)) << f;
    const long double y = std::fabs(std::strtold(d.c_str(), nullptr));
    EXPECT_TRUE(y >= DBL_MIN * (1 - 1e-17L) && y <= DBL_MAX / 4 * (1 + 1e-17L)) << d;
  }
}

}  // namespace
