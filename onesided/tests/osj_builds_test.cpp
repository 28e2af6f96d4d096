// A Release and a Debug build of the six solver programs write the same
// bytes: data sets, the trace and the report fields other than the time.
// Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders.
#include <gtest/gtest.h>

#include "osj_util.h"

using namespace osjt;

namespace {

// One matrix, rounded to each program's input type, goes through both builds in the same scratch
// folder, and the results are held in memory for comparison.
TEST(OsdrvBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  // JPOS = 6 below N = 10 gives a hyperbolic signature; N must be even for the negative OPTS
  // below.
  const int m = 14, n = 10, jpos = 6;
  Lcg g(31);
  std::vector<quad> q(2 * m * n);
  // The cast truncates toward zero: a draw of 0.37 gives 7.4, so a factor of 2^7 = 128.
  for (auto &x : q) x = g.uni() * powq(2, static_cast<int>(g.uni() * 20));
  for (const char *prog : {"sosdrv", "dosdrv", "cosdrv", "zosdrv", "xosdrv", "wosdrv"})
    for (int opts : {0, 1, 6, -1, -4}) {
      SCOPED_TRACE(std::string(prog) + " " + std::to_string(opts));
      Scratch sc("builds");
      const bool cplx = prog[0] == 'c' || prog[0] == 'z' || prog[0] == 'w';
      // 140 values when real, 280 when complex; real programs use only the front half of q.
      const std::size_t cnt = static_cast<std::size_t>(m * n * (cplx ? 2 : 1));
      if (prog[0] == 's' || prog[0] == 'c') {
        std::vector<float> a(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(cnt));
        sc.write("a.Y", a);
      } else if (prog[0] == 'd' || prog[0] == 'z') {
        std::vector<double> a(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(cnt));
        sc.write("a.Y", a);
      } else {
        sc.write("a.YX", std::vector<quad>(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(cnt)));
      }
      const std::vector<std::string> args = {std::to_string(m), std::to_string(n),
                                             std::to_string(jpos), std::to_string(opts), "a"};
      std::vector<std::string> outs[2];
      std::string trace[2], report[2];
      for (int b = 0; b < 2; ++b) {
        const RunResult r =
            qt::run_exe(std::string(b == 0 ? rel : dbg) + "/bin/" + prog, args, sc.dir());
        trace[b] = r.err;
        // 11 + 1 + 12 + 1 + 6 = 31 characters: INFO, ROT and GS with their commas, ending before
        // the time.
        report[b] = r.out.substr(0, 31);
        // Read before the next pass, whose run reuses the same file names.
        for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".SY", ".E"})
          outs[b].push_back(slurp(sc.path(std::string("a") + sfx)));
      }
      EXPECT_EQ(trace[0], trace[1]);
      EXPECT_EQ(report[0], report[1]);
      EXPECT_EQ(outs[0], outs[1]);
      // Two empty results would also compare equal, so .YU must have content.
      EXPECT_FALSE(outs[0][0].empty());
    }
}

}  // namespace
