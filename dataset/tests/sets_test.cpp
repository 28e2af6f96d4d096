// The program-side helpers: labelled opens, reads and writes, binary128
// transfers and zeroing, zeroed arrays and the sign vector.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dataset/sets.h"
#include "dataset_test_util.h"

namespace {

using dstest::Scratch;
using quad = __float128;
using cxq = qzt::cx<quad>;

// A complex binary128 element of another family's own type, laid out alike.
struct OtherCx {
  quad re, im;
};

std::string bytes_of(const void *p, std::size_t n) {
  return std::string(static_cast<const char *>(p), n);
}

TEST(Sets, SignVector) {
  struct Case {
    std::vector<std::int64_t> j;
    std::int64_t jpos;
  } cases[] = {
      {{1, 1, -1}, 2}, {{1, -1, 1}, -1}, {{1, 0, -1}, -1}, {{-1, -1, -1}, 0},
      {{1, 1, 1}, 3},  {{}, 0},          {{2}, -1},        {{-1, 1}, -1},
      {{1, 1, -1, 0}, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(dataset::sign_jpos(c.j.data(), c.j.size()), c.jpos);
}

TEST(Sets, ReadAndWriteWholeArrays) {
  Scratch s;
  const std::string base = s.path("F");
  // Binary128 arrays go through the 32-bit routines; other elements in one
  // transfer; either way the file is the array's bytes.
  std::vector<quad> x(5);
  std::vector<cxq> w(3);
  std::vector<OtherCx> o(3);
  std::vector<float> f = {1.5f, -2.0f};
  for (int i = 0; i < 5; ++i) x[i] = 1 / static_cast<quad>(i + 3);
  for (int i = 0; i < 3; ++i) {
    w[i] = {static_cast<quad>(i) / 7, -static_cast<quad>(i + 1) / 3};
    o[i] = {w[i].re, w[i].im};
  }
  dataset::write_set(base, ".X", x.data(), 5);
  dataset::write_set(base, ".W", w.data(), 3);
  dataset::write_set(base, ".O", o.data(), 3);
  dataset::write_set(base, ".S", f.data(), 2);
  EXPECT_EQ(s.get("F.X"), bytes_of(x.data(), 80));
  EXPECT_EQ(s.get("F.W"), bytes_of(w.data(), 96));
  EXPECT_EQ(s.get("F.O"), bytes_of(w.data(), 96));
  EXPECT_EQ(s.get("F.S"), bytes_of(f.data(), 8));

  std::vector<cxq> r(3);
  dataset::read_set(base, ".O", r.data(), 3);
  EXPECT_EQ(bytes_of(r.data(), 96), bytes_of(w.data(), 96));
  std::vector<quad> xr(4);
  dataset::read_set(base, ".X", xr.data(), 4);  // a longer data set: its tail ignored
  EXPECT_EQ(bytes_of(xr.data(), 64), bytes_of(x.data(), 64));

  // Statuses of the transfer itself: end of file, and nothing for a zero count.
  const int u = dataset::open_set(base, ".X", "RO");
  EXPECT_EQ(dataset::transfer(u, r.data(), 0, false), 0);
  EXPECT_LT(dataset::transfer(u, r.data(), 3, false), 0);  // 96 bytes asked of 80
  dataset::close_set(u, ".X");
}

// Every labelled step stops with the label that names the data set; the
// sign vector is read and checked before anything else is decided.
TEST(SetsDeathTest, StopLabels) {
  Scratch s;
  const std::string base = s.path("G");
  double d[4] = {};
  s.put("G.Y", std::string(24, '\0'));
  const std::int64_t good[3] = {1, -1, -1}, bad[3] = {1, -1, 1};
  s.put("G.J", bytes_of(good, 24));
  s.put("B.J", bytes_of(bad, 24));
  s.put("S.J", bytes_of(good, 16));
  EXPECT_EQ(dataset::read_jpos(s.path("G.J"), 3), 1);
  EXPECT_EQ(dataset::read_jpos(s.path("G.J"), 2), 1);  // extra entries ignored
  struct Case {
    std::function<void()> run;
    const char *label;
  } cases[] = {
      {[&] { dataset::read_set(base, ".Y", d, 4); }, "READ\\(Y\\)"},
      {[&] { dataset::read_set(base, ".YX", d, 1); }, "OPEN\\(YX\\)"},
      {[&] { dataset::write_set(s.path("no/such/G"), ".YU", d, 1); }, "OPEN\\(YU\\)"},
      {[&] { dataset::open_or_stop("   ", "WO", "OPEN(SS)"); }, "OPEN\\(SS\\)"},
      {[&] { dataset::open_set(base, ".Y", "XO"); }, "OPEN\\(Y\\)"},
      {[&] { dataset::read_jpos(s.path("none.J"), 3); }, "OPEN\\(J\\)"},
      {[&] { dataset::read_jpos(s.path("S.J"), 3); }, "READ\\(J\\)"},
      {[&] { dataset::read_jpos(s.path("B.J"), 3); }, "J not \\[\\+I,-I\\]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EXIT(c.run(), testing::ExitedWithCode(0), std::string("^") + c.label + "\n$");
  }
}

TEST(SetsDeathTest, ArraysTooLargeAreRunTimeError6) {
  EXPECT_EXIT(dataset::alloc_zeroed<cxq>(std::uint64_t{1} << 60, "G"), testing::ExitedWithCode(6),
              "Run-time error 6: .*array G is too large");
  auto zeroed = dataset::alloc_zeroed<double>(3, "V");
  EXPECT_TRUE(zeroed[0] == 0 && zeroed[2] == 0);
}

}  // namespace
