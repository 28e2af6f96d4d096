// A Release and a Debug build of the kernel accuracy tests write the same
// bytes for the same seed.  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD
// name the two build folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qzt/testing/run.h"

namespace {

TEST(K2Builds, ReleaseAndDebugAgree)
{
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr)
    GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  for (const char *prog : {"sk2test", "dk2test", "ck2test", "zk2test"})
    for (const char *n : {"3000", "-3000"}) {
      SCOPED_TRACE(std::string(prog) + " " + n);
      const qt::RunResult a = qt::run_exe(std::string(rel) + "/bin/" + prog, {n, "42", "4242"});
      const qt::RunResult b = qt::run_exe(std::string(dbg) + "/bin/" + prog, {n, "42", "4242"});
      EXPECT_FALSE(a.out.empty());
      EXPECT_EQ(a.out, b.out);
      EXPECT_EQ(a.err, b.err);
    }
}

}  // namespace
