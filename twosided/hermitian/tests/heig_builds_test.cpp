// A Release and a Debug build of zeigrot and ceigrot write the same bytes:
// the data sets, the eigenvalue lines and the verbose messages (trace lines
// included).  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two
// build folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "heig_test.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

template <class R> void agree(const char *prog, const char *a, const char *u, const char *e) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const int n = 14;
  auto m = ht::random_hermitian<R>(n, 8);
  m[ht::at(0, 5, n)] = {R(1e-30), R(-3e-31)};  // steps that reach tiny pivots
  m[ht::at(5, 0, n)] = {R(1e-30), R(3e-31)};
  for (int job : {1, 3, 5, 9}) {
    SCOPED_TRACE(std::string(prog) + " " + std::to_string(job));
    qt::Scratch sc("heigbuilds");
    sc.write(std::string("h.") + a, m);
    std::string out[2], err[2], sets[2];
    for (int b = 0; b < 2; ++b) {
      const qt::RunResult r = qt::run_exe(std::string(b == 0 ? rel : dbg) + "/bin/" + prog,
                                          {"h", std::to_string(-n), std::to_string(job)}, sc.dir());
      ASSERT_EQ(r.status, 0) << r.err;
      out[b] = r.out;
      err[b] = r.err;
      sets[b] = qt::slurp(sc.path(std::string("h.") + u)) + qt::slurp(sc.path(std::string("h.") + e));
    }
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(err[0], err[1]);
    EXPECT_EQ(sets[0], sets[1]);
    EXPECT_EQ(sets[0].size(), sizeof(R) * (2 * n * n + n));
  }
}

TEST(HeigBuilds, ZeigrotReleaseAndDebugAgree) { agree<double>("zeigrot", "A", "U", "E"); }
TEST(HeigBuilds, CeigrotReleaseAndDebugAgree) { agree<float>("ceigrot", "a", "u", "e"); }

}  // namespace
