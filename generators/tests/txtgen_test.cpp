// Tests of the text spectrum generators dmkascii and smkascii and of the
// fixed-size lists of mkfixed: the printed values against hand-written lines
// and MPFR, the command-line table, and the 54 lists byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gen_util.h"
#include "qzt/testing/oracle.h"

namespace {

using namespace gent;

std::string lines(const std::vector<std::string> &v) {
  std::string s;
  for (const std::string &l : v) s += l + "\n";
  return s;
}

TEST(TextSpectra, PrintedValues) {
  Scratch s("ascii");
  const struct {
    const char *prog, *args;
    std::vector<std::string> out;
  } cases[] = {
      {"dmkascii", "2 0 10", {"1.00000000000000000E+000", "1.02400000000000000E+003"}},
      {"dmkascii", "5 0 4",
       {"1.00000000000000000E+000", "2.00000000000000000E+000", "4.00000000000000000E+000",
        "8.00000000000000000E+000", "1.60000000000000000E+001"}},
      {"dmkascii", "3 4 2",
       {"1.60000000000000000E+001", "8.00000000000000000E+000", "4.00000000000000000E+000"}},
      {"dmkascii", "3 -5 -5",
       {"3.12500000000000000E-002", "3.12500000000000000E-002", "3.12500000000000000E-002"}},
      // The end values beyond binary64's range: 0 and infinity.
      {"dmkascii", "2 -1075 1024", {"0.00000000000000000E+000", "                Infinity"}},
      {"dmkascii", "3 0 99999999999",
       {"1.00000000000000000E+000", "                Infinity", "                Infinity"}},
      {"dmkascii", "2 -1074 -1022", {"4.94065645841246544E-324", "2.22507385850720138E-308"}},
      {"smkascii", "2 -150 128", {"0.000000000E+00", "       Infinity"}},
      {"smkascii", "3 -1 1", {"5.000000000E-01", "1.000000000E+00", "2.000000000E+00"}},
      // an argument of 11 characters is accepted
      {"smkascii", "00000000002 0 00000000001", {"1.000000000E+00", "2.000000000E+00"}},
  };
  for (const auto &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, "") << c.prog << " " << c.args;
    EXPECT_EQ(r.out, lines(c.out)) << c.prog << " " << c.args;
  }
  // The middle of 3 0 1 is 2^0.5 rounded once to the printed type: the
  // nearest binary64 and binary32 values to the square root of 2 (MPFR).
  qt::Mp root2(200);
  mpfr_sqrt_ui(root2.v, 2, MPFR_RNDN);
  const double d = qt::get<double>(root2.v);
  const float f = qt::get<float>(root2.v);
  EXPECT_EQ(qt::es(d, 24, 17, 3), "1.41421356237309515E+000");
  EXPECT_EQ(s.run("dmkascii", "3 0 1").out,
            lines({"1.00000000000000000E+000", qt::es(d, 24, 17, 3), "2.00000000000000000E+000"}));
  EXPECT_EQ(s.run("smkascii", "3 0 1").out,
            lines({"1.000000000E+00", qt::es(f, 15, 9, 2), "2.000000000E+00"}));
  // 2^(i/10) for i = 0..10: the exponent advances by repeated binary128
  // additions of 1/10, each power rounded once (MPFR: within half a unit).
  const RunResult r = s.run("smkascii", "11 0 1");
  std::vector<std::string> out;
  for (std::size_t p = 0, q; (q = r.out.find('\n', p)) != std::string::npos; p = q + 1)
    out.push_back(r.out.substr(p, q - p));
  ASSERT_EQ(out.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    qt::Mp x(200);
    mpfr_set_ui(x.v, i, MPFR_RNDN);
    mpfr_div_ui(x.v, x.v, 10, MPFR_RNDN);
    mpfr_ui_pow(x.v, 2, x.v, MPFR_RNDN);
    EXPECT_EQ(out[i], qt::es(qt::get<float>(x.v), 15, 9, 2)) << i;
  }
}

