// The BIO_* template through entry points written as the three families
// write theirs: the generators' 64-bit family, the skew drivers' 32-bit
// family (binary64 only) and the Kogbetliantz solver's 32-bit family
// (leading dimensions, 8-byte signs kept as their low 32 bits).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "dataset/bio.h"
#include "dataset_test_util.h"
#include "qzt/cx.h"
#include "rt.h"

namespace gen {
using I = std::int64_t;
using Bio = dataset::Bio<I>;
void BIO_OPEN(I &U, std::string_view FN, std::string_view ACT, I &INFO) { Bio::open(U, FN, ACT, INFO); }
void BIO_CLOSE(I &U, I &INFO) { Bio::close(U, INFO); }
void BIO_READ_I1(const I &U, const I &N, I *A, I &INFO) { Bio::read1("BIO_READ_I1", U, N, A, INFO); }
void BIO_READ_D1(const I &U, const I &N, double *A, I &INFO) { Bio::read1("BIO_READ_D1", U, N, A, INFO); }
void BIO_WRITE_D2(const I &U, const I &M, const I &N, const double *A, I &INFO) {
  Bio::write2("BIO_WRITE_D2", U, M, N, A, INFO);
}
void BIO_READ_Z2(const I &U, const I &M, const I &N, qzt::cx<double> *A, I &INFO) {
  Bio::read2("BIO_READ_Z2", U, M, N, A, INFO);
}
void BIO_WRITE_Z2(const I &U, const I &M, const I &N, const qzt::cx<double> *A, I &INFO) {
  Bio::write2("BIO_WRITE_Z2", U, M, N, A, INFO);
}
}  // namespace gen

namespace skew {
using I = std::int32_t;
using Bio = dataset::Bio<I>;
void BIO_OPEN(I &U, std::string_view FN, std::string_view MODE, I &INFO) { Bio::open(U, FN, MODE, INFO); }
void BIO_CLOSE(I &U, I &INFO) { Bio::close(U, INFO); }
void BIO_READ_D2(const I &U, const I &M, const I &N, double *A, I &INFO) {
  Bio::read2("BIO_READ_D2", U, M, N, A, INFO);
}
void BIO_WRITE_D2(const I &U, const I &M, const I &N, const double *A, I &INFO) {
  Bio::write2("BIO_WRITE_D2", U, M, N, A, INFO);
}
}  // namespace skew

namespace kg {
using I = std::int32_t;
using Bio = dataset::Bio<I>;
void BIO_OPEN(I &U, std::string_view FN, std::string_view MODE, I &INFO) { Bio::open(U, FN, MODE, INFO); }
void BIO_CLOSE(I &U, I &INFO) { Bio::close(U, INFO); }
void BIO_READ_I1(const I &U, const I &N, I *A, I &INFO) { Bio::read1_low32("BIO_READ_I1", U, N, A, INFO); }
void BIO_WRITE_D1(const I &U, const I &N, const double *A, I &INFO) {
  Bio::write1("BIO_WRITE_D1", U, N, A, INFO);
}
void BIO_READ_Z2(const I &U, const I &M, const I &N, qzt::cx<double> *A, const I &LDA, I &INFO) {
  Bio::read2_lda("BIO_READ_Z2", U, M, N, A, LDA, INFO);
}
void BIO_WRITE_Z2(const I &U, const I &M, const I &N, const qzt::cx<double> *A, const I &LDA,
                  I &INFO) {
  Bio::write2_lda("BIO_WRITE_Z2", U, M, N, A, LDA, INFO);
}
}  // namespace kg

