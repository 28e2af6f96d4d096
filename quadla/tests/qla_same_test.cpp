// The binary128 linear algebra computes in crmath's arithmetic; built on
// the platform's __float128 operators instead, the same routines must give
// the same bits and raise the same IEEE flags on every run of the table
// (the sign of a NaN met by a NaN of equal fraction aside: the platform's
// depends on GCC's order of the operands of + and *).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "qzt/testing/run.h"

TEST(QlaSame, DigestsAndFlagsMatchThePlatformArithmetic) {
  const qt::RunResult ours = qt::run("qla_digest", {"nan-sign-free"});
  const qt::RunResult platform = qt::run("qla_digest_platform", {"nan-sign-free"});
  ASSERT_EQ(ours.status, 0) << ours.err;
  ASSERT_EQ(platform.status, 0) << platform.err;
  EXPECT_EQ(ours.err, "");
  // Compared line by line, so that a difference names its run.
  std::istringstream a(ours.out), b(platform.out);
  std::string la, lb;
  int lines = 0;
  while (std::getline(b, lb)) {
    ASSERT_TRUE(std::getline(a, la)) << "missing: " << lb;
    EXPECT_EQ(la, lb);
    ++lines;
  }
  EXPECT_FALSE(std::getline(a, la)) << "extra: " << la;
  EXPECT_GT(lines, 300);
}
