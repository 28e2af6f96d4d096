// DSKWF and DSKWP: status codes and untouched arrays, small cases worked
// out by hand, and invariants on random skew matrices with a chosen
// spectrum (structure bit for bit, singular values against the chosen ones
// and LAPACK's DGESVD, the rank at a tolerance in the gap).
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dskw.h"
#include "skw_fixture.h"

namespace {

using Routine = void (*)(const std::int32_t &, double *, const std::int32_t &, const double &,
                         double *, double *, std::int32_t &);
const Routine kRoutines[] = {skw::DSKWF, skw::DSKWP};
const char *const kNames[] = {"DSKWF", "DSKWP"};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// A 4 x 4 skew matrix from its six upper entries x12, x13, x14, x23, x24, x34.
std::vector<double> skew4(double x12, double x13, double x14, double x23, double x24,
                          double x34) {
  std::vector<double> a(16, 0.0);
  auto set = [&](int i, int j, double x) {
    a[(i - 1) + 4 * (j - 1)] = x;
    a[(j - 1) + 4 * (i - 1)] = -x;
  };
  set(1, 2, x12), set(1, 3, x13), set(1, 4, x14), set(2, 3, x23), set(2, 4, x24), set(3, 4, x34);
  return a;
}

// ------------------------------------------------------------ status table
struct StatusCase {
  const char *what;
  std::int32_t n, lda;
  double tol;
  int bad_i, bad_j;  // 1-based entry set to `bad` (0: none)
  double bad;
  std::int32_t info;
  bool arrays_untouched;  // W and WORK too
};

TEST(Dskw, StatusCodesAndUntouchedArrays) {
  const StatusCase cases[] = {
      {"N < 0", -1, 4, 0.0, 0, 0, 0, -1, true},
      {"LDA = N - 1", 4, 3, 0.0, 0, 0, 0, -3, true},
      {"TOL < 0", 4, 4, -1.0, 0, 0, 0, -4, true},
      {"TOL NaN", 4, 4, kNaN, 0, 0, 0, -4, true},
      {"TOL -Inf", 4, 4, -kInf, 0, 0, 0, -4, true},
      {"N = 0", 0, 1, 0.0, 0, 0, 0, 0, true},
      {"N = 1", 1, 4, 0.0, 0, 0, 0, 0, true},
      {"N = 2 of rank 2", 2, 4, 0.0, 0, 0, 0, 0, true},
      {"N = 2, LDA = 2, TOL huge", 2, 2, 1e300, 0, 0, 0, 0, true},
      {"NaN in column 1", 4, 4, 0.0, 3, 1, kNaN, -5, false},
      {"Inf in column 2", 4, 4, 0.0, 1, 2, kInf, -6, false},
      {"NaN only in column 3 (diagonal)", 4, 4, 0.0, 3, 3, kNaN, -7, false},
      {"-Inf in column 4", 4, 4, 0.0, 4, 4, -kInf, -8, false},
      {"column 1 norm overflows", 4, 4, 0.0, 2, 1, DBL_MAX, -5, false},
  };
  for (int r = 0; r < 2; ++r)
    for (const StatusCase &c : cases) {
      SCOPED_TRACE(std::string(kNames[r]) + ": " + c.what);
      // A 4 x 4 skew matrix stored with leading dimension 4 (also for the
      // smaller orders, which see its leading block).
      std::vector<double> a = skew4(1, 2, 3, 4, 5, 6);
      if (c.bad_i > 0) a[(c.bad_i - 1) + 4 * (c.bad_j - 1)] = c.bad;
      if (c.bad == DBL_MAX) a[c.bad_i + 4 * (c.bad_j - 1)] = DBL_MAX;
      const std::vector<double> a0 = a;
      std::vector<double> w(4, -7.0), work(4, -9.0);
      std::int32_t info = 12345;
      std::feclearexcept(FE_ALL_EXCEPT);
      kRoutines[r](c.n, a.data(), c.lda, c.tol, w.data(), work.data(), info);
      const bool invalid = std::fetestexcept(FE_INVALID) != 0;
      EXPECT_EQ(info, c.info);
      EXPECT_TRUE(same_bits(a, a0));
      if (c.arrays_untouched) {
        EXPECT_TRUE(same_bits(w, std::vector<double>(4, -7.0)));
        EXPECT_TRUE(same_bits(work, std::vector<double>(4, -9.0)));
      } else {
        // W(1) .. W(j) are written, the failing norm last.
        const int j = -c.info - 4;
        EXPECT_FALSE(std::isfinite(w[j - 1]));
        for (int t = 0; t < j - 1; ++t) EXPECT_TRUE(std::isfinite(w[t]) && w[t] > 0) << t;
        for (int t = j; t < 4; ++t) EXPECT_EQ(w[t], -7.0) << t;
      }
      // The ordered comparison of a NaN tolerance raises invalid.
      if (std::isnan(c.tol)) {
        EXPECT_TRUE(invalid);
      }
    }
}

// ------------------------------------------------------------ small cases
TEST(Dskw, ZeroMatrix) {
  for (int r = 0; r < 2; ++r)
    for (std::int32_t n : {3, 5, 6}) {
      SCOPED_TRACE(std::string(kNames[r]) + " N=" + std::to_string(n));
      std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0), w(n), work(n);
      std::int32_t info = -99;
      kRoutines[r](n, a.data(), n, 0.0, w.data(), work.data(), info);
      EXPECT_EQ(info, 0);
      for (double x : a) EXPECT_TRUE(same_bits(x, 0.0));  // +0.0 everywhere
    }
}

