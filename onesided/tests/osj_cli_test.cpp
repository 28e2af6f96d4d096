// Command line, stop labels, report line and data sets of the one-sided
// solver programs, on small data sets written here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "osj_util.h"
#include "qzt/testing/names.h"

using namespace osjt;

namespace {

// A 4 x 3 real matrix with distinct column norms.
std::vector<double> g43() {
  return {1, 2, 0, 1, 0, 1, 3, -1, 2, 0, 1, 4};
}

struct StopCase {
  const char *prog;
  const char *args;  // blank-separated; after "|" one argument that holds blanks
  const char *label;
};

std::vector<std::string> case_args(const std::string &text) {
  const std::size_t bar = text.find('|');
  std::vector<std::string> a = words(text.substr(0, bar));
  if (bar != std::string::npos) a.push_back(text.substr(bar + 1));
  return a;
}

// The program, the label (the usage line as "usage") and the arguments.
std::string stop_name(const ::testing::TestParamInfo<StopCase> &info) {
  const StopCase &c = info.param;
  const bool usage = std::string(c.label).find(".exe") != std::string::npos;
  std::vector<std::string> parts{c.prog, usage ? "usage" : c.label};
  for (const std::string &a : case_args(c.args)) parts.push_back(a);
  return qt::case_name(parts);
}

class StopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopTest, StopsWithLabel) {
  const StopCase &c = GetParam();
  Scratch s("stop");
  // Data sets used by the cases: f.Y / f.YX (4 x 3), a short s.Y, sign
  // vectors, and t.Y with a NaN.
  s.write("f.Y", g43());
  {
    std::vector<float> g;
    for (double x : g43()) g.push_back(static_cast<float>(x));
    s.write("f.Y", g43());
    s.write("fs.Y", g);
    std::vector<quad> q;
    for (double x : g43()) q.push_back(x);
    s.write("f.YX", q);
    s.write("wx.YX", q);  // 4 x 3 real
    s.write("wy.YX", q);  // 3 x 2 complex
    q.pop_back();
    s.write("s.YX", q);
  }
  s.write("s.Y", std::vector<double>(11, 1.0));
  s.write("j1.Y", g43());
  s.write("j1.J", std::vector<std::int64_t>{1, -1, 1});
  s.write("j2.Y", g43());
  s.write("j2.J", std::vector<std::int64_t>{1, 0, -1});
  s.write("j3.J", std::vector<std::int64_t>{1, 1});
  std::vector<double> nan = g43();
  nan[5] = std::numeric_limits<double>::quiet_NaN();
  s.write("t.Y", nan);
  s.write("h.Y", std::vector<double>(100 * 100, 1.0));
  s.write("l.Y", g43());
  s.write("l.LY", std::vector<double>{1.0});
  s.write("o.Y", g43());
  ::mkdir(s.path("o.YU").c_str(), 0700);  // an output that cannot be opened
  s.write("w.Y", g43());                   // outputs that cannot be written
  (void)::symlink("/dev/full", s.path("w.YV").c_str());
  (void)::symlink("/dev/full", s.path("wx.SS").c_str());
  (void)::symlink("/dev/full", s.path("wy.YU").c_str());

