// The Debug build's binary128 arithmetic agrees with the platform's
// operators bit for bit and flag for flag, as the Release build's does, so
// the two builds give the same bits: runs the Debug build's q128_test.
// Runs when QZT_DEBUG_BUILD names that build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Q128Builds, DebugBuildMatchesThePlatform) {
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (dbg == nullptr) GTEST_SKIP() << "QZT_DEBUG_BUILD unset";
  const std::string cmd = std::string(dbg) + "/bin/q128_test --gtest_brief=1 > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace
