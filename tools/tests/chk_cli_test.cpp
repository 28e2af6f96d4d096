// The checking tools as programs: every stop label and bad input of the
// SVD residual tables, the singular-value error table, the J-orthogonality
// checkers and the column scalers, one table per family over its members,
// on fixtures written here.  (The close labels need a failing close, which
// a file opened for reading does not give.)
// Every stop ends with exit status 0 and its label as the last line of
// standard error, after nothing on standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chk_util.h"
#include "qzt/testing/sanitizer.h"

namespace {

using namespace chkt;

std::string expand(const std::string &err, const std::string &prog) {
  const auto p = err.find('%');
  return p == std::string::npos ? err : err.substr(0, p) + qt::bin_dir() + "/" + prog + err.substr(p + 1);
}

// Runs every row on a fresh copy of the fixture; `check` (optional) looks
// at the scratch folder after a row.
template <class Check>
void run_rows(const std::string &prog, const Files &files, const std::vector<CliRow> &rows,
              Check check) {
  for (const CliRow &c : rows) {
    // AddressSanitizer's allocator reports a huge request instead of failing it.
    if (c.status == 6 && qt::kAddressSanitizer) continue;
    SCOPED_TRACE(prog + " " + c.args + " [" + c.op + "]");
    Scratch sc("chkcli");
    write_files(sc, "T", files);
    apply(sc, "T", c.op);
    std::vector<std::string> args = qt::words(c.args);
    std::string longname;
    for (std::string &a : args)
      if (a == "LONG") a = longname = long_prefix(sc, files) + "x";
    const RunResult r = sc.run(prog, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.err, expand(c.err, prog));
      if (!c.err.empty()) {
        EXPECT_EQ(r.out, "");
      }
    } else {
      EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
      EXPECT_EQ(r.out, "");
    }
    check(sc, c, r, longname);
  }
}

// A number argument of 257 characters whose first 256 read as the digit
// `cut` (the whole one would read as `cut` followed by `more`).
std::string cut_number(char cut, char more) {
  return "'" + std::string(255, ' ') + cut + more + "'";
}