namespace {

using dstest::Scratch;
using dstest::StderrCapture;

// BIO_OPEN's checks and modes are the same in both widths.
template <class I>
struct BioOpen : testing::Test {};
using Widths = testing::Types<std::int32_t, std::int64_t>;
TYPED_TEST_SUITE(BioOpen, Widths);

TYPED_TEST(BioOpen, ChecksModesAndUnits) {
  using I = TypeParam;
  using Bio = dataset::Bio<I>;
  Scratch s;
  s.put("old", std::string(100, 'x'));
  struct Case {
    I u;
    const char *fn, *mode;
    int expect;  // 1 stands for "positive"
  } cases[] = {
      {-2, "   ", "RO", -1}, {-3, "old", "RO", -1}, {-1, "", "WO", -2},     {-1, "  ", "XX", -2},
      {-1, "n1", " WO", -3}, {-1, "n2", "W", -3},   {-1, "n3", "WOX", -3},  {-1, "n4", "", -3},
      {-1, "n5", "XO", -3},  {-1, "n6", "RX", -3},  {-1, "n7", "WW", -3},   {-1, "n8", "R ", -3},
      {-1, "n9", "wO ", 0},  {-1, "old", "ro", 0},  {-1, "old", "Rw", 0},   {-1, "nA", "wr", 0},
      {-1, "missing", "RO", 1}, {-1, "missing", "rw", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.fn) + "|" + c.mode);
    const std::string fn = c.fn[0] == ' ' || c.fn[0] == '\0' ? c.fn : s.path(c.fn);
    I u = c.u, info = 99;
    StderrCapture err;
    Bio::open(u, fn, c.mode, info);
    const std::string line = err.text();
    if (c.expect == 1) {
      EXPECT_GT(info, 0);
      EXPECT_EQ(line, "BIO_OPEN    :No such file or directory\n");
      EXPECT_EQ(u, -1);
    } else {
      EXPECT_EQ(info, c.expect);
      EXPECT_EQ(line, "");
    }
    if (info == 0) {
      EXPECT_LT(u, -1);  // a unit of the run time
      Bio::close(u, info);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(u, -1);
    } else if (c.expect < 0) {
      EXPECT_EQ(u, c.u);
      if (c.fn[0] == 'n') {
        EXPECT_FALSE(s.exists(c.fn));  // nothing was created
      }
    }
  }
  // "WO" empties an existing file; the variable after a close takes a new unit.
  I u = -1, info = 0;
  Bio::open(u, s.path("old") + "   ", "WO", info);
  ASSERT_EQ(info, 0);
  EXPECT_EQ(s.get("old").size(), 0u);
  const I first = u;
  Bio::close(u, info);
  Bio::open(u, s.path("old"), "RO", info);
  ASSERT_EQ(info, 0);
  EXPECT_NE(u, first);
  Bio::close(u, info);
  // A unit chosen by the caller stays as given.
  u = 47;
  Bio::open(u, s.path("old"), "WR", info);
  ASSERT_EQ(info, 0);
  EXPECT_EQ(u, 47);
  Bio::close(u, info);
  EXPECT_EQ(u, -1);
  // A unit the run time keeps for itself, or one beyond its range, is an
  // open failure with its line; U stays as given.
  for (I bad : {I{5}, I{6}, static_cast<I>(std::is_same_v<I, std::int64_t> ? I{1} << 40 : 0)}) {
    u = bad;
    StderrCapture err;
    Bio::open(u, s.path("old"), "RO", info);
    EXPECT_GT(info, 0);
    EXPECT_EQ(err.text(), "BIO_OPEN    :Unit number not available for a file\n");
    EXPECT_EQ(u, bad);
  }
  // Leading blanks are part of the name.
  u = -1;
  StderrCapture err;
  Bio::open(u, " " + s.path("old"), "RO", info);
  EXPECT_GT(info, 0);
  EXPECT_EQ(err.text(), "BIO_OPEN    :No such file or directory\n");
}

