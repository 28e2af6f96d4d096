// qzt_sv2_test run as a user runs it: the command line, the interactive
// decomposition (its texts, and U diag(S) V^H checked against the typed G),
// the random series, and its stops reached through qzt_sv2_fake, the same
// program over a scripted random source.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "prog_util.h"

namespace {

using progt::Case;

const std::string prompts = "G(1,1) = G(2,1) = G(1,2) = G(2,2) = ";
const std::string usage = progt::usage("qzt_sv2_test", "(S|D|C|Z) N [P]");

// The single-precision identity: knd 9, U = V = I, s = S = (1, 1).
std::string identity_text()
{
  const std::string one = " 1.000000000E+00", zero = " 0.000000000E+00";
  const std::string rows = one + " " + zero + "\n" + zero + " " + one + "\n";
  return prompts + "knd=9, es={0,0,0}\n\tG =\n" + rows + "\tU =\n" + rows + "\tV =\n" + rows +
         "\ts =\n" + one + " " + one + "\n\tS =\n" + one + " " + one + "\n";
}

TEST(ProgSv2, CommandLine)
{
  qt::Scratch s("prog_sv2");
  const std::string id = "1 0 0 1";
  const std::vector<Case> cases = {
      {"qzt_sv2_test", "", "", "", usage, 1},
      {"qzt_sv2_test", "S", "", "", usage, 1},
      {"qzt_sv2_test", "S 1 2 3", "", "", usage, 1},
      // Only the first character counts, upper-cased; N without digits is 0;
      // P = 0 is no P, and the interactive test does not look at P.
      {"qzt_sv2_test", "S 0", id, identity_text(), "", 0},
      {"qzt_sv2_test", "single 0", id, identity_text(), "", 0},
      {"qzt_sv2_test", "S none", id, identity_text(), "", 0},
      {"qzt_sv2_test", "S 0 0", id, identity_text(), "", 0},
      {"qzt_sv2_test", "S 0 300", id, identity_text(), "", 0},
      // Another letter ends silently, in either mode.
      {"qzt_sv2_test", "q 0", id, "", "", 1},
      {"qzt_sv2_test", "x 5", "", "", "", 1},
      // Input that is not a number, or ends, stops after its prompt.
      {"qzt_sv2_test", "S 0", "", "G(1,1) = ", "", 1},
      {"qzt_sv2_test", "S 0", "1 x", "G(1,1) = G(2,1) = ", "", 1},
      {"qzt_sv2_test", "C 0", "(1,2) 3", "G(1,1) = G(2,1) = ", "", 1},
      // The random mode writes nothing; a negative N gives upper
      // triangular matrices (class 13); P < 0 admits subnormal draws.
      {"qzt_sv2_test", "D 5", "", "", "", 0},
      {"qzt_sv2_test", "S -3", "", "", "", 0},
      {"qzt_sv2_test", "C 200", "", "", "", 0},
      {"qzt_sv2_test", "Z -200", "", "", "", 0},
      {"qzt_sv2_test", "S 200 -30", "", "", "", 0},
      {"qzt_sv2_test", "D 200 -60", "", "", "", 0},
      {"qzt_sv2_test", "S 20 251", "", "", "", 0},
      {"qzt_sv2_test", "D 20 252", "", "", "", 0},
      // Above the largest exponent of a window no value could be drawn.
      {"qzt_sv2_test", "S 1 252", "", "",
       progt::exe("qzt_sv2_test") + ": P = 252 leaves no value to draw (at most 251 for S)\n", 1},
      {"qzt_sv2_test", "c -1 999999", "", "",
       progt::exe("qzt_sv2_test") + ": P = 999999 leaves no value to draw (at most 251 for C)\n", 1},
      {"qzt_sv2_test", "D 1 2044", "", "",
       progt::exe("qzt_sv2_test") + ": P = 2044 leaves no value to draw (at most 2043 for D)\n", 1},
      {"qzt_sv2_test", "Z 1 99999999999", "", "",
       progt::exe("qzt_sv2_test") +
           ": P = 2147483647 leaves no value to draw (at most 2043 for Z)\n",
       1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

TEST(ProgSv2, NonFiniteAndWideEntries)
{
  qt::Scratch s("prog_sv2");
  // The kernel refuses an infinite entry: its code as knd, every output
  // still the negative zero set before the call.
  const std::string mz = "-0.000000000E+00", inf = " INF" + std::string(12, ' ');
  const std::string mrows = mz + " " + mz + "\n" + mz + " " + mz + "\n";
  progt::expect_case(
      s, {"qzt_sv2_test", "S 0", "inf 1 2 3",
          prompts + "knd=-1, es={0,0,0}\n\tG =\n" + inf + "  2.000000000E+00\n" +
              " 1.000000000E+00  3.000000000E+00\n\tU =\n" + mrows + "\tV =\n" + mrows +
              "\ts =\n" + mz + " " + mz + "\n\tS =\n" + mz + " " + mz + "\n",
          "", 0});
  // The double test unscales in double: values far outside float's range.
  const qt::RunResult r = progt::run_in(s, "qzt_sv2_test", {"D", "0"}, "1e300\n0\n0\n1e-300\n");
  EXPECT_EQ(r.status, 0);
  const std::string tail = "\tS =\n 1.00000000000000005E+300  1.00000000000000003E-300\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
}

// The printed decomposition of a general matrix: U and V unitary and
// U diag(S1, S2) V^H equal to G, for each letter.
TEST(ProgSv2, InteractiveDecompositions)
{
  using C = std::complex<double>;
  const struct {
    const char *letter, *in;
    double tol;
  } cases[] = {
      {"S", "1.5 -2 0.25 3", 4e-7},
      {"D", "1.5 -2 0.25 3", 1e-15},
      {"C", "(1,2) (3,-1)\n(-2,0.5) (0.25,4)", 4e-7},
      {"Z", " (1,2) (3,-1) (-2,0.5) (0.25,4)", 1e-15},
  };
  qt::Scratch s("prog_sv2");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.letter);
    const bool cplx = c.letter[0] == 'C' || c.letter[0] == 'Z';
    const qt::RunResult r = progt::run_in(s, "qzt_sv2_test", {c.letter, "0"}, c.in);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.substr(0, prompts.size()), prompts);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("^G\\(1,1\\) = .*knd=15, es=\\{-?[0-9]+,-?[0-9]+,-?[0-9]+\\}\n")))
        << r.out;
    // Every real after the knd line, in order: G, U, V, s, S.
    const std::vector<double> x = progt::numbers(r.out.substr(r.out.find("\tG =\n")));
    const int parts = cplx ? 2 : 1;
    ASSERT_EQ(x.size(), std::size_t(12 * parts + 4)) << r.out;
    // Rows are printed: entry (i,1) then (i,2); held here in column order.
    auto entry = [&](int mat, int i, int j) {
      const std::size_t k = std::size_t(mat * 4 * parts + (i * 2 + j) * parts);
      return cplx ? C(x[k], x[k + 1]) : C(x[k], 0.0);
    };
    const double S[2] = {x[12 * parts + 2], x[12 * parts + 3]};
    double gnorm = 0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        gnorm = std::hypot(gnorm, std::abs(entry(0, i, j)));
    for (int m = 1; m <= 2; ++m)
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          C d = 0;  // (M^H M)(i,j)
          for (int k = 0; k < 2; ++k)
            d += std::conj(entry(m, k, i)) * entry(m, k, j);
          EXPECT_NEAR(std::abs(d - (i == j ? 1.0 : 0.0)), 0.0, c.tol) << m << i << j;
        }
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        C g = 0;
        for (int k = 0; k < 2; ++k)
          g += entry(1, i, k) * S[k] * std::conj(entry(2, j, k));
        EXPECT_NEAR(std::abs(g - entry(0, i, j)), 0.0, 2 * c.tol * gnorm) << i << j;
      }
  }
}

