// The configuration tool run as a user runs it: the report, one item per
// option with the long-option parser's rules, and a client of the library
// built with nothing but the tool's answers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "prog_util.h"

namespace {

const std::string usage =
    "qzt.exe [-C|--cc] [-F|--fc] [-X|--cxx] [-L|--ldflags] [-c|--cflags] [-d|--dynamic] "
    "[-f|--fcflags] [-i|--cppflags] [-l|--libs] [-p|--parallel] [-x|--cxxflags]\n";

#ifdef NDEBUG
const bool release = true;  // the tool is built with the flags of its tests
#else
const bool release = false;
#endif

// The build variables of the report, by name, in the order printed.
std::vector<std::pair<std::string, std::string>> report_variables()
{
  const qt::RunResult r = qt::run("qzt", {});
  EXPECT_EQ(r.status, 0);
  std::vector<std::pair<std::string, std::string>> v;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find('=');
    EXPECT_NE(eq, std::string::npos) << line;
    v.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return v;
}

TEST(ProgQzt, Report)
{
  const qt::RunResult r = qt::run("qzt", {});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::regex_match(
      r.err, std::regex("built on        : [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}\n"
                        "debug           : " + std::string(release ? "false" : "true") + "\n"
                        "endianness      : little\n"
                        "math_errhandling: 3\n"
                        "QZT_CR_MATH     : 15\n"
                        "QZT_QUADMATH    : 2\n")))
      << r.err;
  const auto v = report_variables();
  const std::vector<std::string> names = {"QZT_CC",       "QZT_CXX",      "QZT_FC",
                                          "QZT_CPPFLAGS", "QZT_CFLAGS",   "QZT_CXXFLAGS",
                                          "QZT_FCFLAGS",  "QZT_LIBS",     "QZT_LDFLAGS"};
  ASSERT_EQ(v.size(), names.size());
  std::map<std::string, std::string> val;
  for (std::size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(v[k].first, names[k]);
    val[v[k].first] = v[k].second;
  }
  for (const char *cc : {"QZT_CC", "QZT_CXX", "QZT_FC"})
    EXPECT_EQ(::access(val[cc].c_str(), X_OK), 0) << cc << "=" << val[cc];
  // The definitions in their order, then the library's header folder.
  std::smatch m;
  const std::string defs = std::string(release ? "-DNDEBUG=3 " : "") +
                           "-DQZT_OS=Linux -DQZT_ARCH=x86_64 -DQZT_COMPILER=GNU -DQZT_CR_MATH=15 "
                           "-DQZT_QUADMATH=2 -DQZT_NRM_SAFE=15 -DQZT_SV2_SAFE=7 -I(/[^ ]+)";
  ASSERT_TRUE(std::regex_match(val["QZT_CPPFLAGS"], m, std::regex(defs))) << val["QZT_CPPFLAGS"];
  EXPECT_TRUE(qt::exists(m[1].str() + "/qzt.h"));
  ASSERT_TRUE(std::regex_match(val["QZT_LIBS"], m, std::regex("-L(/[^ ]+) -lqzt")))
      << val["QZT_LIBS"];
  EXPECT_TRUE(qt::exists(m[1].str() + "/libqzt.a"));
  for (const char *f : {"QZT_CFLAGS", "QZT_CXXFLAGS", "QZT_FCFLAGS"}) {
    EXPECT_NE(val[f].find("-ffp-contract=off"), std::string::npos) << f << "=" << val[f];
    EXPECT_FALSE(std::regex_search(val[f], std::regex("(^| )-(ffast-math|Ofast|fno-math-errno)( |$)")))
        << f << "=" << val[f];
  }
}

