// Whole-process behaviour of the run time, through rt_probe: the bytes on
// standard output and standard error and the exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/scratch.h"

namespace {

qt::RunResult probe(const std::vector<std::string> &args) { return qt::run("rt_probe", args); }

TEST(Programs, StopWritesFlagWarningsThenTheLabel) {
  struct {
    const char *flags;
    const char *err;
  } const cases[] = {
      {"", "OPEN(Y)\n"},
      {"i", "Warning: IEEE_INVALID_FLAG is signaling\nOPEN(Y)\n"},
      {"uoiz",
       "Warning: IEEE_DIVIDE_BY_ZERO is signaling\n"
       "Warning: IEEE_INVALID_FLAG is signaling\n"
       "Warning: IEEE_OVERFLOW_FLAG is signaling\n"
       "Warning: IEEE_UNDERFLOW_FLAG is signaling\n"
       "OPEN(Y)\n"},
      {"u", "Warning: IEEE_UNDERFLOW_FLAG is signaling\nOPEN(Y)\n"},
  };
  for (const auto &c : cases) {
    qt::RunResult r = probe({"stop", "OPEN(Y)", c.flags});
    EXPECT_EQ(r.status, 0) << c.flags;
    EXPECT_EQ(r.out, "") << c.flags;
    EXPECT_EQ(r.err, c.err) << c.flags;
  }
}

TEST(Programs, LabelCompletesAnOpenStatusLine) {
  qt::RunResult r = probe({"status_stop", ""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "-4 READCL\n");
  r = probe({"status_stop", "i"});
  EXPECT_EQ(r.err, "-4\nWarning: IEEE_INVALID_FLAG is signaling\n READCL\n");
  // The open first part of a report line stays on standard output.
  r = probe({"report_stop"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "          3,");
  EXPECT_EQ(r.err, "DJSVDF\n");
}

// Every exit ends a standard-output line left open, unless the program
// exempted that line.
TEST(Programs, ExitEndsAnOpenOutputLine) {
  struct {
    const char *how;
    int status;
    const char *out, *err;
  } const cases[] = {
      {"end", 0, "TOL= 1.0,\n", ""},
      {"stop", 0, "TOL= 1.0,\n", "BIO_OPEN(F)\n"},
      {"error", 2, "TOL= 1.0,\n", "Run-time error 2: malformed integer in free-form input: \"x\"\n"},
      {"kept", 0, "TOL= 1.0,\nnext\n", ""},
  };
  for (const auto &c : cases) {
    qt::RunResult r = probe({"open_line", c.how});
    EXPECT_EQ(r.status, c.status) << c.how;
    EXPECT_EQ(r.out, c.out) << c.how;
    EXPECT_EQ(r.err, c.err) << c.how;
  }
}

// Standard output that cannot be written: the normal end reports it as
// run-time error 9, as an explicit flush does; a stop flushes it quietly and
// a run-time error keeps its own number.
TEST(Programs, FullStandardOutputAtTheEnd) {
  const std::string full = "Run-time error 9: write failed: standard output: No space left on device\n";
  struct {
    const char *how;
    int status;
    std::string err;
  } const cases[] = {
      {"end", 9, full},
      {"kept", 9, full},
      {"stop", 0, "BIO_OPEN(F)\n"},
      {"error", 2, "Run-time error 2: malformed integer in free-form input: \"x\"\n"},
  };
  for (const auto &c : cases) {
    const qt::RunResult r = qt::run_to("/dev/full", "rt_probe", {"open_line", c.how});
    EXPECT_EQ(r.status, c.status) << c.how;
    EXPECT_EQ(r.err, c.err) << c.how;
  }
}

// A text unit still open at the normal end is written then; a failure names
// its file.  (Standard output, with nothing written on it, does not fail.)
TEST(Programs, TextUnitOpenAtTheEnd) {
  qt::Scratch s("rt_probe");
  qt::RunResult r = probe({"text_unit_full", "/dev/full", "open"});
  EXPECT_EQ(r.status, 9);
  EXPECT_EQ(r.err, "Run-time error 9: write failed: /dev/full: No space left on device\n");
  r = qt::run_to("/dev/full", "rt_probe", {"text_unit_full", s.path("t.txt"), "open"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(qt::slurp(s.path("t.txt")), "x\n");
}

TEST(Programs, ArgumentFetch) {
  qt::RunResult r = probe({"args", "ab", "abcd", "abcde", ""});
  const std::string name = qt::bin_dir().substr(0, 4);  // longer than 4: cut
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0:-1:[" + name + "]\n"
            "1:0:[args]\n"  // exactly 4 characters fit
            "2:0:[ab  ]\n"
            "3:0:[abcd]\n"
            "4:-1:[abcd]\n"
            "5:0:[    ]\n"
            "6:1:[    ]\n"
            "count 5\n");
}

TEST(Programs, RunTimeErrorsExitWithTheirNumbers) {
  struct {
    std::vector<std::string> args;
    int status;
    const char *err;
  } const cases[] = {
      {{"i32", "12x"}, 2, "Run-time error 2: malformed integer in free-form input: \"12x\"\n"},
      {{"i32", "99999999999"}, 4,
       "Run-time error 4: integer out of range of its type: \"99999999999\" does not fit a 32-bit integer\n"},
      {{"uncaught"}, 13, "Run-time error 13: internal error: uncaught exception: boom\n"},
      {{"bad_channel"}, 11, "Run-time error 11: unit not open or not usable for the operation: write on channel 7\n"},
      {{"stdout_closed"}, 9, "Run-time error 9: write failed: standard output: Bad file descriptor\n"},
      // A failed write on a text unit names its file, in the write and in a flush.
      {{"text_unit_full", "/dev/full", "long"}, 9,
       "Run-time error 9: write failed: /dev/full: No space left on device\n"},
      {{"text_unit_full", "/dev/full", "flush"}, 9,
       "Run-time error 9: write failed: /dev/full: No space left on device\n"},
  };
  for (const auto &c : cases) {
    qt::RunResult r = probe(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
  qt::RunResult ok = probe({"i32", " 42 "});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "          42\n");
}

// An allocation failure, also of a too long array, is run-time error 6.
// AddressSanitizer's allocator reports such a request itself.
TEST(Programs, OutOfMemoryIsRunTimeError6) {
  if (qt::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reports huge allocations itself";
  for (const char *what : {"no_memory", "no_memory_array"}) {
    qt::RunResult r = probe({what});
    EXPECT_EQ(r.status, 6) << what;
    EXPECT_EQ(r.err, "Run-time error 6: out of memory: allocation failed\n") << what;
  }
}

TEST(Programs, TextUnitKeepsItsLinesAfterARunTimeError) {
  qt::Scratch dir("rt_probe");
  qt::RunResult r = probe({"text_unit", dir.path("t.txt")});
  EXPECT_EQ(r.status, 11);
  EXPECT_EQ(dir.text("t.txt"), " 2.00000000000000000E+000\n");
}

TEST(Programs, XerblaOf64BitLapackPrintsAndReturns) {
  qt::RunResult r = probe({"xerbla64"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " ** On entry to DPOTRF parameter number  1 had an illegal value\n"
            "INFO=-1\n"
            "INFO=0  2.0\n");
  EXPECT_EQ(r.err, "");
}

// The seed arguments in the form whose seed line goes to standard error with
// every word in 12 characters and whose N is read before the argument count
// is judged (seed_probe prints N).  The form of the random Gram builders is
// tested with those programs.
TEST(Programs, SeedArgumentsReadingNFirst) {
  const std::string usage = " args: N [SEED1 ... SEED2]\n"
                            "All SEED arguments have to be given, or none of them.\n";
  struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{}, 0, "", usage},
      {{"7", "1"}, 0, "", "invalid number of SEED arguments\n"},
      {{"x", "1"}, 2, "", ""},  // N is read first, whatever the count
      {{"-3", "0", "-5"}, 0, "-3\n", "           0          -5\n"},
      {{"5,9", "2147483647", "  -2147483648"}, 0, "5\n", "  2147483647 -2147483648\n"},
      {{"4", "1", "y"}, 2, "", ""},
  };
  for (const auto &c : cases) {
    const qt::RunResult r = qt::run("seed_probe", c.args);
    EXPECT_EQ(r.status, c.status) << c.args.size();
    EXPECT_EQ(r.out, c.out) << c.args.size();
    if (c.status == 0) EXPECT_EQ(r.err, c.err);
    else EXPECT_EQ(r.err.rfind("Run-time error 2", 0), 0u) << r.err;
  }
  // Without seed words the clock's seed is printed; given back, it is
  // printed again as it stands.
  const qt::RunResult a = qt::run("seed_probe", {"1"});
  ASSERT_EQ(a.err.size(), 25u);
  const qt::RunResult b = qt::run("seed_probe", {"1", a.err.substr(0, 12), a.err.substr(12, 12)});
  EXPECT_EQ(b.err, a.err);
}

}  // namespace
