// Whole-process behaviour of the run time, through rt_probe: the bytes on
// standard output and standard error and the exit status.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct ProbeRun {
  int status = -1;  // exit status, or -1 when the process did not exit
  std::string out, err;
};

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

ProbeRun run_program(const std::string &name, const std::vector<std::string> &args) {
  const char *bin = std::getenv("QZT_BIN");
  std::string exe = std::string(bin ? bin : ".") + "/" + name;
  char out_t[] = "/tmp/rt_probe_out_XXXXXX", err_t[] = "/tmp/rt_probe_err_XXXXXX";
  int fo = mkstemp(out_t), fe = mkstemp(err_t);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fo, 1);
  posix_spawn_file_actions_adddup2(&fa, fe, 2);
  std::vector<char *> argv{const_cast<char *>(exe.c_str())};
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  ProbeRun r;
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ) == 0) {
    int ws = 0;
    waitpid(pid, &ws, 0);
    if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
  }
  posix_spawn_file_actions_destroy(&fa);
  close(fo);
  close(fe);
  r.out = slurp(out_t);
  r.err = slurp(err_t);
  std::remove(out_t);
  std::remove(err_t);
  return r;
}

ProbeRun probe(const std::vector<std::string> &args) { return run_program("rt_probe", args); }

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
    ProbeRun r = probe({"stop", "OPEN(Y)", c.flags});
    EXPECT_EQ(r.status, 0) << c.flags;
    EXPECT_EQ(r.out, "") << c.flags;
    EXPECT_EQ(r.err, c.err) << c.flags;
  }
}

TEST(Programs, LabelCompletesAnOpenStatusLine) {
  ProbeRun r = probe({"status_stop", ""});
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

TEST(Programs, ArgumentFetch) {
  ProbeRun r = probe({"args", "ab", "abcd", "abcde", ""});
  const char *bin = std::getenv("QZT_BIN");
  std::string name = std::string(bin ? bin : ".").substr(0, 4);  // longer than 4: cut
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
      {{"no_memory"}, 6, "Run-time error 6: out of memory: allocation failed\n"},
      {{"no_memory_array"}, 6, "Run-time error 6: out of memory: allocation failed\n"},
      {{"uncaught"}, 13, "Run-time error 13: internal error: uncaught exception: boom\n"},
      {{"bad_channel"}, 11, "Run-time error 11: unit not open or not usable for the operation: write on channel 7\n"},
      {{"stdout_closed"}, 9, "Run-time error 9: write failed: standard output: Bad file descriptor\n"},
  };
  for (const auto &c : cases) {
    ProbeRun r = probe(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
  ProbeRun ok = probe({"i32", " 42 "});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "          42\n");
}

TEST(Programs, TextUnitKeepsItsLinesAfterARunTimeError) {
  char tmpl[] = "/tmp/rt_probe_text_XXXXXX";
  int fd = mkstemp(tmpl);
  close(fd);
  ProbeRun r = probe({"text_unit", tmpl});
  EXPECT_EQ(r.status, 11);
  EXPECT_EQ(slurp(tmpl), " 2.00000000000000000E+000\n");
  std::remove(tmpl);
}

TEST(Programs, XerblaOf64BitLapackPrintsAndReturns) {
  ProbeRun r = probe({"xerbla64"});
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
    ProbeRun r = run_program("seed_probe", c.args);
    EXPECT_EQ(r.status, c.status) << c.args.size();
    EXPECT_EQ(r.out, c.out) << c.args.size();
    if (c.status == 0) EXPECT_EQ(r.err, c.err);
    else EXPECT_EQ(r.err.rfind("Run-time error 2", 0), 0u) << r.err;
  }
  // Without seed words the clock's seed is printed; given back, it is
  // printed again as it stands.
  ProbeRun a = run_program("seed_probe", {"1"});
  ASSERT_EQ(a.err.size(), 25u);
  ProbeRun b = run_program("seed_probe", {"1", a.err.substr(0, 12), a.err.substr(12, 12)});
  EXPECT_EQ(b.err, a.err);
}

}  // namespace
