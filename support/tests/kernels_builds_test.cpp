// A Release and a Debug build give the same bits from every 2x2 kernel:
// kernels_dump of both builds prints the same digests.  Runs when
// QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qzt/testing/run.h"

namespace {

TEST(KernelsBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const qt::RunResult a = qt::run_exe(std::string(rel) + "/bin/kernels_dump", {});
  const qt::RunResult b = qt::run_exe(std::string(dbg) + "/bin/kernels_dump", {});
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_NE(a.out.find("qzt_zljsv2"), std::string::npos) << a.out;
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