  const RunResult r = s.run(c.prog, case_args(c.args));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.last_err(), c.label) << c.prog << " " << c.args << "\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, StopTest,
    ::testing::Values(
        StopCase{"dosdrv", "4 3 0 0", "dosdrv.exe M N JPOS OPTS FILE"},
        StopCase{"dosdrv", "4 3 0 0 f x", "dosdrv.exe M N JPOS OPTS FILE"},
        StopCase{"wosdrv", "", "wosdrv.exe M N JPOS OPTS FILE"},
        StopCase{"dosdrv", "0 x 0 0 f", "M"}, StopCase{"dosdrv", "3 4 0 0 f", "N"},
        StopCase{"sosdrv", "3 0 0 0 f", "N"}, StopCase{"dosdrv", "4 3 4 0 f", "JPOS"},
        StopCase{"dosdrv", "4 3 -2 0 f", "JPOS"}, StopCase{"sosdrv", "4 3 -1 0 f", "JPOS"},
        StopCase{"cosdrv", "4 3 -1 0 f", "JPOS"}, StopCase{"xosdrv", "4 3 -1 0 f", "JPOS"},
        StopCase{"wosdrv", "4 3 -1 0 f", "JPOS"}, StopCase{"dosdrv", "4 3 0 8 f", "OPTS"},
        StopCase{"dosdrv", "4 3 0 -5 f", "OPTS"}, StopCase{"zosdrv", "5 5 0 -1 f", "OPTS"},
        StopCase{"dosdrv", "4 3 0 0 |   ", "FILE"},
        StopCase{"dosdrv", "4 3 -1 0 f", "OPEN(J)"}, StopCase{"dosdrv", "4 3 -1 0 j3", "READ(J)"},
        StopCase{"dosdrv", "4 3 -1 0 j1", "J not [+I,-I]"},
        StopCase{"zosdrv", "4 3 -1 0 j2", "J not [+I,-I]"},
        StopCase{"dosdrv", "4 3 0 0 none", "OPEN(Y)"}, StopCase{"dosdrv", "4 3 0 0 s", "READ(Y)"},
        StopCase{"zosdrv", "4 3 0 0 f", "READ(Y)"},  // 12 doubles are 6 complex elements
        StopCase{"xosdrv", "4 3 0 0 none", "OPEN(YX)"},
        StopCase{"xosdrv", "4 3 0 0 s", "READ(YX)"}, StopCase{"wosdrv", "4 3 0 0 f", "READ(YX)"},
        StopCase{"dosdrv", "100 100 50 -1 h", "JSWEEP"},
        StopCase{"dosdrv", "4 3 1 0 t", "DJSVDF"}, StopCase{"dosdrv", "4 2 1 -3 t", "DJSVDF"},
        StopCase{"dosdrv", "4 3 1 0 o", "OPEN(YU)"}, StopCase{"dosdrv", "4 3 1 0 l", "READ(LY)"},
        StopCase{"dosdrv", "4 3 1 0 w", "WRITE(YV)"},
        StopCase{"xosdrv", "4 3 1 0 wx", "WRITE(SS)"},
        StopCase{"wosdrv", "3 2 1 0 wy", "WRITE(YU)"}),
    stop_name);

// FILE longer than the 256 characters it is held in is refused, not cut.
TEST(OsdrvCli, LongFileIsRefused) {
  Scratch s("long");
  const std::string longname(300, 'a');
  const RunResult r = s.run("dosdrv", {"4", "3", "0", "0", longname});
  EXPECT_EQ(r.last_err(), "FILE");
  EXPECT_EQ(r.status, 0);
}

// A FILE of exactly 256 characters is used whole, also when trailing blanks
// follow it (they are not part of the prefix); one more character is refused.
TEST(OsdrvCli, FileOf256Characters) {
  Scratch s("f256");
  std::string name;  // 25 nested folders of 9 letters, then "bbbbbb"
  for (int k = 0; k < 25; ++k) {
    name += "aaaaaaaaa";
    ::mkdir(s.path(name).c_str(), 0700);
    name += "/";
  }
  name += "bbbbbb";
  ASSERT_EQ(name.size(), 256u);
  EXPECT_EQ(s.run("dosdrv", {"4", "3", "0", "0", name}).last_err(), "OPEN(Y)");
  s.write(name + ".Y", g43());
  const RunResult r = s.run("dosdrv", {"4", "3", "0", "0", name + "   "});
  EXPECT_TRUE(exists(s.path(name + ".SY"))) << r.err;
  EXPECT_EQ(s.run("dosdrv", {"4", "3", "0", "0", name + "c"}).last_err(), "FILE");
}

// Sizes are computed in 64 bits: an array that cannot exist is the run-time
// error "no memory" (nonzero status), not a wrapped count.
TEST(OsdrvCli, ImpossibleSizeIsRuntimeError) {
  Scratch s("size");
  for (const char *prog : {"xosdrv", "wosdrv", "dosdrv"}) {
    const RunResult r = s.run(prog, words("2147483647 2147483647 0 0 f"));
    EXPECT_EQ(r.status, 6) << prog << r.err;
  }
}

// A malformed number in an argument is a run-time error (nonzero status).
TEST(OsdrvCli, MalformedNumberIsRuntimeError) {
  Scratch s("bad");
  const RunResult r = s.run("dosdrv", words("4x 3 0 0 f"));
  EXPECT_NE(r.status, 0);
}

