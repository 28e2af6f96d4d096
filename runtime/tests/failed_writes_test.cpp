// Every program of the suite on a full device: a run whose standard output,
// or one of whose output files, cannot be written must not look like a
// success (exit status 0 with nothing on standard error).
//
// Each case runs its program once as usual, in a scratch folder holding the
// inputs its setup made, and notes what the run wrote: standard output and
// the files it created or changed.  Then the run is repeated, once with
// standard output on /dev/full and once per output file with that file's
// name linked to /dev/full beforehand.  Every repeated run must report the
// failure: a status other than 0 or text on standard error, and something
// that differs from the usual run (its status or its standard error).
//
// A program started with standard output or standard error closed must run
// as with that stream on /dev/full: the same status and files (no text
// meant for the stream lands in a file the program opens), the same
// standard error but for the reason of the failed writes (standard output
// closed), the same standard output (standard error closed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

namespace fs = std::filesystem;

// One program run: `args` after the setup steps, separated by ";".  A step
// is a program run ("dmkeig 1 1 4 F 0 1"), optionally with its standard
// output kept in a file ("dmkascii 11 0 -10 > L.txt"), "mv FROM TO", or
// "write NAME LINE ..." (a text file of the given lines).
struct Case {
  const char *prog;
  const char *args;
  const char *setup;
};

// The files of a folder and their contents.
std::map<std::string, std::string> files_of(const std::string &dir) {
  std::map<std::string, std::string> m;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.is_regular_file() || e.is_symlink())
      m[e.path().filename().string()] = qt::slurp(e.path().string());
  return m;
}

std::vector<std::string> split(const std::string &text, char sep) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, sep);) parts.push_back(p);
  return parts;
}

void run_setup(const Case &c, const qt::Scratch &sc) {
  for (const std::string &step : split(c.setup, ';')) {
    std::vector<std::string> w = qt::words(step);
    if (w.empty()) continue;
    if (w[0] == "mv") {
      ASSERT_EQ(w.size(), 3u) << step;
      fs::rename(sc.path(w[1]), sc.path(w[2]));
    } else if (w[0] == "write") {
      std::string text;
      for (std::size_t i = 2; i < w.size(); ++i) text += w[i] + "\n";
      ASSERT_TRUE(qt::put(sc.path(w.at(1)), text)) << step;
    } else {
      std::string to;
      if (w.size() >= 2 && w[w.size() - 2] == ">") {
        to = w.back();
        w.resize(w.size() - 2);
      }
      const std::string prog = w[0];
      w.erase(w.begin());
      const qt::RunResult r = sc.run(prog, w);
      ASSERT_EQ(r.status, 0) << step << "\n" << r.err;
      if (!to.empty()) {
        ASSERT_TRUE(qt::put(sc.path(to), r.out)) << step;
      }
    }
  }
}

// A fresh folder holding a copy of the inputs.
void copy_inputs(const qt::Scratch &from, const qt::Scratch &to) {
  fs::copy(from.dir(), to.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string describe(const Case &c) { return std::string(c.prog) + " " + c.args; }

// text with every "No space left on device" read as "Bad file descriptor":
// what a write on a full device and on a closed descriptor answer.
std::string as_closed(std::string text) {
  const std::string full = std::strerror(ENOSPC), closed = std::strerror(EBADF);
  for (std::size_t p = 0; (p = text.find(full, p)) != std::string::npos; p += closed.size())
    text.replace(p, full.size(), closed);
  return text;
}

// Runs c with the descriptors set up by `how` in a fresh copy of the inputs;
// the result and the files of the folder afterwards.
struct Outcome {
  qt::RunResult r;
  std::map<std::string, std::string> files;
};
Outcome run_case(const Case &c, const qt::Scratch &inputs, const std::vector<qt::Redirect> &how) {
  const qt::Scratch sc("closed");
  copy_inputs(inputs, sc);
  Outcome o;
  o.r = qt::run_with(how, c.prog, qt::words(c.args), sc.dir());
  o.files = files_of(sc.dir());
  return o;
}

// Programs whose standard output differs from run to run (addresses,
// hardware random values, times): only its lines are counted.
const std::set<std::string> kVaryingOutput = {"qzt_cr_test", "qzt_ran_test", "lapjprobe",
                                              "lapgprobe"};

// Standard output (fd 1) or standard error (fd 2) closed, against the run
// with that stream on /dev/full.
void check_closed(const Case &c, const qt::Scratch &inputs, int fd) {
  SCOPED_TRACE("descriptor " + std::to_string(fd) + " closed");
  const Outcome full = run_case(c, inputs, {{fd, "/dev/full"}});
  const Outcome closed = run_case(c, inputs, {{fd, ""}});
  EXPECT_EQ(closed.r.status, full.r.status) << closed.r.err;
  EXPECT_EQ(closed.r.signal, 0);
  if (fd == 1) {
    EXPECT_EQ(closed.r.err, as_closed(full.r.err));
  } else if (kVaryingOutput.count(c.prog) != 0) {
    EXPECT_EQ(std::count(closed.r.out.begin(), closed.r.out.end(), '\n'),
              std::count(full.r.out.begin(), full.r.out.end(), '\n'));
  } else {
    EXPECT_EQ(closed.r.out, full.r.out);
  }
  for (const auto &[name, content] : closed.files) {
    const auto f = full.files.find(name);
    EXPECT_TRUE(f != full.files.end() && f->second == content) << name << " differs";
  }
  EXPECT_EQ(closed.files.size(), full.files.size());
}

// Runs one case and its failing repeats; returns the number of repeats.
int check(const Case &c) {
  SCOPED_TRACE(describe(c));
  const qt::Scratch inputs("fullin");
  run_setup(c, inputs);
  if (::testing::Test::HasFatalFailure()) return 0;
  const auto before = files_of(inputs.dir());

  const qt::Scratch usual("full");
  copy_inputs(inputs, usual);
  const qt::RunResult normal = usual.run(c.prog, qt::words(c.args));
  std::vector<std::string> outputs;
  for (const auto &[name, content] : files_of(usual.dir())) {
    const auto b = before.find(name);
    if (!content.empty() && (b == before.end() || b->second != content)) outputs.push_back(name);
  }

  const auto expect_reported = [&](const qt::RunResult &r, const std::string &what) {
    EXPECT_FALSE(r.status == 0 && r.err.empty()) << what << ": exit status 0, nothing on standard error";
    EXPECT_TRUE(r.status != normal.status || r.err != normal.err)
        << what << ": the run looks as the usual one\n" << r.err;
    EXPECT_EQ(r.signal, 0) << what;
  };
  int repeats = 0;
  if (!normal.out.empty()) {
    const qt::Scratch sc("full");
    copy_inputs(inputs, sc);
    expect_reported(qt::run_to("/dev/full", c.prog, qt::words(c.args), sc.dir()), "standard output");
    ++repeats;
  }
  for (const std::string &name : outputs) {
    const qt::Scratch sc("full");
    copy_inputs(inputs, sc);
    fs::remove(sc.path(name));
    fs::create_symlink("/dev/full", sc.path(name));
    expect_reported(sc.run(c.prog, qt::words(c.args)), name);
    ++repeats;
  }
  check_closed(c, inputs, 1);
  check_closed(c, inputs, 2);
  return repeats;
}

// Runs a table; each of its programs must have met at least one repeat.
void check_all(const std::vector<Case> &cases) {
  std::map<std::string, int> repeats;
  for (const Case &c : cases) repeats[c.prog] += check(c);
  for (const auto &[prog, n] : repeats) EXPECT_GT(n, 0) << prog << " wrote nothing to test";
}

// An M x N = 7 x 5 matrix FILE.Y of one precision (s, d, c, z), and the
// one-sided solver's results for it.
#define SING(p) #p "mksing 1 1 7 5 T 0 1; mv T.G T.Y"
#define SOLVED(p) SING(p) "; " #p "osdrv 7 5 5 0 T"

const std::vector<Case> &generators() {
  static const std::vector<Case> t = {
      {"smkeig", "1 1 6 E 0 1", ""},
      {"dmkeig", "2 1 6 E 0 1", ""},
      {"cmkeig", "2 1 6 E 0 1", ""},
      {"zmkeig", "2 1 6 E 0 1", ""},
      {"smksing", "1 1 7 5 T 0 1", ""},
      {"dmksing", "1 1 7 5 T 0 1", ""},
      {"cmksing", "1 1 7 5 T 0 1", ""},
      {"zmksing", "1 1 7 5 T 0 1", ""},
      {"dmkhyp", "2 1 6 H 0.1 1", ""},
      {"zmkhyp", "2 1 6 H 0.1 1", ""},
      {"dmkpair", "1 1 2 1 6 P 0 1 0 1 0.1 1", ""},
      {"zmkpair", "1 1 2 1 6 P 0 1 0 1 0.1 1", ""},
      {"dmkasym", "108-10.txt 1 108 10 S", "mkfixed"},
      {"zmkasym", "L.txt 2 11 11 Z", "dmkascii 11 0 -10 > L.txt"},
      {"dmkascii", "11 0 -10", ""},
      {"smkascii", "11 0 -10", ""},
      {"mkfixed", "", ""},
  };
  return t;
}

const std::vector<Case> &solvers() {
  static const std::vector<Case> t = {
      // Two-sided: report, FILE.V, FILE.L, the sweep dumps of each driver
      // and, with a negative N, the convergence trace.
      {"stsdrv", "-4 4 0 F", "smkeig 1 1 4 F 0 1; mv F.a F.A"},
      {"dtsdrv", "-4 4 0 F", "dmkeig 1 1 4 F 0 1"},
      {"dtsdrv", "4 4 8 F", "dmkeig 1 1 4 F 0 1"},
      {"ctsdrv", "4 4 6 F", "cmkeig 1 1 4 F 0 1; mv F.a F.A"},
      {"ztsdrv", "-4 4 2 F", "zmkeig 1 1 4 F 0 1"},
      {"ztsdrv", "4 4 11 F", "zmkeig 1 1 4 F 0 1"},
      {"xtsdrv", "4 4 4 F", "xrandsm 4 1 2; mv 4.AX F.AX"},
      {"wtsdrv", "-4 4 1 F", "wrandhm 4 1 2; mv 4.AX F.AX"},
      // One-sided, also the hyperbolic run with FILE.J and FILE.E.
      {"sosdrv", "7 5 5 0 T", SING(s)},
      {"dosdrv", "7 5 5 0 T", SING(d)},
      {"dosdrv", "6 6 -1 -3 H", "dmkhyp 2 1 6 H 0.1 1"},
      {"cosdrv", "7 5 5 0 T", SING(c)},
      {"zosdrv", "6 6 -1 0 H", "zmkhyp 2 1 6 H 0.1 1"},
      {"xosdrv", "7 5 5 0 T", SING(d) "; dxcolscl 7 5 0 0 0 T"},
      {"wosdrv", "7 5 5 0 T", SING(z) "; zwcolscl 7 5 0 0 0 T"},
      {"zeigrot", "H 5 1", "zmkeig 2 1 5 H 0 1"},
      {"ceigrot", "H 5 1", "cmkeig 2 1 5 H 0 1"},
      // Standard output, FN.YU, FN.ZZ, FN.SY and the step logs.
      {"zkgrun", "H 6", "zmkhyp 2 1 6 H 0.1 1"},
  };
  return t;
}

// Binary128 singular values D.SL of a 7 x 5 matrix, by LAPACK.
#define SL "dmksing 1 1 7 5 D 0 1; lapjprobe 7 5 D"

const std::vector<Case> &checkers() {
  static const std::vector<Case> t = {
      {"lapjprobe", "7 5 T", "dmksing 1 1 7 5 T 0 1"},
      {"lapgprobe", "6 6 P", "dmkpair 1 1 2 1 6 P 0 1 0 1 0.1 1"},
      {"sunichk", "T.G 7 5", "smksing 1 1 7 5 T 0 1"},
      {"dunichk", "T.G 7 5", "dmksing 1 1 7 5 T 0 1"},
      {"cunichk", "T.G 7 5", "cmksing 1 1 7 5 T 0 1"},
      {"zunichk", "T.G 7 5", "zmksing 1 1 7 5 T 0 1"},
      {"schksing", "7 5 T.Y T.YU D.SL T.YV", SOLVED(s) "; " SL},
      {"dchksing", "7 5 T.G T.UL T.SL T.VL", "dmksing 1 1 7 5 T 0 1; lapjprobe 7 5 T"},
      {"cchksing", "7 5 T.Y T.YU D.SL T.YV", SOLVED(c) "; " SL},
      {"zchksing", "7 5 T.Y T.YU D.SL T.YV", SOLVED(z) "; " SL},
      {"dsigdev", "5 T.S T.SL", "dmksing 1 1 7 5 T 0 1; lapjprobe 7 5 T"},
      {"ssigdev", "5 T.S T.SL", "dmksing 1 1 7 5 T 0 1; lapjprobe 7 5 T"},
      {"dspcdev", "5 H H", "zmkeig 2 1 5 H 0 1; zeigrot H 5 0"},
      {"gsvdev", "6 R P",
       "dmkpair 1 1 2 1 6 P 0 1 0 1 0.1 1; dmkpair 1 1 2 1 6 R 0 1 0 1 0.1 1; lapgprobe 6 6 P"},
      {"dchkpair", "P 6 6", "dmkpair 1 1 2 1 6 P 0 1 0 1 0.1 1"},
      {"zchkpair", "P 6 6", "zmkpair 1 1 2 1 6 P 0 1 0 1 0.1 1"},
      {"dchkhyp", "H 6 6", "dmkhyp 2 1 6 H 0.1 1; dosdrv 6 6 -1 0 H"},
      {"zchkhyp", "H 6 6", "zmkhyp 2 1 6 H 0.1 1; zosdrv 6 6 -1 0 H"},
  };
  return t;
}

const std::vector<Case> &tools() {
  static const std::vector<Case> t = {
      {"srandsm", "4 1 2", ""},
      {"drandsm", "4 1 2", ""},
      {"xrandsm", "4 1 2", ""},
      {"crandhm", "4 1 2", ""},
      {"zrandhm", "4 1 2", ""},
      {"wrandhm", "4 1 2", ""},
      {"dxprod", "4 T", "dmksing 1 1 4 4 T 0 1; mv T.G T.Y"},
      {"zwprod", "4 T", "zmksing 1 1 4 4 T 0 1; mv T.G T.Y"},
      {"ssvcmp", "7 5 T", SOLVED(s)},
      {"dsvcmp", "7 5 T", SOLVED(d)},
      {"csvcmp", "7 5 T", SOLVED(c)},
      {"zsvcmp", "7 5 T", SOLVED(z)},
      {"dxcmpsv", "5 T", SING(d) "; dxcolscl 7 5 0 0 0 T; xosdrv 7 5 5 0 T; mv T.SY T.SX; dosdrv 7 5 5 0 T"},
      {"sorchk", "5 7 T.YU", SOLVED(s)},
      {"dorchk", "5 7 T.YU", SOLVED(d)},
      {"corchk", "5 7 T.YU", SOLVED(c)},
      {"zorchk", "5 7 T.YU", SOLVED(z)},
      {"dxcolscl", "7 5 0 0 0 T", SING(d)},
      {"zwcolscl", "7 5 0 0 0 T", SING(z)},
      {"spostx", "4 4", "srandsm 4 1 2; mv 4.A F.A; stsdrv 4 4 4 F; stsdrv 4 4 6 F"},
      {"dpostx", "4 4", "drandsm 4 1 2; mv 4.A F.A; dtsdrv 4 4 4 F; dtsdrv 4 4 6 F"},
      {"xpostx", "4 4", "xrandsm 4 1 2; mv 4.AX F.AX; xtsdrv 4 4 4 F; xtsdrv 4 4 6 F"},
      {"zpostx", "4 4", "zrandhm 4 1 2; mv 4.A F.A; ztsdrv 4 4 4 F; ztsdrv 4 4 6 F"},
      {"wpostx", "-4 4", "wrandhm 4 1 2; mv 4.AX F.AX; wtsdrv 4 4 0 F; wtsdrv 4 4 2 F"},
      {"skwfull", "S 108 1e-10", "mkfixed; dmkasym 108-10.txt 1 108 10 S"},
      {"skwcut", "S 108 1e-10", "mkfixed; dmkasym 108-10.txt 1 108 10 S"},
      {"skwrelcut", "S 108 1", "mkfixed; dmkasym 108-10.txt 1 108 10 S"},
      {"sk2test", "10 1 2", ""},
      {"dk2test", "10 1 2", ""},
      {"ck2test", "-10 1 2", ""},
      {"zk2test", "10 1 2", ""},
  };
  return t;
}

const std::vector<Case> &support() {
  static const std::vector<Case> t = {
      {"qzt", "", ""},
      {"qzt", "-C -d --libs", ""},
      {"qzt_cr_test", "", ""},
      {"qzt_ljv2_test", "1 2 0.5 0.25", ""},
      {"qzt_ljev2_test", "1 2 0.5", ""},
      {"qzt_det_test", "D 1 2 3 4", ""},
      {"qzt_zfma_test", "1 2 3 4", ""},
      {"qzt_nrm_test", "", ""},
      {"qzt_zmm2_test", "", ""},
      {"qzt_sv2_test", "D 0", ""},
      {"qzt_sv2_fake", "D 0", ""},
      {"qzt_strat_test", "0 8", ""},
      {"qzt_pair_test", "1 2", ""},
      {"qzt_aux_test", "12 18 5", ""},
      {"qzt_bio_test", "F 100", ""},
      {"qzt_tar_test", "", ""},
      {"qzt_bmp_test", "B.bmp 2 2 1 cm", "write cm 0,0,0 1,1,1"},
      {"qzt_ran_test", "", ""},
      {"qzt_lock_test", "", ""},
      {"qzt_timer_test", "", ""},
      {"qzt_align_test", "", ""},
      {"qzt_limits_test", "", ""},
      {"qzt_vec_test", "", ""},
      {"qzt_err_test", "", ""},
      {"qzt_size_test", "", ""},
      // Programs of the build and the tests.
      {"jstrat_gen", "", ""},
      {"kernels_dump", "", ""},
      {"qla_digest", "", ""},
      {"qla_digest_platform", "", ""},
      {"rt_probe", "i32 42", ""},
      {"seed_probe", "4 1 2", ""},
  };
  return t;
}

// Programs that write nothing a full device could refuse.
const std::set<std::string> kSilent = {
    "qzt_unix_test",  // its one message goes to standard error
};

TEST(FailedWrites, Generators) { check_all(generators()); }
TEST(FailedWrites, Solvers) { check_all(solvers()); }
TEST(FailedWrites, Checkers) { check_all(checkers()); }
TEST(FailedWrites, Tools) { check_all(tools()); }
TEST(FailedWrites, SupportPrograms) { check_all(support()); }

// A program started with standard output or standard error closed ends as
// the README has it for a stream that cannot be written: run-time error 9
// for the matrix programs (also when only a stop label or a status line is
// lost), the exit status 1 and the write-failure line for the support
// programs; and no file the run leaves holds text meant for the stream.
TEST(FailedWrites, ClosedStandardDescriptors) {
  const std::string closed = ": write failed: standard output: Bad file descriptor\n";
  const std::string rt_line = "Run-time error 9" + closed;
  const std::string bio_line = qt::bin_dir() + "/qzt_bio_test" + closed;
  const struct {
    Case c;
    int fd;
    int status;
    std::string err_added;  // descriptor 1: what standard error gets beyond the usual
  } cases[] = {
      {{"zeigrot", "E 4 1", "zmkeig 2 1 4 E 0 1"}, 1, 9, rt_line},
      {{"zeigrot", "E 4 1", "zmkeig 2 1 4 E 0 1"}, 2, 9, ""},  // its [INFO] lines are lost
      {{"zmkeig", "2 1 4 E 0 1", ""}, 1, 9, rt_line},
      {{"zmkeig", "2 1 4 E 0 1", ""}, 2, 0, ""},
      {{"dosdrv", "7 5 5 0 T", SING(d)}, 1, 9, rt_line},
      {{"dosdrv", "7 5 5 0 T", SING(d)}, 2, 9, ""},  // its sweep trace is lost
      {{"zeigrot", "X 4 1", ""}, 2, 9, ""},           // a stop whose label is lost
      {{"qzt_bio_test", "F 100", ""}, 1, 1, bio_line},
      {{"qzt_bio_test", "F 100", ""}, 2, 0, ""},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(describe(k.c) + ", descriptor " + std::to_string(k.fd) + " closed");
    const qt::Scratch inputs("closedin");
    run_setup(k.c, inputs);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Outcome usual = run_case(k.c, inputs, {});
    const Outcome run = run_case(k.c, inputs, {{k.fd, ""}});
    EXPECT_EQ(run.r.status, k.status);
    if (k.fd == 1) {
      EXPECT_EQ(run.r.err, usual.r.err + k.err_added);
    }
    if (k.status == usual.r.status) {
      EXPECT_EQ(run.files.size(), usual.files.size());
    }
    for (const auto &[name, content] : run.files) {
      const auto u = usual.files.find(name);
      EXPECT_TRUE(u != usual.files.end() && u->second == content) << name << " differs";
    }
  }
}

// Every program of the build is in one of the tables.
TEST(FailedWrites, EveryProgramIsCovered) {
  std::set<std::string> covered = kSilent;
  for (const auto *t : {&generators(), &solvers(), &checkers(), &tools(), &support()})
    for (const Case &c : *t) covered.insert(c.prog);
  for (const std::string &prog : split(QZT_PROGRAM_NAMES, ','))
    EXPECT_TRUE(covered.count(prog) != 0) << prog << " has no case";
}

}  // namespace
