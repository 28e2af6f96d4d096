// dxcmpsv against hand-computed values and MPFR: SX = 2 SY, exact
// agreement (also at zero, never 0/0), a NaN row ahead of a larger error,
// a negative (also exact: -0) or zero reference, a reference beyond
// binary64.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "chk_util.h"
#include "qzt/testing/oracle.h"

namespace {

using namespace chkt;

// Runs dxcmpsv on a binary128 reference column SX and a binary64 computed column SY, and compares
// the whole printed text with an expected table. Row j holds |SX(j) - SY(j)| / SX(j), so its sign
// is that of the reference. The last row repeats the largest error under the negated index, or
// shows index 0 when no error rises above the starting zero.
const std::string kHeader = "\"j\", \"Re\xce\xa3j\"\n";
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// N is taken from sy, so sx must hold at least as many values. A wrong status or error text is
// recorded without ending the test, and the output is still returned for comparison.
std::string run_table(const std::vector<quad> &sx, const std::vector<double> &sy) {
  Scratch sc("cmpsv");
  write_files(sc, "T", {{".SX", bytes(sx)}, {".SY", bytes(sy)}});
  const RunResult r = sc.run("dxcmpsv", {std::to_string(sy.size()), "T"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  return r.out;
}

// The closing row with the maximum is passed as the last pair, since it has the same layout as the
// others.
std::string table(const std::vector<std::pair<long, double>> &rows) {
  std::string t = kHeader;
  for (const auto &r : rows) t += row(r.first, r.second, 8);
  return t;
}

// For nonzero y, |2y - y| / 2y is exactly 1/2 in magnitude, whether y is subnormal or the largest
// binary64 value. The doubling is done in quad because twice that largest value would overflow in
// binary64.
TEST(CmpsvTable, TwiceTheComputedValueIsOneHalf) {
  const std::vector<double> sy = {1, 3.25, 0x1p-1030, 7e300, -5, 0x1.fffffffffffffp+1023};
  std::vector<quad> sx;
  std::vector<std::pair<long, double>> rows;
  for (std::size_t j = 0; j < sy.size(); ++j) {
    sx.push_back(2 * static_cast<quad>(sy[j]));
    rows.push_back({static_cast<long>(j + 1), sy[j] < 0 ? -0.5 : 0.5});
  }
  rows.push_back({-1, 0.5});  // the first of the equal maxima
  EXPECT_EQ(run_table(sx, sy), table(rows));
}

TEST(CmpsvTable, HandComputedCases) {
  // |(1 + 2^-60) - 1| / (1 + 2^-60) rounded to binary64.
  qt::Mp ref(600), den(600);
  // At 600 bits 1 + 2^-60 is exact, leaving the division and the final conversion to binary64 as
  // the only roundings.
  mpfr_set_ui_2exp(den.v, 1, -60, MPFR_RNDN);
  mpfr_add_ui(den.v, den.v, 1, MPFR_RNDN);
  mpfr_set_ui_2exp(ref.v, 1, -60, MPFR_RNDN);
  mpfr_div(ref.v, ref.v, den.v, MPFR_RNDN);
  const double tiny = qt::get<double>(ref.v);
  // The sum needs 61 significant bits: quad holds it, while binary64 would round it to 1 and turn
  // the expected error into zero.
  const quad one_plus = 1 + static_cast<quad>(0x1p-60);
  struct Case {
    const char *what;
    std::vector<quad> sx;
    std::vector<double> sy;
    std::vector<std::pair<long, double>> rows;
  } cases[] = {
      {"exact agreement: zeros, last line 0", {1, 2, 3}, {1, 2, 3}, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}},
      {"SX = SY = 0 gives 0, not 0/0", {0, 2}, {0, 1}, {{1, 0}, {2, 0.5}, {-2, 0.5}}},
      {"a NaN row is the maximum, though a later error is larger",
       {2, static_cast<quad>(kNaN), 4},
       {1, 1, 1},
       {{1, 0.5}, {2, kNaN}, {3, 0.75}, {-2, kNaN}}},
      {"a negative reference gives a negative error, never the maximum",
       {-2, 4},
       {-1, 3},
       {{1, -0.5}, {2, 0.25}, {-2, 0.25}}},
      {"a zero reference gives an infinite error, the maximum", {1, 0}, {0.5, 1}, {{1, 0.5}, {2, kInf}, {-2, kInf}}},
      {"a reference beyond binary64", {one_plus}, {1}, {{1, tiny}, {-1, tiny}}},
      {"N = 1, exact", {5}, {5}, {{1, 0}, {0, 0}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_table(c.sx, c.sy), table(c.rows));
  }
}

// An exact negative reference: |0| / SX(j) is -0, printed with its sign;
// it is not above the starting maximum +0.
TEST(CmpsvTable, ExactNegativeReferenceIsMinusZero) {
  // The expected lines are spelled out as text, so the check of the minus sign does not depend on
  // how row() prints a zero.
  EXPECT_EQ(run_table({-3, 2}, {-3, 2}), kHeader +
                                            "          1,-0.00000000000000000E+000\n"
                                            "          2, 0.00000000000000000E+000\n"
                                            "          0, 0.00000000000000000E+000\n");
}

}  // namespace
