// The drivers skwfull, skwcut and skwrelcut on data sets written here: the
// bytes on standard output and standard error, the exit status and FN.F,
// for every stop label, the usage line, the INFO record on either stream
// and the relative tolerance line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "dskw.h"
#include "qzt/testing/names.h"
#include "rt.h"
#include "skw_fixture.h"

using qt::RunResult;
using qt::Scratch;

namespace {

// The 4 x 4 matrix with A(1,2) = A(3,4) = 1, A(2,1) = A(4,3) = -1.
std::vector<double> pairs4() {
  std::vector<double> a(16, 0.0);
  a[4] = 1, a[1] = -1, a[14] = 1, a[11] = -1;
  return a;
}

enum class F { none, input, reduced, zeros, skip };

struct CliCase {
  const char *prog;
  const char *args;  // FN N TOL as a shell text
  const char *out, *err;
  F f;
};

// Data sets of the cases.
void write_inputs(const Scratch &s) {
  for (const char *fn : {"a.S", "d.S", "w.S", "di.S"}) s.write(fn, pairs4());
  s.write("r.S", skwt::skew_matrix(6, {3, 20, 100}, 11));  // full rank
  s.write("q.S", skwt::skew_matrix(3, {5}, 12));
  s.write("s.S", std::vector<double>(15, 1.0));  // short for N = 4
  s.write("l.S", std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::vector<double> inf = pairs4();
  inf[2] = std::numeric_limits<double>::infinity();  // A(3,1)
  s.write("i.S", inf);
  ::mkdir(s.path("nd.S").c_str(), 0700);
  ::mkdir(s.path("d.F").c_str(), 0700);
  ::mkdir(s.path("di.F").c_str(), 0700);
  (void)::symlink("/dev/full", s.path("w.F").c_str());
}

// FN.F as the driver should leave it.
void check_f(const Scratch &s, const CliCase &c) {
  std::istringstream in(c.args);
  std::string fn, ntext, toltext;
  in >> fn >> ntext >> toltext;
  const std::string f = s.path(fn + ".F");
  if (c.f == F::skip) return;
  if (c.f == F::none) {
    EXPECT_FALSE(qt::exists(f));
    return;
  }
  const int n = std::stoi(ntext);
  const std::vector<double> in_s = s.read<double>(fn + ".S");
  std::vector<double> want(in_s.begin(), in_s.begin() + n * n);
  if (c.f == F::zeros) want.assign(want.size(), 0.0);
  if (c.f == F::reduced) {
    double tol = std::stod(toltext);
    std::vector<double> w(n), work(n);
    if (std::string(c.prog) == "skwrelcut") {
      double big = 0;  // largest column norm, in binary128
      for (int j = 0; j < n; ++j) {
        qt::quad ss = 0;
        for (int i = 0; i < n; ++i) ss += qt::quad(want[i + j * n]) * want[i + j * n];
        big = std::max(big, static_cast<double>(sqrtq(ss)));
      }
      tol = n * 0x1p-52 * big * tol;
    }
    std::int32_t info = 0;
    if (std::string(c.prog) == "skwfull")
      skw::DSKWF(n, want.data(), n, tol, w.data(), work.data(), info);
    else
      skw::DSKWP(n, want.data(), n, tol, w.data(), work.data(), info);
  }
  EXPECT_EQ(qt::slurp(f), std::string(reinterpret_cast<const char *>(want.data()),
                                        want.size() * sizeof(double)));
}

// The program, what ends the run (the last line of standard error, else the
// INFO= field of standard output) and the arguments.
std::string cli_name(const ::testing::TestParamInfo<CliCase> &info) {
  const CliCase &c = info.param;
  std::string what = c.err;
  if (what.empty()) {
    const std::string out = c.out;
    const std::size_t at = out.rfind("INFO=");
    what = at == std::string::npos ? out : out.substr(at);
  }
  while (!what.empty() && what.back() == '\n') what.pop_back();
  what = what.substr(what.rfind('\n') + 1);
  std::vector<std::string> parts{c.prog, what};
  for (const std::string &a : qt::words(c.args)) parts.push_back(a);
  return qt::case_name(parts);
}

class DriverCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(DriverCli, OutputsAndLabel) {
  const CliCase &c = GetParam();
  Scratch s("skwcli");
  write_inputs(s);
  const RunResult r = s.run(c.prog, qt::words(c.args));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  check_f(s, c);
}

const char *const kInfo4 = " INFO=           4\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverCli,
    ::testing::Values(
        // the command line
        CliCase{"skwfull", "a 4", "", " skwfull.exe FN N TOL\nREADCL\n", F::none},
        CliCase{"skwcut", "a 4 0 x", "", " skwcut.exe FN N TOL\nREADCL\n", F::none},
        CliCase{"skwrelcut", "", "", " skwrelcut.exe FN N TOL\nREADCL\n", F::none},
        CliCase{"skwfull", "'' 4 0", "", "FN\n", F::skip},
        CliCase{"skwcut", "'   ' 4 0", "", "FN\n", F::skip},
        CliCase{"skwfull", "a 0 0", "", "N\n", F::none},
        CliCase{"skwcut", "a -2 1", "", "N\n", F::none},
        // beyond 46341 the 32-bit BLAS index (N-1) x N overflows
        CliCase{"skwfull", "a 46342 0", "", "N\n", F::none},
        CliCase{"skwrelcut", "a 2147483647 1", "", "N\n", F::none},
        CliCase{"skwcut", "a 4 -1", "", "TOL\n", F::none},
        CliCase{"skwfull", "a 4 -1e-300", "", "TOL\n", F::none},
        // the data sets
        CliCase{"skwfull", "none 4 0", "", "BIO_OPEN    :No such file or directory\nBIO_OPEN(S)\n",
                F::none},
        CliCase{"skwcut", "nd 4 0", "", "BIO_OPEN    :Is a directory\nBIO_OPEN(S)\n", F::none},
        CliCase{"skwrelcut", "s 4 1", "", "BIO_READ_D2(S)\n", F::none},
        CliCase{"skwfull", "d 4 0", kInfo4, "BIO_OPEN    :Is a directory\nBIO_OPEN(F)\n", F::skip},
        CliCase{"skwcut", "w 4 0", kInfo4,
                "BIO_WRITE_D2:No space left on device\nBIO_WRITE_D2(F)\n", F::skip},
        // results
        CliCase{"skwrelcut", "a 4 1", "TOL= 8.88178419700125232E-016, INFO=           4\n", "",
                F::reduced},
        CliCase{"skwrelcut", "a 4 0", "TOL= 0.00000000000000000E+000, INFO=           4\n", "",
                F::reduced},
        CliCase{"skwcut", "r 6 0", " INFO=           6\n", "", F::reduced},
        CliCase{"skwcut", "r 6 1e3", " INFO=           0\n", "", F::zeros},
        CliCase{"skwfull", "r 6 1e-9", " INFO=           6\n", "", F::reduced},
        CliCase{"skwfull", "q 3 0", " INFO=           2\n", "", F::reduced},
        CliCase{"skwfull", "l 2 5", " INFO=           0\n", "", F::input},
        CliCase{"skwcut", "l 1 0", " INFO=           0\n", "", F::input},
        // INFO < 0 goes to standard error, FN.F is the input
        CliCase{"skwfull", "a 4 nan", "", " INFO=          -4\n", F::input},
        CliCase{"skwrelcut", "i 4 0", "TOL=                      NaN,\n", " INFO=          -4\n",
                F::input},
        // the open TOL= line is ended at a stop; the flag of the NaN
        // comparisons is reported
        CliCase{"skwrelcut", "di 4 NaN", "TOL=                      NaN,\n",
                " INFO=          -4\nBIO_OPEN    :Is a directory\n"
                "Warning: IEEE_INVALID_FLAG is signaling\nBIO_OPEN(F)\n",
                F::skip}),
    cli_name);

// A prefix of 253 characters is taken whole; one more is refused, and so is
// a number argument longer than 253 characters.
TEST(DriverCliLong, ArgumentsOf253Characters) {
  Scratch s("skwlong");
  const std::string fn(253, 'p');
  s.write(fn + ".S", pairs4());
  RunResult r = s.run("skwcut", qt::words(fn + " 4 0"));
  EXPECT_EQ(r.out, kInfo4);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(qt::exists(s.path(fn + ".F")));
  r = s.run("skwcut", qt::words(fn + "p 4 0"));
  EXPECT_EQ(r.err, "READCL\n");
  r = s.run("skwfull", qt::words("a " + std::string(253, '0') + "4 0"));
  EXPECT_EQ(r.err, "READCL\n");
  r = s.run("skwrelcut", qt::words("a 4 " + std::string(254, '1')));
  EXPECT_EQ(r.err, "READCL\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
}

// A malformed or empty number is the run time's error, with its status.
TEST(DriverCliLong, MalformedNumbersAreRunTimeErrors) {
  Scratch s("skwbad");
  s.write("a.S", pairs4());
  struct {
    const char *args;
    int status;
  } const cases[] = {{"a x 0", 2}, {"a '' 0", 2}, {"a 4.0 0", 2}, {"a 4 abc", 3}, {"a 4 ''", 3}};
  for (const auto &c : cases) {
    const RunResult r = s.run("skwfull", qt::words(c.args));
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err.rfind("Run-time error " + std::to_string(c.status) + ": ", 0), 0u)
        << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_FALSE(qt::exists(s.path("a.F")));
  }
}

// Each driver links the ordinary 32-bit-index BLAS and no 64-bit one.
TEST(DriverLinks, Ordinary32BitBlasOnly) {
  const char *bin = std::getenv("QZT_BIN");
  ASSERT_NE(bin, nullptr);
  for (const char *prog : {"skwfull", "skwcut", "skwrelcut"}) {
    const std::string cmd = std::string("ldd '") + bin + "/" + prog + "'";
    std::FILE *p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) text += buf;
    ::pclose(p);
    EXPECT_NE(text.find("libblas.so.3"), std::string::npos) << prog << "\n" << text;
    for (const char *bad : {"blas64", "lapack64", "openblas64", "tmglib64"})
      EXPECT_EQ(text.find(bad), std::string::npos) << prog << " links " << bad << "\n" << text;
  }
}

}  // namespace