// DSKWP stopped at step 1 by a large TOL: A cleared, and W shows the first
// interchange (W(q) and W(e) swapped), so the pivot choice is visible.
TEST(Dskw, PivotChoiceAndInterchange) {
  struct {
    const char *what;
    std::vector<double> a;
    std::vector<double> w;
  } const cases[] = {
      // norms 1, 2, 2, 1: the lower of two equal norms (column 2) is taken.
      {"tie", skew4(0, 0, 1, 2, 0, 0), {1, 1, 2, 2}},
      // norms 1, 2, 2, 3: the pivot is already at e = 4, no interchange.
      {"pivot at e", skew4(0, 0, 1, 0, 2, 2), {1, 2, 2, 3}},
      // norms 5, 3, 4, 0: column 1 moves to 4.
      {"pivot first", skew4(3, 4, 0, 0, 0, 0), {0, 3, 4, 5}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> a = c.a, w(4), work(4);
    std::int32_t info = -99;
    skw::DSKWP(4, a.data(), 4, 10.0, w.data(), work.data(), info);
    EXPECT_EQ(info, 0);
    for (double x : a) EXPECT_TRUE(same_bits(x, 0.0));
    EXPECT_EQ(w, c.w);
  }
}

// One pair A(1,2) = -A(2,1) = 3 in a 4 x 4 matrix: DSKWF moves it onto the
// anti-diagonal, (1,4) and (4,1); DSKWP back into the leading 2 x 2 block.
TEST(Dskw, SinglePair) {
  const int upper[] = {12, 4}, lower[] = {3, 1};  // offsets of the pair
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(kNames[r]);
    std::vector<double> a = skew4(3, 0, 0, 0, 0, 0), w(4), work(4);
    std::int32_t info = -99;
    kRoutines[r](4, a.data(), 4, 0.0, w.data(), work.data(), info);
    EXPECT_EQ(info, 2);
    for (int k = 0; k < 16; ++k) {
      if (k != upper[r] && k != lower[r]) {
        EXPECT_EQ(a[k], 0.0) << k;
      }
    }
    EXPECT_NEAR(std::fabs(a[upper[r]]), 3.0, 12 * DBL_EPSILON);
    if (r == 1) {
      EXPECT_TRUE(same_bits(a[lower[r]], -a[upper[r]]));  // exactly skew after compaction
    } else {
      EXPECT_NEAR(a[lower[r]], -a[upper[r]], 12 * DBL_EPSILON);
    }
  }
}

// The sign of the reflector comes from the sign bit of the pivot column's
// entry in row k: with -0.0 there, -nu is added, and M(1,3) = +nu.
TEST(Dskw, SignedZeroPivotEntry) {
  for (double z : {-0.0, 0.0}) {
    SCOPED_TRACE(z);
    // A(1,2) = z, A(2,3) = 1: columns 2 and 3 tie, column 2 moves to 3 and
    // brings z into row 1 of the pivot column.
    std::vector<double> a = {0, 0, 0, z, 0, -1, 0, 1, 0};
    a[1] = 0.0;  // A(2,1) = +0.0 in both cases
    std::vector<double> w(3), work(3);
    std::int32_t info = -99;
    skw::DSKWF(3, a.data(), 3, 0.0, w.data(), work.data(), info);
    EXPECT_EQ(info, 2);
    const double want = std::signbit(z) ? 1.0 : -1.0;
    EXPECT_NEAR(a[6], want, 4 * DBL_EPSILON);    // M(1,3)
    EXPECT_NEAR(a[2], -want, 4 * DBL_EPSILON);   // M(3,1)
    EXPECT_TRUE(same_bits(a[4], 0.0));          // the middle (diagonal) entry
  }
}

// ------------------------------------------------------------ random fixtures
// Entries (1-based) of an n x n column-major array.
struct View {
  const std::vector<double> &a;
  int n;
  double operator()(int i, int j) const { return a[(i - 1) + static_cast<std::size_t>(j - 1) * n]; }
};

