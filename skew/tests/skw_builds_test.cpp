// A Release and a Debug build of the three skew-symmetric drivers write the
// same bytes: standard output and FN.F.  Runs when QZT_RELEASE_BUILD and
// QZT_DEBUG_BUILD name the two build folders.
#include <gtest/gtest.h>

#include "skw_fixture.h"

using qt::RunResult;
using qt::Scratch;

namespace {

TEST(SkwBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  struct {
    int n;
    std::vector<qt::quad> s;
  } const inputs[] = {{60, {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 1e-3Q, 1e4Q, 7, 9, 11, 0.5Q}},
                      {61, {4, 1e-6Q, 2, 300, 0.25Q, 17}}};
  for (const auto &in : inputs)
    for (const char *prog : {"skwfull", "skwcut", "skwrelcut"})
      for (const char *tol : {"0", "1e-2", "1e3"}) {
        const std::string args = "m " + std::to_string(in.n) + " " + tol;
        SCOPED_TRACE(std::string(prog) + " " + args);
        Scratch sc("skwbuilds");
        sc.write("m.S", skwt::skew_matrix(in.n, in.s, 40 + in.n));
        std::string out[2], f[2];
        for (int b = 0; b < 2; ++b) {
          ::setenv("QZT_BIN", (std::string(b == 0 ? rel : dbg) + "/bin").c_str(), 1);
          const RunResult r = sc.run(prog, qt::words(args));
          EXPECT_EQ(r.status, 0);
          EXPECT_EQ(r.err, "");
          out[b] = r.out;
          f[b] = qt::slurp(sc.path("m.F"));
        }
        EXPECT_EQ(out[0], out[1]);
        EXPECT_EQ(f[0], f[1]);
        EXPECT_EQ(f[0].size(), static_cast<std::size_t>(in.n) * in.n * 8);
      }
}

}  // namespace
