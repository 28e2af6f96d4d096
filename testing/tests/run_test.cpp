// The program runner and the scratch folders, on the system's shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

qt::RunResult sh(const std::string &script, const std::string &dir = "", int limit_s = 600) {
  return qt::run_exe("/bin/sh", {"-c", script}, dir, limit_s);
}

TEST(Run, CapturesBothStreamsAndTheStatus) {
  qt::RunResult r = sh("printf 'a\\nb'; printf 'x\\nLABEL\\n' >&2; exit 3");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.out, "a\nb");
  EXPECT_EQ(r.err, "x\nLABEL\n");
  EXPECT_EQ(r.last_err(), "LABEL");
  // Arguments pass as they are, blanks and empty ones included; standard
  // input is empty.
  r = qt::run_exe("/bin/sh", {"-c", "printf '[%s]' \"$@\"; cat", "sh", "a b", "", " "});
  EXPECT_EQ(r.out, "[a b][][ ]");
  EXPECT_EQ(r.status, 0);
  // Much output on both streams at once does not stall the program.
  r = sh("i=0; while [ $i -lt 2000 ]; do printf '%0100d\\n' $i; printf '%0100d\\n' $i >&2; "
         "i=$((i+1)); done");
  EXPECT_EQ(r.out.size(), 2000u * 101);
  EXPECT_EQ(r.err, r.out);
}

TEST(Run, SignalsTimeLimitAndMissingPrograms) {
  qt::RunResult r = sh("kill -9 $$");
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.signal, 9);
  r = sh("echo started; exec sleep 30", "", 1);
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.signal, 9);
  EXPECT_EQ(r.out, "started\n");
  r = qt::run_exe("/no/such/program", {});
  EXPECT_EQ(r.status, -1);
  EXPECT_NE(r.err.find("cannot run /no/such/program"), std::string::npos) << r.err;
  EXPECT_EQ(qt::words("  4 3  0 0 f "), (std::vector<std::string>{"4", "3", "0", "0", "f"}));
  EXPECT_TRUE(qt::words("   ").empty());
  EXPECT_EQ(qt::words("'' 4 'a b' x'y'"), (std::vector<std::string>{"", "4", "a b", "xy"}));
}

// A standard descriptor closed, or opened on a file, as the shell's "<&-",
// ">&-", "2>&-", "< file" and "2> file" do; its stream is not captured.
TEST(Run, ClosedAndRedirectedDescriptors) {
  // The shell's open standard descriptors, written on descriptor `to`.
  const auto open_fds = [](const char *to) {
    return std::string("for f in 0 1 2; do [ -e /proc/self/fd/$f ] && echo $f >&") + to + "; done";
  };
  qt::RunResult r = qt::run_exe_with({{1, ""}}, "/bin/sh", {"-c", open_fds("2") + "; exit 4"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "0\n2\n");
  qt::Scratch s("run");
  ASSERT_TRUE(qt::put(s.path("in"), "typed\n"));
  r = qt::run_exe_with({{0, s.path("in")}, {2, ""}}, "/bin/sh", {"-c", "cat; " + open_fds("1")});
  EXPECT_EQ(r.out, "typed\n0\n1\n");
  EXPECT_EQ(r.err, "");
  r = qt::run_exe_with({{0, ""}}, "/bin/sh", {"-c", open_fds("1")});
  EXPECT_EQ(r.out, "1\n2\n");
  ASSERT_TRUE(qt::put(s.path("err"), ""));
  r = qt::run_exe_with({{2, s.path("err")}}, "/bin/sh", {"-c", "echo x >&2; echo y"});
  EXPECT_EQ(r.out, "y\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(qt::slurp(s.path("err")), "x\n");
}

TEST(Scratch, FolderUnderTmpdirRemovedWithItsContent) {
  qt::Scratch outer("outer");
  const char *old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", outer.dir().c_str(), 1);
  std::string inner_dir;
  {
    qt::Scratch s("inner");
    inner_dir = s.dir();
    EXPECT_EQ(inner_dir.rfind(outer.dir() + "/inner_", 0), 0u) << inner_dir;
    s.write("a.Y", std::vector<double>{1.0, -2.0});
    EXPECT_EQ(s.read<double>("a.Y"), (std::vector<double>{1.0, -2.0}));
    s.write_text("t.txt", "x\n");
    EXPECT_EQ(s.text("t.txt"), "x\n");
    ASSERT_EQ(::mkdir(s.path("ro").c_str(), 0700), 0);
    EXPECT_TRUE(qt::put(s.path("ro/f"), "y"));
    ASSERT_EQ(::chmod(s.path("ro").c_str(), 0500), 0);
    // A program runs in the folder.
    const qt::RunResult r = sh("pwd; ls", s.dir());
    EXPECT_EQ(r.out, s.dir() + "\na.Y\nro\nt.txt\n");
  }
  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_FALSE(qt::exists(inner_dir));
  EXPECT_FALSE(qt::exists(outer.path("missing")));
  EXPECT_EQ(qt::slurp(outer.path("missing")), "");
}

}  // namespace