TEST(BioTransfers, LayoutStatusesAndDiagnostics) {
  Scratch s;
  using gen::I;
  I u = -1, info = 0;
  // M = 3, N = 2: 48 bytes, column after column.
  const double a[6] = {1, 2, 3, 4, 5, 6};
  gen::BIO_OPEN(u, s.path("a"), "WO", info);
  ASSERT_EQ(info, 0);
  gen::BIO_WRITE_D2(u, 3, 2, a, info);
  EXPECT_EQ(info, 0);
  gen::BIO_CLOSE(u, info);
  EXPECT_EQ(s.get("a"), std::string(reinterpret_cast<const char *>(a), 48));
  // 1 + 2i: the 8 bytes of 1.0, then those of 2.0.
  const qzt::cx<double> z{1.0, 2.0};
  gen::BIO_OPEN(u, s.path("z"), "WO", info);
  gen::BIO_WRITE_Z2(u, 1, 1, &z, info);
  gen::BIO_CLOSE(u, info);
  const double one = 1.0, two = 2.0;
  EXPECT_EQ(s.get("z"), std::string(reinterpret_cast<const char *>(&one), 8) +
                            std::string(reinterpret_cast<const char *>(&two), 8));
  // Size checks come first (M before N), and a zero size writes nothing.
  gen::BIO_OPEN(u, s.path("e"), "WO", info);
  ASSERT_EQ(info, 0);
  gen::BIO_WRITE_D2(u, -1, -1, a, info);
  EXPECT_EQ(info, -2);
  gen::BIO_WRITE_D2(u, 3, -1, a, info);
  EXPECT_EQ(info, -3);
  gen::BIO_WRITE_D2(u, 0, 5, nullptr, info);
  EXPECT_EQ(info, 0);
  gen::BIO_WRITE_D2(u, 5, 0, nullptr, info);
  EXPECT_EQ(info, 0);
  gen::BIO_CLOSE(u, info);
  EXPECT_TRUE(s.exists("e"));
  EXPECT_EQ(s.get("e").size(), 0u);

  // Reading back, consecutive transfers; then the end of the file: a
  // negative status and no line.
  gen::BIO_OPEN(u, s.path("a"), "RO", info);
  ASSERT_EQ(info, 0);
  qzt::cx<double> zr[3] = {};
  gen::BIO_READ_Z2(u, 1, 2, zr, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(zr[0].re == 1 && zr[0].im == 2 && zr[1].re == 3 && zr[1].im == 4);
  double d[10];
  gen::BIO_READ_D1(u, -1, d, info);
  EXPECT_EQ(info, -2);
  gen::BIO_READ_D1(u, 0, d, info);
  EXPECT_EQ(info, 0);
  {
    StderrCapture err;
    gen::BIO_READ_D1(u, 3, d, info);
    EXPECT_LT(info, 0);
    EXPECT_EQ(err.text(), "");
  }
  gen::BIO_CLOSE(u, info);

  // Ten values from 79 bytes: end of file, nothing printed.
  s.put("short", std::string(79, '\0'));
  gen::BIO_OPEN(u, s.path("short"), "RO", info);
  {
    StderrCapture err;
    gen::BIO_READ_D1(u, 10, d, info);
    EXPECT_LT(info, 0);
    EXPECT_EQ(err.text(), "");
  }
  // A write on a unit opened read only: a positive status and the line.
  {
    StderrCapture err;
    gen::BIO_WRITE_D2(u, 1, 1, a, info);
    EXPECT_GT(info, 0);
    EXPECT_EQ(err.text(), "BIO_WRITE_D2:" + rt::iostat_message(static_cast<int>(info)) + "\n");
  }
  gen::BIO_CLOSE(u, info);
  EXPECT_EQ(info, 0);
  // A unit that is not open: the transfer's line names the routine.
  {
    StderrCapture err;
    I sign[1];
    gen::BIO_READ_I1(u, 1, sign, info);
    EXPECT_GT(info, 0);
    EXPECT_EQ(err.text(), "BIO_READ_I1 :Unit is not open\n");
  }
}

TEST(BioTransfers, SkewFamilyRoundTrip) {
  Scratch s;
  skew::I u = -1, info = 0;
  std::vector<double> a(12), b(12, -1);
  for (int i = 0; i < 12; ++i) a[i] = 0.5 * i - 3;
  skew::BIO_OPEN(u, s.path("S.A"), "WR", info);
  ASSERT_EQ(info, 0);
  skew::BIO_WRITE_D2(u, 4, 3, a.data(), info);
  EXPECT_EQ(info, 0);
  skew::BIO_CLOSE(u, info);
  skew::BIO_OPEN(u, s.path("S.A"), "RO", info);
  skew::BIO_READ_D2(u, 4, 3, b.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(std::memcmp(a.data(), b.data(), 96), 0);
  skew::BIO_READ_D2(u, 0, 3, b.data(), info);
  EXPECT_EQ(info, 0);
  skew::BIO_READ_D2(u, 1, 1, b.data(), info);
  EXPECT_LT(info, 0);
  skew::BIO_CLOSE(u, info);
}

TEST(BioTransfers, KogbetliantzFamily) {
  Scratch s;
  kg::I u = -1, info = 0;
  // Signs as 8-byte integers, kept as their low 32 bits.
  const std::int64_t j8[4] = {(std::int64_t{1} << 32) + 1, -1, 1, -(std::int64_t{1} << 32) - 1};
  s.put("K.J", std::string(reinterpret_cast<const char *>(j8), sizeof j8));
  kg::BIO_OPEN(u, s.path("K.J"), "RO", info);
  ASSERT_EQ(info, 0);
  kg::I j[5] = {7, 7, 7, 7, 7};
  kg::BIO_READ_I1(u, -1, j, info);
  EXPECT_EQ(info, -2);
  kg::BIO_READ_I1(u, 4, j, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(j[0] == 1 && j[1] == -1 && j[2] == 1 && j[3] == -1 && j[4] == 7);
  kg::BIO_CLOSE(u, info);

  // The 2 x 3 part of an array with leading dimension 4, written and read
  // back column by column; rows 3 and 4 are neither written nor touched.
  qzt::cx<double> a[12], b[12];
  for (int i = 0; i < 12; ++i) {
    a[i] = {static_cast<double>(i), -static_cast<double>(i)};
    b[i] = {99, 99};
  }
  kg::BIO_OPEN(u, s.path("K.YU"), "WO", info);
  kg::BIO_WRITE_Z2(u, 2, 3, a, 1, info);
  EXPECT_EQ(info, -5);
  kg::BIO_WRITE_Z2(u, -1, 3, a, 0, info);
  EXPECT_EQ(info, -2);
  kg::BIO_WRITE_Z2(u, 2, -3, a, 0, info);
  EXPECT_EQ(info, -3);
  kg::BIO_WRITE_Z2(u, 2, 3, a, 4, info);
  EXPECT_EQ(info, 0);
  kg::BIO_CLOSE(u, info);
  const std::string bytes = s.get("K.YU");
  ASSERT_EQ(bytes.size(), 96u);
  for (int j2 = 0; j2 < 3; ++j2)
    EXPECT_EQ(std::memcmp(bytes.data() + 32 * j2, &a[4 * j2], 32), 0);
  kg::BIO_OPEN(u, s.path("K.YU"), "RO", info);
  kg::BIO_READ_Z2(u, 2, 3, b, 4, info);
  EXPECT_EQ(info, 0);
  for (int i = 0; i < 12; ++i) {
    const bool in = i % 4 < 2;
    EXPECT_EQ(b[i].re, in ? a[i].re : 99) << i;
    EXPECT_EQ(b[i].im, in ? a[i].im : 99) << i;
  }
  kg::BIO_CLOSE(u, info);

  // A .Y of 16*N*N - 8 bytes (N = 2): the last element meets the end of
  // the file, and the status is negative, without a line.
  s.put("K.Y", bytes.substr(0, 56));
  kg::BIO_OPEN(u, s.path("K.Y"), "RO", info);
  {
    StderrCapture err;
    kg::BIO_READ_Z2(u, 2, 2, b, 3, info);
    EXPECT_LT(info, 0);
    EXPECT_EQ(err.text(), "");
  }
  EXPECT_EQ(std::memcmp(&b[0], &a[0], 32), 0);
  EXPECT_EQ(std::memcmp(&b[3], &a[4], 16), 0);
  kg::BIO_CLOSE(u, info);

  // A write on a unit opened "RO": the line of BIO_WRITE_D1.
  const double v[2] = {1, 2};
  kg::BIO_OPEN(u, s.path("K.Y"), "RO", info);
  {
    StderrCapture err;
    kg::BIO_WRITE_D1(u, 2, v, info);
    EXPECT_GT(info, 0);
    EXPECT_EQ(err.text(), "BIO_WRITE_D1:" + rt::iostat_message(info) + "\n");
  }
  kg::BIO_CLOSE(u, info);
}

// Sizes whose byte count cannot exist end the program with run-time error 6
// before anything is transferred.
TEST(BioTransfersDeathTest, ImpossibleSizesAreRunTimeError6) {
  const kg::I big = 2147483647;
  kg::I info = 0;
  EXPECT_EXIT(kg::BIO_READ_Z2(-10, big, big, nullptr, big, info), testing::ExitedWithCode(6),
              "Run-time error 6: .*BIO_READ_Z2");
  gen::I ginfo = 0;
  const gen::I huge = gen::I{1} << 40;
  EXPECT_EXIT(gen::BIO_WRITE_D2(-10, huge, huge, nullptr, ginfo), testing::ExitedWithCode(6),
              "Run-time error 6: .*BIO_WRITE_D2");
  EXPECT_EXIT(gen::BIO_READ_D1(-10, gen::I{1} << 61, nullptr, ginfo), testing::ExitedWithCode(6),
              "Run-time error 6");
}

}  // namespace