TEST(ProgQzt, Options)
{
  std::map<std::string, std::string> val;
  for (const auto &[name, value] : report_variables())
    val[name] = value + "\n";
  const std::string exe = progt::exe("qzt");
  const struct {
    const char *args;
    std::string out;
    std::string err;  // a regular expression
    int status;
  } cases[] = {
      {"-C -X", val["QZT_CC"] + val["QZT_CXX"], "", 0},
      {"-Cc", val["QZT_CC"] + val["QZT_CFLAGS"], "", 0},
      {"-F -L -i -l -x -f", val["QZT_FC"] + val["QZT_LDFLAGS"] + val["QZT_CPPFLAGS"] +
                                val["QZT_LIBS"] + val["QZT_CXXFLAGS"] + val["QZT_FCFLAGS"], "", 0},
      {"-C -C", val["QZT_CC"] + val["QZT_CC"], "", 0},
      {"-dp -d", "false\nsimd\nfalse\n", "", 0},
      // An exact name wins over a longer one; unique prefixes are taken.
      {"--cxx --cc --fc", val["QZT_CXX"] + val["QZT_CC"] + val["QZT_FC"], "", 0},
      {"--dyn --par --cxxf --cpp --li --ld --cf --fcf",
       "false\nsimd\n" + val["QZT_CXXFLAGS"] + val["QZT_CPPFLAGS"] + val["QZT_LIBS"] +
           val["QZT_LDFLAGS"] + val["QZT_CFLAGS"] + val["QZT_FCFLAGS"],
       "", 0},
      {"--", "", "", 0},
      // Ambiguous prefixes, values, unknown letters: the parser's line, the
      // usage line; what came before stays printed, nothing after is looked at.
      {"--cx", "", "option '--cx' is ambiguous.*", 1},
      {"--c", "", "option '--c' is ambiguous.*", 1},
      {"--f", "", "option '--f' is ambiguous.*", 1},
      {"-d --l -C", "false\n", "option '--l' is ambiguous.*", 1},
      {"--cc=3", "", "option '--cc' doesn't allow an argument", 1},
      {"--dynamic=no", "", "option '--dynamic' doesn't allow an argument", 1},
      {"-q -C", "", "invalid option -- 'q'", 1},
      {"-C -q -X", val["QZT_CC"], "invalid option -- 'q'", 1},
      {"--nothing", "", "unrecognized option '--nothing'", 1},
      // Arguments that are not options: the usage line after every option.
      {"-- -C", "", "", 1},
      {"-", "", "", 1},
      {"-C word", val["QZT_CC"], "", 1},
      {"word -C", val["QZT_CC"], "", 1},
  };
  auto quote = [](const std::string &t) { return std::regex_replace(t, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&"); };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    const qt::RunResult r = qt::run("qzt", qt::words(c.args));
    EXPECT_EQ(r.out, c.out);
    const std::string err = c.err.empty() ? quote(usage) : quote(exe) + ": " + c.err + "\n" + quote(usage);
    EXPECT_TRUE(c.status == 0 ? r.err.empty() : std::regex_match(r.err, std::regex(err))) << r.err;
    EXPECT_EQ(r.status, c.status);
  }
  // With POSIXLY_CORRECT the options end at the first other argument.
  ::setenv("POSIXLY_CORRECT", "1", 1);
  const qt::RunResult p = qt::run("qzt", {"word", "-C"});
  const qt::RunResult q = qt::run("qzt", {"-X", "word", "-C"});
  ::unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.err, usage);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(q.out, val["QZT_CXX"]);
  EXPECT_EQ(q.err, usage);
  EXPECT_EQ(q.status, 1);
}

// Standard output that cannot be written: the message and status 1, after
// whatever went to standard error before.
TEST(ProgQzt, FullStandardOutput)
{
  const std::string full = ": write failed: standard output: No space left on device\n";
  qt::RunResult r = qt::run_to("/dev/full", "qzt", {"-C"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, progt::exe("qzt") + full);
  r = qt::run_to("/dev/full", "qzt", {});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("built on        : ")) << r.err;
  EXPECT_TRUE(r.err.ends_with("\nQZT_QUADMATH    : 2\n" + progt::exe("qzt") + full)) << r.err;
  // The usage error keeps its status; its own flush met the failure first,
  // whose reason the end reports.
  r = qt::run_to("/dev/full", "qzt", {"-C", "word"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, usage + progt::exe("qzt") + full);
}

// A client compiled and linked with the tool's compiler, flags and library.
TEST(ProgQzt, ClientBuild)
{
  qt::Scratch s("prog_qzt");
  qt::put(s.path("client.cpp"),
          "#include <cstdio>\n#include \"qzt.h\"\n"
          "int main() { std::printf(\"%zu %zu\\n\", qzt_gcd(12, 18), qzt_lcm(4, 6)); }\n");
  std::string q = "'";
  q += progt::exe("qzt");
  q += "'";
  const qt::RunResult b = qt::run_exe(
      "sh", {"-c", "$(" + q + " -F) $(" + q + " -i) $(" + q + " -f) client.cpp -o client $(" + q +
                       " -L) $(" + q + " -l)"},
      s.dir());
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  const qt::RunResult r = qt::run_exe(s.path("client"), {});
  EXPECT_EQ(r.out, "6 12\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