// The stops: qzt_sv2_fake is qzt_sv2_test over a random source whose open
// and close results and draws the test chooses.
class ProgSv2Stops : public ::testing::Test {
 protected:
  void TearDown() override
  {
    for (const char *v : {"QZT_FAKE_OPEN", "QZT_FAKE_CLOSE", "QZT_FAKE_DRAWS"})
      ::unsetenv(v);
  }
  static qt::RunResult run(const std::string &args, const std::string &draws)
  {
    ::setenv("QZT_FAKE_DRAWS", draws.c_str(), 1);
    return qt::run("qzt_sv2_fake", qt::words(args));
  }
  static std::string stop_re(const std::string &msg)
  {
    return "\nqzt_sv2\\.cpp\\([0-9]+\\): " + msg + "\n";
  }
};

TEST_F(ProgSv2Stops, EntriesAndClasses)
{
  const struct {
    const char *args, *draws, *msg;
  } cases[] = {
      // A zero or NaN draw (the source's answer when the hardware fails)
      // stops with the entry's name.
      {"S 1", "1,2,0", "G\\(1,2\\)"},
      {"D 2", "1,2,3,4,5,nan", "G\\(2,1\\)"},
      {"C 1", "1,1,1,1,1,1,1,nan", "G\\(2,2\\)"},
      {"Z 1", "1,1,-0,1", "G\\(2,1\\)"},
      // N < 0: G(2,1) is not drawn, so the third draw is G(2,2).
      {"S -1", "1,2,0", "G\\(2,2\\)"},
      {"Z -1", "1,1,1,1,1,0", "G\\(2,2\\)"},
      // |N| of -2^31 is counted in 64 bits: the series runs.
      {"S -2147483648", "nan", "G\\(1,1\\)"},
      // A class other than 13 or 15: an infinite entry makes it negative.
      {"S 1", "1,inf", "qzt_sljsv2"},
      {"D -1", "1,1,-inf", "qzt_dljsv2"},
      {"C 1", "inf", "qzt_cljsv2"},
      {"Z 1", "1,1,1,1,1,1,1,inf", "qzt_zljsv2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.args) + " / " + c.draws);
    const qt::RunResult r = run(c.args, c.draws);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::regex_match(r.err, std::regex(stop_re(c.msg)))) << r.err;
    EXPECT_EQ(r.status, 1);
  }
}

TEST_F(ProgSv2Stops, OpenAndClose)
{
  ::setenv("QZT_FAKE_OPEN", "-1", 1);
  qt::RunResult r = run("S 1", "");
  EXPECT_EQ(r.err, "open(/dev/random): -1\n");
  EXPECT_EQ(r.status, 1);
  ::setenv("QZT_FAKE_OPEN", "1", 1);
  ::setenv("QZT_FAKE_CLOSE", "-1", 1);
  r = run("D 3", "");
  EXPECT_EQ(r.err, "close(/dev/random): -1\n");
  EXPECT_EQ(r.status, 1);
  // An unknown letter is found after the open, and ends silently.
  r = run("Q 3", "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 1);
  ::setenv("QZT_FAKE_CLOSE", "0", 1);
  r = run("Z -3", "");
  EXPECT_EQ(r.out + r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