// The anti-triangular form with respect to r inside the leading r x r block
// and zero outside it; the diagonal +0.0, and pairs above the anti-diagonal
// exactly skew.  compacted: the result of a DSKWP stop, whose anti-diagonal
// pairs are exactly skew too, and whose zeros outside the block may carry
// the sign of the last antisymmetrisation; otherwise those zeros are +0.0.
::testing::AssertionResult anti_triangular(const std::vector<double> &a, int n, int r,
                                           bool compacted) {
  View m{a, n};
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      const bool inside = i <= r && j <= r && i + j <= r + 1;
      if (i == j || !inside) {
        const bool ok = (compacted && i != j) ? m(i, j) == 0.0 : same_bits(m(i, j), 0.0);
        if (!ok) return ::testing::AssertionFailure() << "(" << i << "," << j << ") = " << m(i, j);
      } else if ((i + j < r + 1 || compacted) && !same_bits(m(j, i), -m(i, j))) {
        return ::testing::AssertionFailure() << "pair (" << i << "," << j << ") not skew";
      }
    }
  return ::testing::AssertionSuccess();
}

void expect_values(const std::vector<double> &got, const std::vector<double> &want, double tol,
                   const char *what) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t t = 0; t < got.size(); ++t)
    EXPECT_NEAR(got[t], want[t], tol) << what << " value " << t;
}

TEST(Dskw, RandomFixtureInvariants) {
  qt::Lcg g(7);
  for (int n = 3; n <= 40; ++n) {
    SCOPED_TRACE("N=" + std::to_string(n));
    // rank r = 2 x blocks, full where the order allows it for some n.
    const int blocks = std::max(1, n / 2 - n % 3);
    const int r = 2 * blocks;
    std::vector<qt::quad> s(blocks);
    double smax = 0;
    for (auto &x : s) {
      x = powq(2, 4 + 4 * g.uni());  // in [1, 256]
      smax = std::max(smax, static_cast<double>(x));
    }
    const std::vector<double> a0 = skwt::skew_matrix(n, s, 1000 + n);
    std::vector<double> chosen(n, 0.0);
    for (int t = 0; t < blocks; ++t) chosen[2 * t] = chosen[2 * t + 1] = static_cast<double>(s[t]);
    std::sort(chosen.rbegin(), chosen.rend());
    const std::vector<double> ref = skwt::singular_values(n, a0);
    const double tol_sv = 4.0 * n * DBL_EPSILON * smax;
    const double gap = 1e-6;  // between N eps ||A|| and the smallest pivot
    std::vector<double> w(n), work(n);
    expect_values(ref, chosen, tol_sv, "DGESVD of the input");

    for (double tol : {0.0, gap}) {
      std::vector<double> a = a0;
      std::int32_t info = -99;
      std::feclearexcept(FE_ALL_EXCEPT);
      skw::DSKWF(n, a.data(), n, tol, w.data(), work.data(), info);
      EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
      EXPECT_TRUE(anti_triangular(a, n, n, false)) << "DSKWF tol " << tol;
      if (tol > 0) {
        EXPECT_EQ(info, r) << "DSKWF rank";
      }
      const std::vector<double> sv = skwt::singular_values(n, a);
      expect_values(sv, chosen, tol_sv, "DSKWF vs chosen");
      expect_values(sv, ref, tol_sv, "DSKWF vs DGESVD");
    }
    for (double tol : {0.0, gap}) {
      std::vector<double> a = a0;
      std::int32_t info = -99;
      skw::DSKWP(n, a.data(), n, tol, w.data(), work.data(), info);
      if (tol > 0) {
        EXPECT_EQ(info, r) << "DSKWP rank";
      } else {
        EXPECT_TRUE(info == r || info == 2 * (n / 2)) << info;
      }
      // A stop leaves the compacted r x r block, exactly skew throughout.
      const bool stopped = info < 2 * (n / 2);
      EXPECT_TRUE(anti_triangular(a, n, stopped ? info : n, stopped)) << "DSKWP tol " << tol;
      const std::vector<double> sv = skwt::singular_values(n, a);
      expect_values(sv, chosen, tol_sv, "DSKWP vs chosen");
    }
  }
}

// DSKWF compares the two entries of an anti-diagonal pair separately.  On
// an exactly skew input they come out as exact negatives; here row 4 is
// -(1 + 2^-20) times column 4, so |M(4,1)| > |M(1,4)| = 3, and a TOL between
// them zeroes M(1,4) alone, keeping its sign.
TEST(Dskw, AntiDiagonalEntriesComparedSeparately) {
  const double c = 1 + 0x1p-20;
  std::vector<double> a = skew4(0, 0, 1, 0, 2, 2), w(4), work(4);
  a[3] = -c, a[7] = -2 * c, a[11] = -2 * c;  // A(4,1), A(4,2), A(4,3)
  std::int32_t info = -99;
  skw::DSKWF(4, a.data(), 4, 3 * (1 + 0x1p-21), w.data(), work.data(), info);
  EXPECT_EQ(info, 1);
  EXPECT_TRUE(same_bits(a[12], -0.0));            // M(1,4), about -3
  EXPECT_NEAR(a[3], 3 * c, 8 * DBL_EPSILON);     // M(4,1), kept
  EXPECT_TRUE(a[9] == 0.0 && a[6] == 0.0);        // M(2,3), M(3,2)
}

}  // namespace