// Report line: INFO, ROT, GS in 11, 12, 6 characters, seconds in 8, a point,
// 6 digits; dosdrv adds the error field (zero without FILE.LY), sosdrv not.
TEST(OsdrvCli, ReportLineLayout) {
  Scratch s("rep");
  s.write("f.Y", g43());
  std::vector<float> g;
  for (double x : g43()) g.push_back(static_cast<float>(x));
  s.write("g.Y", g);
  const RunResult d = s.run("dosdrv", words("4 3 3 0 f"));
  EXPECT_TRUE(std::regex_match(
      d.out, std::regex(R"([ 0-9]{10}[0-9],[ 0-9]{11}[0-9],[-0-9 ]{5}[0-9],[ 0-9]{7}[0-9]\.[0-9]{6}, 0\.00000000000000000E\+000\n)")))
      << d.out;
  const RunResult f = s.run("sosdrv", words("4 3 3 0 g"));
  EXPECT_TRUE(std::regex_match(
      f.out, std::regex(R"([ 0-9]{10}[0-9],[ 0-9]{11}[0-9],[-0-9 ]{5}[0-9],[ 0-9]{7}[0-9]\.[0-9]{6}\n)")))
      << f.out;
  // A driver failure leaves dosdrv's unfinished first part and no data set.
  std::vector<double> nan = g43();
  nan[0] = std::numeric_limits<double>::infinity();
  s.write("t.Y", nan);
  const RunResult t = s.run("dosdrv", words("4 3 3 0 t"));
  // The rotation count of a failure before any sweep is 0.
  EXPECT_TRUE(std::regex_match(t.out, std::regex(R"( {9}-3, {11}0,.*,)"))) << t.out;
  EXPECT_FALSE(exists(s.path("t.YU")));
  EXPECT_EQ(t.last_err(), "DJSVDF");
}

// Outputs are written in the order .YU, .YV, .SS, .ZZ, (.E), .SY: a stop
// leaves the earlier ones complete and a later one's old content untouched,
// and the report line's first part (dosdrv: open, no line end) behind.  A
// longer input data set is read as far as needed.
TEST(OsdrvCli, StopLeavesEarlierOutputs) {
  Scratch s("order");
  struct Case {
    const char *prog, *blocked, *label, *out_tail;
  } cases[] = {{"dosdrv", ".E", "OPEN(E)", ","}, {"sosdrv", ".ZZ", "OPEN(ZZ)", "\n"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.prog);
    const bool single = c.prog[0] == 's';
    std::vector<double> g = g43();
    g.push_back(99);  // a tail that is not part of G
    std::vector<float> gf(g.begin(), g.end());
    if (single)
      s.write("p.Y", gf);
    else
      s.write("p.Y", g);
    for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".E", ".SY"})
      std::filesystem::remove_all(s.path(std::string("p") + sfx));
    ::mkdir(s.path(std::string("p") + c.blocked).c_str(), 0700);
    s.write("p.SY", std::vector<char>{'o', 'l', 'd'});
    const RunResult r = s.run(c.prog, words("4 3 2 0 p"));
    EXPECT_EQ(r.last_err(), c.label) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex(std::string(R"([^\n]*)") + c.out_tail)))
        << r.out;
    const std::size_t e = single ? 4 : 8;
    EXPECT_EQ(slurp(s.path("p.YU")).size(), 12 * e);
    EXPECT_EQ(slurp(s.path("p.YV")).size(), 9 * e);
    EXPECT_EQ(slurp(s.path("p.SS")).size(), 3 * e);
    if (!single) {
      EXPECT_EQ(slurp(s.path("p.ZZ")).size(), 9 * e);
    }
    EXPECT_EQ(slurp(s.path("p.SY")), "old");
    // The same run on G without the tail gives the same U.
    if (single)
      s.write("q.Y", std::vector<float>(gf.begin(), gf.end() - 1));
    else
      s.write("q.Y", g43());
    s.run(c.prog, words("4 3 2 0 q"));
    EXPECT_EQ(slurp(s.path("q.YU")), slurp(s.path("p.YU")));
  }
}

// The sign vector data set decides JPOS: (+1, +1, -1) runs as JPOS = 2, so
// .ZZ has sign changes exactly where one index exceeds 2; a longer data set's
// tail is ignored.
TEST(OsdrvCli, SignVectorGivesJpos) {
  Scratch s("jvec");
  s.write("a.Y", g43());
  s.write("a.J", std::vector<std::int64_t>{1, 1, -1, 0, 7});
  s.write("b.Y", g43());
  const RunResult ra = s.run("dosdrv", words("4 3 -1 0 a"));
  const RunResult rb = s.run("dosdrv", words("4 3 2 0 b"));
  ASSERT_TRUE(exists(s.path("a.SY"))) << ra.err;
  EXPECT_EQ(ra.out.substr(0, 31), rb.out.substr(0, 31));
  for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".SY", ".E"})
    EXPECT_EQ(slurp(s.path(std::string("a") + sfx)), slurp(s.path(std::string("b") + sfx))) << sfx;
}

}  // namespace
