// End to end: a Gram matrix from drandsm (zrandhm), the two-sided solver
// dtsdrv (ztsdrv) run on it with option bit 1 clear and set, then dpostx
// (zpostx) on the dumps the two runs left.  Skipped where the two-sided
// solvers are not built beside the tools.
#include <gtest/gtest.h>

#include <string>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

// The number of sweep dumps "<letter>010<sep>ss.txt" present, from sweep 1.
int dumps(const qt::Scratch &sc, char letter, char sep) {
  int s = 0;
  for (;; ++s) {
    char name[32];
    std::snprintf(name, sizeof name, "%c010%c%02d.txt", letter, sep, s + 1);
    if (!qt::exists(sc.path(name))) return s;
  }
}

TEST(ToolsEndToEnd, SolverDumpsCompared) {
  struct {
    const char *gram, *solver, *post;
    char letter;
  } const roads[] = {{"drandsm", "dtsdrv", "dpostx", 'd'}, {"zrandhm", "ztsdrv", "zpostx", 'z'}};
  for (const auto &r : roads) {
    SCOPED_TRACE(r.solver);
    if (!qt::exists(qt::bin_dir() + "/" + r.solver)) GTEST_SKIP() << r.solver << " is not built";
    qt::Scratch sc("toolse2e");
    ASSERT_EQ(sc.run(r.gram, {"10", "3", "4"}).status, 0);
    // Row-cyclic driver (OPTS 4 to 7), option bit 1 clear (OPTS 4) and set
    // (OPTS 6); JPOS = N: the Gram matrix is positive definite.
    for (const char *opts : {"4", "6"}) {
      const qt::RunResult s = sc.run(r.solver, {"10", "10", opts, "10"});
      ASSERT_EQ(s.status, 0) << s.err;
    }
    const int ref = dumps(sc, r.letter, '_'), cmp = dumps(sc, r.letter, '-');
    ASSERT_GT(ref, 0);
    ASSERT_GT(cmp, 0);
    const int both = ref < cmp ? ref : cmp;
    const qt::RunResult p = sc.run(r.post, {"10", std::to_string(both)});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    int rows = 0;
    for (char c : p.out) rows += c == '\n';
    EXPECT_EQ(rows, both + 1);  // the header and one row per sweep
    EXPECT_EQ(p.out.find("NaN"), std::string::npos);
    // One sweep more than both runs dumped: the rows, then the first
    // missing dump's label.
    const qt::RunResult q = sc.run(r.post, {"10", std::to_string(both + 1)});
    EXPECT_EQ(q.out, p.out);
    EXPECT_EQ(q.err, ref <= cmp ? "OPEN(1)\n" : "OPEN(3)\n");
    if (r.letter == 'z') {
      EXPECT_TRUE(qt::exists(sc.path("z010s01.txt")));
      EXPECT_TRUE(qt::exists(sc.path("z010m01.txt")));
    }
  }
}

}  // namespace
