/*
 * Runs one list of program runs in two builds and checks that both give the same strings. Each run
 * appends its standard output, its standard error and then its listed files to a flat list, and
 * the two lists are compared index by index.
 */
#include "qzt/testing/builds.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace qt {

std::vector<std::string> build_outputs(const std::string &build, const std::string &tag,
                                       const std::vector<BuildRun> &runs, const KeepOut &keep) {
  std::vector<std::string> out;
  Scratch sc(tag);
  for (const BuildRun &r : runs) {
    // Runs share the folder, so a copy can keep a file from an earlier run before this one
    // overwrites it.
    for (const auto &c : r.copies) put(sc.path(c.second), slurp(sc.path(c.first)));
    const RunResult res = run_exe(build + "/bin/" + r.prog, words(r.args), sc.dir());
    out.push_back(keep ? keep(r.prog, res.out) : res.out);
    out.push_back(res.err);
    for (const char *s : r.sets) out.push_back(slurp(sc.path(s)));
  }
  return out;
}

void expect_builds_agree(const std::string &tag, const std::vector<BuildRun> &runs,
                         std::size_t nonempty, const KeepOut &keep) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const std::vector<std::string> a = build_outputs(rel, tag, runs, keep),
                                 b = build_outputs(dbg, tag, runs, keep);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]) << k;
  // Two empty outputs also compare equal, so one flat entry must hold text.
  ASSERT_LT(nonempty, a.size());
  EXPECT_FALSE(a[nonempty].empty());
}

}  // namespace qt
