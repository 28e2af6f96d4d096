// A Release and a Debug build give the same bits from every 2x2 kernel:
// kernels_dump of both builds prints the same digests.  Runs when
// QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string run(const std::string &cmd) {
  std::string out;
  FILE *p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

TEST(KernelsBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const std::string a = run(std::string(rel) + "/bin/kernels_dump");
  const std::string b = run(std::string(dbg) + "/bin/kernels_dump");
  EXPECT_NE(a.find("qzt_zljsv2"), std::string::npos) << a;
  EXPECT_EQ(a, b);
}

}  // namespace
