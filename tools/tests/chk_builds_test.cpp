// A Release and a Debug build of the checking tools write the same bytes
// (tables, data sets).  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name
// the two build folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "chk_util.h"

namespace {

using namespace chkt;

// Runs each checking tool once from either build folder on the same input files and compares what
// the two runs produce, joined into one string: standard output, standard error, then the listed
// data sets. The inputs come from one fixed-seed generator and are drawn once, before the loops,
// so both builds read identical bytes. Each run gets its own scratch folder, so the second cannot
// pick up a data set left by the first.
TEST(ChkBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const int m = 9, n = 7;
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> uni(-1, 1);
  auto draw = [&](std::size_t count, double scale) {
    std::vector<double> v(count);
    for (double &x : v) x = uni(gen) * scale;
    return v;
  };
  // Matrices are drawn at complex size, two reals per entry: g holds 2 * 9 * 7 = 126 values, of
  // which a real member uses the first 63.
  const std::vector<double> g = draw(2 * m * n, 1), u = draw(2 * m * n, 1), z = draw(2 * n * n, 1),
                            v = draw(2 * n * n, 1), s = draw(n, 4);
  std::vector<quad> sx;
  // The relative shift is at most 1e-20, far below binary64 resolution (about 1e-16), so it
  // survives only because the sum and product are formed in quad.
  for (double x : s) sx.push_back(static_cast<quad>(x) * (1 + static_cast<quad>(uni(gen)) * 1e-20Q));
  // One program run; outputs lists the suffixes of the data sets to read back, and is empty for
  // tools whose result is the printed text alone.
  struct Step {
    const char *prog;
    std::string args;
    Member m;
    std::vector<std::string> outputs;
  } const steps[] = {
      {"dsvcmp", "9 7 T", {"dsvcmp", 8, false}, {}},
      {"ssvcmp", "9 7 T", {"ssvcmp", 4, false}, {}},
      {"zsvcmp", "9 7 T", {"zsvcmp", 8, true}, {}},
      {"csvcmp", "9 7 T", {"csvcmp", 4, true}, {}},
      {"dxcmpsv", "7 T", {"dxcmpsv", 8, false}, {}},
      {"dorchk", "7 3 T.YU", {"dorchk", 8, false}, {}},
      {"sorchk", "7 9 T.YU", {"sorchk", 4, false}, {}},
      {"zorchk", "7 3 T.YU", {"zorchk", 8, true}, {}},
      {"corchk", "7 9 T.YU", {"corchk", 4, true}, {}},
      {"dxcolscl", "9 7 3 -600 250 T", {"dxcolscl", 8, false}, {".YX", ".X"}},
      {"zwcolscl", "9 7 3 -600 250 T", {"zwcolscl", 8, true}, {".YX", ".X"}},
  };
  for (const Step &st : steps) {
    SCOPED_TRACE(st.prog);
    std::string outs[2];
    for (int b = 0; b < 2; ++b) {
      Scratch sc("chkbuilds");
      const Member &mm = st.m;
      std::vector<double> s4 = s;
      for (double &x : s4) x = mm.part == 8 ? x : static_cast<float>(x);
      write_files(sc, "T", {{".Y", reals(mm, mm.complex ? g : std::vector<double>(g.begin(), g.begin() + m * n))},
                            {".ZZ", reals(mm, mm.complex ? z : std::vector<double>(z.begin(), z.begin() + n * n))},
                            {".YU", reals(mm, mm.complex ? u : std::vector<double>(u.begin(), u.begin() + m * n))},
                            {".YV", reals(mm, mm.complex ? v : std::vector<double>(v.begin(), v.begin() + n * n))},
                            {".SY", reals(mm, s4)},
                            {".SX", bytes(sx)}});
      const RunResult r = qt::run_exe(std::string(b == 0 ? rel : dbg) + "/bin/" + st.prog,
                                      qt::words(st.args), sc.dir());
      outs[b] = r.out + r.err;
      for (const std::string &o : st.outputs) outs[b] += sc.text("T" + o);
    }
    EXPECT_EQ(outs[0], outs[1]);
    // Equal but empty strings would pass the comparison above without having compared anything.
    // The column scalers meet this through their data sets, as they print nothing on success.
    EXPECT_FALSE(outs[0].empty());
  }
}

}  // namespace
