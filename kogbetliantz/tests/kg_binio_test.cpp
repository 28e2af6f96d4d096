// The data sets of zkgrun: its BIO_* entry points (modes, tags, the low 32
// bits of the signs, short and long data sets), the opens by suffix and the
// close of a list of units.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <string>

#include "qzt/testing/scratch.h"
#include "zkg.h"

using namespace zkg;
using namespace zkg::bio;

namespace {

TEST(Binio, OpenModes) {
  qt::Scratch s("kgbio");
  s.write("f.Y", std::vector<double>(4, 1.0));
  const std::string f = s.path("f.Y");
  struct C {
    const char *mode;
    i32 info;
  };
  for (const C &c : {C{"RO", 0}, C{"ro", 0}, C{"Ro", 0}, C{"rO", 0}, C{"RW", 0}, C{"RO  ", 0},
                     C{"R", -3}, C{"ROX", -3}, C{" RO", -3}, C{"XO", -3}, C{"", -3}}) {
    i32 u = -1, info = 9, st;
    BIO_OPEN(u, f, c.mode, info);
    EXPECT_EQ(info, c.info) << "'" << c.mode << "'";
    if (info == 0) {
      EXPECT_LT(u, -1);
      BIO_CLOSE(u, st);
      EXPECT_EQ(st, 0);
      EXPECT_EQ(u, -1);
    }
  }
  i32 u = -2, info;
  BIO_OPEN(u, f, "RO", info);
  EXPECT_EQ(info, -1);
  u = -1;
  BIO_OPEN(u, "   ", "RO", info);
  EXPECT_EQ(info, -2);
}

TEST(Binio, TransfersAndTheirStatuses) {
  qt::Scratch s("kgbio");
  const i32 n = 3;
  // Signs through their low 32 bits: 2^32 + 1 is 1, -1 stays -1.
  s.write("a.J", std::vector<std::int64_t>{4294967297LL, -1, 1});
  std::vector<std::complex<double>> y(n * n);
  for (int k = 0; k < n * n; ++k) y[k] = {double(k), -double(k)};
  std::vector<std::complex<double>> longer = y;
  longer.push_back({7, 7});
  s.write("a.Y", longer);
  std::vector<double> shorter(2 * n * n - 1, 1.0);  // 16 N N - 8 bytes
  s.write("s.Y", shorter);
  i32 units[3], info;
  OPEN_YJ_RO(s.path("a"), units, info);
  ASSERT_EQ(info, 0);
  std::vector<zc> g(n * n);
  std::vector<i32> j(n);
  BIO_READ_Z2(units[0], n, n, g.data(), n, info);
  EXPECT_EQ(info, 0);  // the excess is ignored
  EXPECT_EQ(g[5].im, -5);
  BIO_READ_I1(units[1], n, j.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(j, (std::vector<i32>{1, -1, 1}));
  // Writing on a read-only unit: a positive status and the routine's tag.
  testing::internal::CaptureStderr();
  BIO_WRITE_Z2(units[0], n, n, g.data(), n, info);
  i32 info_d1;
  const double sy[1] = {1};
  BIO_WRITE_D1(units[1], 1, sy, info_d1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GT(info, 0);
  EXPECT_GT(info_d1, 0);
  EXPECT_EQ(err.rfind("BIO_WRITE_Z2:", 0), 0u) << err;
  EXPECT_NE(err.find("\nBIO_WRITE_D1:"), std::string::npos) << err;
  // The units close from the last; a count below 0 is refused.
  BCLOSEN(-1, units, info);
  EXPECT_EQ(info, -1);
  BCLOSEN(2, units, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(units[0], -1);
  EXPECT_EQ(units[1], -1);
  // A data set that ends early: a negative status, no line.
  i32 u = -1;
  BIO_OPEN(u, s.path("s.Y"), "RO", info);
  testing::internal::CaptureStderr();
  BIO_READ_Z2(u, n, n, g.data(), n, info);
  EXPECT_LT(info, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  BIO_CLOSE(u, info);
  // Argument statuses of the matrix routines, in their order.
  BIO_READ_D2(u, -1, -1, nullptr, -5, info);
  EXPECT_EQ(info, -2);
  BIO_WRITE_D2(u, 2, -1, nullptr, 0, info);
  EXPECT_EQ(info, -3);
  BIO_READ_Z2(u, 2, 2, nullptr, 1, info);
  EXPECT_EQ(info, -5);
  BIO_READ_I1(u, -1, nullptr, info);
  EXPECT_EQ(info, -2);
}

TEST(Binio, OpensBySuffix) {
  qt::Scratch s("kgbio");
  i32 units[3], info;
  OPEN_YJ_RO("  ", units, info);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(units[0], -1);
  s.write("b.Y", std::vector<double>(2, 0.0));
  testing::internal::CaptureStderr();
  OPEN_YJ_RO(s.path("b"), units, info);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(info, 2);  // FN.J is missing; FN.Y stays open
  EXPECT_LT(units[0], -1);
  EXPECT_EQ(err.rfind("BIO_OPEN    :", 0), 0u) << err;
  BCLOSEN(1, units, info);
  EXPECT_EQ(info, 0);
  OPEN_UZS_WO(s.path("sub.dir/c"), units, info);  // a folder that does not exist
  EXPECT_EQ(info, 1);
  OPEN_UZS_WO(s.path("c"), units, info);
  EXPECT_EQ(info, 0);
  BCLOSEN(3, units, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(qt::exists(s.path("c.SY")));
}

}  // namespace