TEST(TextSpectra, CommandLineTable) {
  Scratch s("asciicl");
  const std::string usage_d = " dmkascii.exe N A B\n", usage_s = " smkascii.exe N A B\n";
  const std::string stop = " invalid command line\n";
  const struct {
    const char *prog, *args;
    std::string err;
  } cases[] = {
      {"dmkascii", "1 0 1", "-1" + stop},
      {"dmkascii", "0 0 1", "-1" + stop},
      {"smkascii", "-3 0 1", "-1" + stop},
      {"dmkascii", "5 0", usage_d + " 1" + stop},
      {"dmkascii", "5 0 1 2", usage_d + " 1" + stop},
      {"smkascii", "", usage_s + " 1" + stop},
      {"dmkascii", "000000000005 0 1", "-1" + stop},
      {"dmkascii", "5 000000000000 1", "-2" + stop},
      {"smkascii", "5 0 -00000000001", "-3" + stop},
      {"dmkascii", "3 0 -99999999999", "-3" + stop},
      {"dmkascii", "1 x y", "-1" + stop},  // N is refused before A is read
  };
  for (const auto &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.out, "") << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
  }
  // Malformed and out-of-range integers are run-time errors.
  EXPECT_EQ(s.run("dmkascii", "3 x 1").status, 2);
  EXPECT_EQ(s.run("smkascii", "3 0 1.5").status, 2);
}

// The expected text of 108-K.txt: 2^0, ..., 2^-(K/2-1), then 108 - K zeros.
std::string fixed_list(int k) {
  std::string t;
  for (int j = 0; j < k / 2; ++j) t += qt::es(std::ldexp(1.0, -j), 25, 17, 3) + "\n";
  for (int j = 0; j < 108 - k; ++j) t += " 0.00000000000000000E+000\n";
  return t;
}

TEST(TextSpectra, FixedLists) {
  Scratch s("fixed");
  s.write_text("108-2.txt", std::string(10000, 'x'));  // replaced, not kept
  ASSERT_EQ(s.run("mkfixed", "ignored arguments").status, 0);
  std::vector<std::string> first;
  for (int k = 2; k <= 108; k += 2) {
    const std::string t = s.text("108-" + std::to_string(k) + ".txt");
    EXPECT_EQ(t, fixed_list(k)) << k;
    first.push_back(t);
  }
  const std::string two = s.text("108-2.txt");
  EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 107);
  EXPECT_EQ(two.substr(0, 25), " 1.00000000000000000E+000");
  const std::string all = s.text("108-108.txt");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 54);
  EXPECT_EQ(all.substr(all.size() - 26), " 1.11022302462515654E-016\n");
  EXPECT_FALSE(qt::exists(s.path("108-1.txt")));
  EXPECT_FALSE(qt::exists(s.path("108-110.txt")));
  // A second run writes the same 54 files.
  ASSERT_EQ(s.run("mkfixed", "").status, 0);
  for (int k = 2; k <= 108; k += 2)
    EXPECT_EQ(s.text("108-" + std::to_string(k) + ".txt"), first[k / 2 - 1]) << k;
}

// A list that cannot be opened or written ends mkfixed with a run-time
// error (7 open failed, 9 write failed); the lists before it stay in place
// and nothing is written after it.
TEST(TextSpectra, FixedListFailures) {
  struct {
    const char *blocked;  // 108-6.txt is a folder, or a link to the full device
    int status;
    const char *diagnostic;
  } const cases[] = {
      {"dir", 7, "Run-time error 7: open failed: 108-6.txt: "},
      {"full", 9, "Run-time error 9: write failed: 108-6.txt: "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.blocked);
    Scratch s("fixedfail");
    if (std::string(c.blocked) == "dir")
      ASSERT_EQ(::mkdir(s.path("108-6.txt").c_str(), 0700), 0);
    else
      ASSERT_EQ(::symlink("/dev/full", s.path("108-6.txt").c_str()), 0);
    const RunResult r = s.run("mkfixed", "");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.rfind(c.diagnostic, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(s.text("108-2.txt"), fixed_list(2));
    EXPECT_EQ(s.text("108-4.txt"), fixed_list(4));
    EXPECT_FALSE(qt::exists(s.path("108-8.txt")));
  }
}

}  // namespace