// Runs `prog` in `sc` with a blank FN (the last argument) on the fixture
// written under the names ".Y", ".SX", ...: a normal end.
RunResult run_blank_prefix(const Scratch &sc, const std::string &prog, const Files &files,
                           std::vector<std::string> args) {
  write_files(sc, "", files);
  args.push_back("");
  RunResult r = sc.run(prog, args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  return r;
}

const Member kSvcmp[] = {
    {"dsvcmp", 8, false}, {"ssvcmp", 4, false}, {"zsvcmp", 8, true}, {"csvcmp", 4, true}};

TEST(ChkCli, ResidualTables) {
  const std::string usage = "% M N FN\n";
  const std::vector<CliRow> rows = {
      {"", "", 0, usage},
      {"3 2", "", 0, usage},
      {"3 2 T x", "", 0, usage},
      {"0 2 T", "", 0, "M\n"},
      {"-4 2 T", "", 0, "M\n"},
      {"3 0 T", "", 0, "N\n"},
      {"3 -1 T", "", 0, "N\n"},
      {"3 4 T", "", 0, "N\n"},
      {"x 2 T", "", 2, "Run-time error 2"},
      {"3 '' T", "", 2, "Run-time error 2"},
      {"3 2147483648 T", "", 4, "Run-time error 4"},
      {"0 x T", "", 0, "M\n"},  // M is judged before N is read
      {"2147483647 2147483647 T", "", 6, "Run-time error 6"},  // G cannot be held
      {"3 2 LONG", "", 0, "OPEN(Y)\n"},
      {"3 2 ''", "", 0, "OPEN(Y)\n"},  // a blank FN opens ".Y"
      {"3 2 T", "rm .Y", 0, "OPEN(Y)\n"},
      {"3 2 T", "dir .Y", 0, "OPEN(Y)\n"},
      {"3 2 T", "cut .Y", 0, "READ(Y)\n"},
      {"3 2 T", "rm .ZZ", 0, "OPEN(ZZ)\n"},
      {"3 2 T", "cut .ZZ", 0, "READ(ZZ)\n"},
      {"3 2 T", "rm .YU", 0, "OPEN(YU)\n"},
      {"3 2 T", "cut .YU", 0, "READ(YU)\n"},
      {"3 2 T", "rm .SY", 0, "OPEN(SY)\n"},
      {"3 2 T", "cut .SY", 0, "READ(SY)\n"},
      {"3 2 T", "rm .YV", 0, "OPEN(YV)\n"},
      {"3 2 T", "cut .YV", 0, "READ(YV)\n"},
      // Normal ends: trailing blanks are not part of FN, extra elements
      // and rows beyond M are not read.
      {"3 2 T", "", 0, ""},
      {"3 2 'T  '", "", 0, ""},
      {"3 2 T", "grow .ZZ", 0, ""},
      {"2 2 T", "", 0, ""},
      {cut_number('2', '1') + " 2 T", "", 0, ""},  // M = 2: read from 256 characters
  };
  for (const Member &m : kSvcmp) {
    // G = [diag(3, 2); 0], U = [I; 0], V = Z = I, sigma = (3, 2).
    const Files files = {{".Y", elems(m, {3, 0, 0, 0, 2, 0})},
                         {".ZZ", elems(m, eye(2))},
                         {".YU", elems(m, {1, 0, 0, 0, 1, 0})},
                         {".SY", reals(m, {3, 2})},
                         {".YV", elems(m, eye(2))}};
    run_rows(m.prog, files, rows, [&](const Scratch &, const CliRow &c, const RunResult &r, const std::string &) {
      if (c.status == 0 && c.err.empty()) {
        EXPECT_EQ(r.out.substr(0, 36), "\"j\", \"||(G*V)j - (U*\xce\xa3)j||_F / \xce\xa3j\"\n");
      }
    });
    EXPECT_EQ(run_blank_prefix(Scratch("chkblank"), m.prog, files, {"3", "2"}).out.substr(0, 36),
              "\"j\", \"||(G*V)j - (U*\xce\xa3)j||_F / \xce\xa3j\"\n");
  }
}

TEST(ChkCli, ErrorTable) {
  const std::string usage = "% N FN\n";
  const std::vector<CliRow> rows = {
      {"", "", 0, usage},
      {"3", "", 0, usage},
      {"3 T x", "", 0, usage},
      {"0 T", "", 0, "N\n"},
      {"-1 T", "", 0, "N\n"},
      {"x T", "", 2, "Run-time error 2"},
      {"2147483648 T", "", 4, "Run-time error 4"},
      {"3 LONG", "", 0, "OPEN(SX)\n"},
      {"3 ''", "", 0, "OPEN(SX)\n"},
      {"3 T", "rm .SX", 0, "OPEN(SX)\n"},
      {"3 T", "dir .SX", 0, "OPEN(SX)\n"},
      {"3 T", "cut .SX", 0, "READ(SX)\n"},
      {"4 T", "", 0, "READ(SX)\n"},
      {"3 T", "rm .SY", 0, "OPEN(SY)\n"},
      {"3 T", "cut .SY", 0, "READ(SY)\n"},
      {"3 T", "", 0, ""},
      {"2 T", "", 0, ""},
      {cut_number('2', '1') + " T", "", 0, ""},  // N = 2: read from 256 characters
  };
  const Files files = {{".SX", bytes(std::vector<quad>{1, 2, 3})},
                       {".SY", bytes(std::vector<double>{1, 2, 3})}};
  run_rows("dxcmpsv", files, rows, [](const Scratch &, const CliRow &c, const RunResult &r, const std::string &) {
    if (c.status == 0 && c.err.empty()) {
      EXPECT_EQ(r.out.substr(0, 13), "\"j\", \"Re\xce\xa3j\"\n");
    }
  });
  EXPECT_EQ(run_blank_prefix(Scratch("chkblank"), "dxcmpsv", files, {"3"}).out.substr(0, 13),
            "\"j\", \"Re\xce\xa3j\"\n");
}

TEST(ChkCli, OrthogonalityCheckers) {
  const std::vector<CliRow> rows = {
      {"", "", 0, "%"},
      {"2 2", "", 0, "%"},
      {"2 2 T.YV x", "", 0, "%"},
      {"0 2 T.YV", "", 0, "N\n"},
      {"0 -5 T.YV", "", 0, "N\n"},  // N is judged before K is read
      {"2 -2 T.YV", "", 0, "JPOS\n"},
      {"x 2 T.YV", "", 2, "Run-time error 2"},
      {"2 x T.YV", "", 2, "Run-time error 2"},
      {"2 2147483648 T.YV", "", 4, "Run-time error 4"},
      {"2147483647 2147483647 T.YV", "", 6, "Run-time error 6"},  // U cannot be held
      {"2 2 LONG", "", 0, "OPEN\n"},
      {"2 2 ''", "", 0, "OPEN\n"},
      {"2 2 T.YV", "rm .YV", 0, "OPEN\n"},
      {"2 2 T.YV", "dir .YV", 0, "OPEN\n"},
      {"2 2 T.YV", "cut .YV", 0, "READ\n"},
      {"2 3 T.YV", "", 0, "READ\n"},  // K > N: K x N elements
      {"2 -1 T.YV", "rm .YV", 0, "OPEN\n"},  // the factor before the signs
      {"2 -1 T.YV", "rm .J", 0, "OPEN(J)\n"},
      {"2 -1 T.YV", "dir .J", 0, "OPEN(J)\n"},
      {"2 -1 T.YV", "cut .J", 0, "READ(J)\n"},
      {"2 -1 T.YV", "grow .J", 0, ""},
      {"2 -1 T.YV", "", 0, ""},
      {"2 2 'T.YV  '", "", 0, ""},
      {"1 2 T.YV", "", 0, ""},
      {cut_number('2', '1') + " 2 T.YV", "", 0, ""},  // N = 2: read from 256 characters
  };
  const std::vector<double> h = {1.25, 0.75, 0.75, 1.25};  // a hyperbolic rotation
  for (const Member &m : {Member{"dorchk", 8, false}, Member{"sorchk", 4, false},
                          Member{"zorchk", 8, true}, Member{"corchk", 4, true}}) {
    const Files files = {{"", elems(m, h)},
                         {".YV", elems(m, h)},
                         {".J", bytes(std::vector<std::int64_t>{1, -1})}};
    std::vector<CliRow> own = rows;
    for (CliRow &c : own)
      if (c.err == "%") c.err = std::string(m.prog) + ".exe N M|JPOS FILENAME\n";
    run_rows(m.prog, files, own, [&](const Scratch &, const CliRow &c, const RunResult &r, const std::string &) {
      if (c.status == 0 && c.err.empty()) {
        EXPECT_EQ(r.out.size(), m.part == 8 ? 26u : 17u);
      }
    });
    // A sign vector that is not [+I, -I].
    Scratch sc("chkcli");
    write_files(sc, "T", files);
    qt::put(sc.path("T.J"), bytes(std::vector<std::int64_t>{-1, 1}));
    EXPECT_EQ(sc.run(m.prog, {"2", "-1", "T.YV"}).err, "J not [+I,-I]\n");
  }
}

TEST(ChkCli, ColumnScalers) {
  const std::string usage = "% M N J L U FN\n";
  const std::vector<CliRow> rows = {
      {"", "", 0, usage},
      {"3 2 0 0 0", "", 0, usage},
      {"3 2 0 0 0 T x", "", 0, usage},
      {"0 2 0 0 0 T", "", 0, "M\n"},
      {"3 0 0 0 0 T", "", 0, "N\n"},
      {"3 4 0 0 0 T", "", 0, "N\n"},
      // M N beyond the writers' 32-bit count, before anything is read.
      {"2147483647 2 0 0 0 T", "", 0, "N\n"},
      {"65536 32768 0 0 0 T", "", 0, "N\n"},
      {"3 2 -1 0 0 T", "", 0, "J\n"},
      {"3 2 3 0 0 T", "", 0, "J\n"},
      {"3 2 3 x 0 T", "", 0, "J\n"},  // J is judged before L is read
      {"x 2 0 0 0 T", "", 2, "Run-time error 2"},
      {"3 2 0 x 0 T", "", 2, "Run-time error 2"},
      {"3 2 0 0 1e3 T", "", 2, "Run-time error 2"},
      {"3 2 0 0 2147483648 T", "", 4, "Run-time error 4"},
      {"3 2 0 0 0 LONG", "", 0, "OPEN(Y)\n"},
      {"3 2 0 0 0 ''", "", 0, "OPEN(Y)\n"},
      {"3 2 0 0 0 T", "rm .Y", 0, "OPEN(Y)\n"},
      {"3 2 0 0 0 T", "cut .Y", 0, "READ(Y)\n"},
      {"3 2 0 0 0 T", "dir .YX", 0, "OPEN(YX)\n"},
      {"3 2 0 0 0 T", "full .YX", 0, "WRITE(YX)\n"},
      {"3 2 0 0 0 T", "dir .X", 0, "OPEN(X)\n"},
      {"3 2 0 0 0 T", "full .X", 0, "WRITE(X)\n"},
      {"3 2 0 0 0 T", "", 0, ""},
      {"3 2 2 -5 7 'T '", "", 0, ""},
      {cut_number('3', '1') + " 2 0 0 0 T", "", 0, ""},  // M = 3: read from 256 characters
  };
  for (const Member m : {Member{"dxcolscl", 8, false}, Member{"zwcolscl", 8, true}}) {
    const Files files = {{".Y", elems(m, {1, 2, 3, 4, 5, 6}, {-1, -2, -3, -4, -5, -6})}};
    run_rows(m.prog, files, rows, [&](const Scratch &sc, const CliRow &c, const RunResult &r, const std::string &longname) {
      EXPECT_EQ(r.out, "");
      // Nothing is opened for output before FN.Y is read; after a stop
      // at the output of FN.X, FN.YX stays.
      const bool before_output = c.status != 0 || (!c.err.empty() && c.err.find("X") == std::string::npos);
      if (before_output) {
        EXPECT_FALSE(qt::exists(sc.path("T.YX")));
        EXPECT_FALSE(qt::exists(sc.path("T.X")));
      }
      if (c.err == "OPEN(X)\n" || c.err == "WRITE(X)\n") {
        EXPECT_EQ(qt::slurp(sc.path("T.YX")).size(), 6u * 16 * (m.complex ? 2 : 1));
      }
      if (!longname.empty()) {
        EXPECT_FALSE(qt::exists(sc.path(longname.substr(0, 256) + ".YX")));
        EXPECT_FALSE(qt::exists(sc.path(longname + ".YX")));
      }
      if (c.status == 0 && c.err.empty()) {
        EXPECT_EQ(qt::slurp(sc.path("T.X")).size(), 6u * 8 * (m.complex ? 2 : 1));
      }
    });
    // A blank FN reads ".Y" and writes ".YX" and ".X".
    Scratch sc("chkblank");
    EXPECT_EQ(run_blank_prefix(sc, m.prog, files, {"3", "2", "0", "0", "0"}).out, "");
    EXPECT_EQ(qt::slurp(sc.path(".YX")).size(), 6u * 16 * (m.complex ? 2 : 1));
    EXPECT_EQ(qt::slurp(sc.path(".X")), qt::slurp(sc.path(".Y")));
  }
}

}  // namespace
