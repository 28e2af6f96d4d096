// The step loop of the program zkgrun on repeated singular values (the run
// must end, in about the steps of separated values), on extreme scales (the
// run on 2^k Y is the run on Y, its singular values times 2^k), on mixed
// signatures whose pair-by-pair descent gets stuck (the run must end with
// the method's accuracy), and on inputs without a hyperbolic SVD (the run
// must fail, not report a result).  The matrices come from LAPACK's
// test-matrix generator ZLATMS (Q1 diag(D) Q2 with random unitary Q1, Q2);
// the decompositions are checked in binary128.  Built twice: the ordinary
// sizes here, more and larger cases in the large build (KG_LARGE).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "kg_test.h"
#include "lapack64.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

using qt::RunResult;
using qt::Scratch;
using zd = std::complex<double>;
using i64 = std::int64_t;

namespace {

using kgt::QM;
using kgt::quad;

// Q1 diag(D) Q2, full (KL = KU = N - 1, DMAX 1), from ZLATMS: D as given
// (mode 0) or made by MODE from COND; DIST 'U' or 'S' for Q1 and Q2.
std::vector<zd> latms(i64 n, const char *dist, std::array<i64, 4> iseed, i64 mode, double cond,
                      std::vector<double> d) {
  const i64 k = n - 1;
  i64 info = 0;
  const double dmax = 1;
  d.resize(static_cast<std::size_t>(n));
  std::vector<zd> a(static_cast<std::size_t>(n * n)), work(static_cast<std::size_t>(3 * n));
  zlatms_(&n, &n, dist, iseed.data(), "N", d.data(), &mode, &cond, &dmax, &k, &k, "N",
          reinterpret_cast<qzt::cx<double> *>(a.data()), &n,
          reinterpret_cast<qzt::cx<double> *>(work.data()), &info, 1, 1, 1);
  EXPECT_EQ(info, 0);
  return a;
}

std::vector<zd> latms(std::vector<double> d, i64 seed) {
  const i64 n = static_cast<i64>(d.size());
  return latms(n, "U", {seed, 7, 11, 13}, 0, 1, d);
}

// The test matrices of the mixed signatures: DIST 'S', MODE and COND.
std::vector<zd> latms(i64 n, std::array<i64, 4> iseed, i64 mode, double cond) {
  return latms(n, "S", iseed, mode, cond, {});
}

std::vector<i64> mixed_signs(int n) {
  std::vector<i64> j(n, 1);
  for (int i = 1; i < n; i += 3) j[i] = -1;
  return j;
}

// +1 n/2 times, then -1.
std::vector<i64> sorted_signs(int n) {
  std::vector<i64> j(n, -1);
  for (int i = 0; i < n / 2; ++i) j[i] = 1;
  return j;
}

// +1, -1, +1, ...
std::vector<i64> alternating_signs(int n) {
  std::vector<i64> j(n, 1);
  for (int i = 1; i < n; i += 2) j[i] = -1;
  return j;
}

struct Outcome {
  int steps = -1;  // -1 without the "Executed" line
  std::string out, err;
  std::vector<zd> yu, zz;
  std::vector<double> sy;
};

Outcome run(const std::vector<zd> &y, const std::vector<i64> &j) {
  Scratch s("kgconv");
  s.write("m.Y", y);
  s.write("m.J", j);
  const RunResult r = s.run("zkgrun", qt::words("m " + std::to_string(j.size())));
  EXPECT_EQ(r.status, 0) << r.err;
  Outcome o;
  o.err = r.err;
  o.out = r.out;
  const std::size_t at = r.out.find("Executed ");
  if (at != std::string::npos) o.steps = std::stoi(r.out.substr(at + 9, 11));
  o.yu = s.read<zd>("m.YU");
  o.zz = s.read<zd>("m.ZZ");
  o.sy = s.read<double>("m.SY");
  return o;
}

QM qm(const std::vector<zd> &a, int n) {
  QM m(n);
  for (std::size_t k = 0; k < a.size(); ++k) m.a[k] = {a[k].real(), a[k].imag()};
  return m;
}

// Y = YU diag(SY) ZZ, YU^H YU = I and ZZ J ZZ^H = J, in binary128.
void expect_decomposition(const std::vector<zd> &y, const std::vector<i64> &j, const Outcome &o) {
  const int n = static_cast<int>(j.size());
  ASSERT_EQ(o.sy.size(), static_cast<std::size_t>(n));
  QM us = qm(o.yu, n), zj = qm(o.zz, n), id(n), jm(n);
  const QM zz = qm(o.zz, n), yq = qm(y, n);
  for (int c = 0; c < n; ++c) {
    EXPECT_GE(o.sy[c], 0);
    id(c, c) = {1, 0};
    jm(c, c) = {static_cast<quad>(j[c]), 0};
    for (int i = 0; i < n; ++i) {
      us(i, c) = us(i, c) * kgt::qc{o.sy[c], 0};
      zj(i, c) = zj(i, c) * kgt::qc{static_cast<quad>(j[c]), 0};
    }
  }
  const double nz = static_cast<double>(kgt::fro(zz));
  EXPECT_LT(static_cast<double>(kgt::fro_diff(kgt::mul(us, zz), yq) / kgt::fro(yq)) / nz,
            1e-14 * n);
  EXPECT_LT(static_cast<double>(kgt::fro_diff(kgt::mul(kgt::adj(qm(o.yu, n)), qm(o.yu, n)), id)),
            1e-14 * n);
  EXPECT_LT(static_cast<double>(kgt::fro_diff(kgt::mul(zj, kgt::adj(zz)), jm)) / (nz * nz),
            1e-14 * n);
  // ZZ^H J ZZ = J too (J ZZ: the rows of ZZ times their signs).
  QM jz = zz;
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < n; ++i) jz(i, c) = jz(i, c) * kgt::qc{static_cast<quad>(j[i]), 0};
  EXPECT_LT(static_cast<double>(kgt::fro_diff(kgt::mul(kgt::adj(zz), jz), jm)) / (nz * nz),
            1e-14 * n);
}

// The tail of standard error, for a failure message.
std::string tail(const std::string &err) {
  return err.substr(err.size() > 300 ? err.size() - 300 : 0);
}


#ifdef KG_LARGE
constexpr int kOrder = 96;
#define KG_REPEATED KgRepeatedLarge
#define KG_MIXED KgMixedLarge
#else
constexpr int kOrder = 40;
#define KG_REPEATED KgRepeated
#define KG_MIXED KgMixed
#endif

TEST(KG_REPEATED, EndsInAboutTheStepsOfSeparatedValues) {
  const int n = kOrder;
  std::vector<double> rep(n, 1.0), sep(n);
  rep[n - 1] = 2;
  for (int i = 0; i < n; ++i) sep[i] = 1 + static_cast<double>(i) / (n - 1);
  const std::vector<zd> yr = latms(rep, 1), ys = latms(sep, 1);
  for (const std::vector<i64> &j : {std::vector<i64>(n, 1), mixed_signs(n)}) {
    const bool plus = j[1] == 1;
    SCOPED_TRACE(plus ? "J = I" : "mixed J");
    const Outcome r = run(yr, j), s = run(ys, j);
    ASSERT_GT(s.steps, 0) << tail(s.err);
    ASSERT_GT(r.steps, 0) << tail(r.err);
    EXPECT_LE(r.steps, 3 * s.steps + n);
    expect_decomposition(yr, j, r);
    if (plus) {  // the known spectrum, non-increasing
      EXPECT_NEAR(r.sy[0], 2, 2e-13 * n);
      for (int c = 1; c < n; ++c) {
        EXPECT_NEAR(r.sy[c], 1, 1e-13 * n) << c;
        EXPECT_LE(r.sy[c], r.sy[c - 1]) << c;
      }
    }
  }
}

struct Mixed {
  int n;
  std::array<i64, 4> iseed;
  i64 mode;
  double cond;
  bool alternating;  // J +1, -1, ...; else +1 n/2 times, then -1
};

// Distinct singular values, graded down to 1/COND, half of J negative: the
// pair-by-pair descent of these runs got stuck at a non-diagonal G, every
// hyperbolic pair left raising the off-diagonal norm, and the steps went to
// pairs of vanishing weight until the step limit.  With default options the
// run must end with the accuracy of the runs that never got stuck.
TEST(KG_MIXED, StuckDescentEndsWithTheMethodsAccuracy) {
#ifdef KG_LARGE
  const Mixed cases[] = {{36, {3378, 4023, 2703, 405}, 3, 1e9, false},
                         {36, {3489, 230, 2742, 411}, 3, 1e12, false},
                         {40, {1391, 1588, 3444, 519}, 4, 1e12, false}};
#else
  const Mixed cases[] = {{32, {3, 21, 39, 7}, 3, 1e12, false},
                         {27, {2627, 3080, 1000, 143}, 3, 1e12, true},
                         {30, {862, 1251, 1819, 269}, 5, 1e12, true}};
#endif
  for (const Mixed &c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.n) + ", ISEED(1) = " + std::to_string(c.iseed[0]));
    const std::vector<zd> y = latms(c.n, c.iseed, c.mode, c.cond);
    const std::vector<i64> j = c.alternating ? alternating_signs(c.n) : sorted_signs(c.n);
    const Outcome r = run(y, j);
    ASSERT_GT(r.steps, 0) << tail(r.err);
    expect_decomposition(y, j, r);
  }
}

#ifndef KG_LARGE

// The status of the "ERROR" line, 0 without one.
int error_status(const std::string &err) {
  const std::size_t at = err.find("ERROR ");
  return at == std::string::npos ? 0 : std::stoi(err.substr(at + 6, 11));
}

// Y J Y^H of lower rank than Y: no Y = YU diag(SY) ZZ with ZZ J ZZ^H = J
// exists.  A column repeated under signs that differ makes the hyperbolic
// rotations grow without bound; the run must end with the failure of a
// block without a hyperbolic rotation (-10 upper, -11 lower triangle), not
// with "Executed".  Repeated under equal signs the column only adds a zero
// singular value, and the run ends normally.
TEST(KgNoHyperbolicSvd, RepeatedColumnIsAFailure) {
  struct Case {
    int n;
    std::array<i64, 4> iseed;
    bool alternating;
  };
  for (const Case &c : {Case{4, {2153, 1454, 2494, 1003}, false},
                        Case{16, {2856, 3373, 2741, 1041}, true}}) {
    SCOPED_TRACE("N = " + std::to_string(c.n));
    std::vector<zd> y = latms(c.n, c.iseed, 3, 1e2);
    std::copy(y.begin(), y.begin() + c.n, y.end() - c.n);  // the last column is the first
    const std::vector<i64> j = c.alternating ? alternating_signs(c.n) : sorted_signs(c.n);
    ASSERT_NE(j[0], j[c.n - 1]);
    const Outcome r = run(y, j);
    EXPECT_EQ(r.steps, -1) << r.out;
    const int st = error_status(r.err);
    EXPECT_TRUE(st == -10 || st == -11) << tail(r.err);
    // The outputs are still written.
    EXPECT_EQ(r.yu.size(), y.size());
    EXPECT_EQ(r.zz.size(), y.size());
    EXPECT_EQ(r.sy.size(), static_cast<std::size_t>(c.n));
  }
  const int n = 5;  // alternating: columns 1 and 5 both +1
  std::vector<zd> y = latms(n, {11, 12, 13, 15}, 3, 1e2);
  std::copy(y.begin(), y.begin() + n, y.end() - n);
  const std::vector<i64> j = alternating_signs(n);
  const Outcome r = run(y, j);
  ASSERT_GT(r.steps, 0) << tail(r.err);
  expect_decomposition(y, j, r);
  EXPECT_LT(*std::min_element(r.sy.begin(), r.sy.end()), 1e-15);
}

// Equal up to a few units in the last place of the larger, or of the least
// subnormal.
bool near_bits(double a, double b, int ulps) {
  const double m = std::fmax(std::fabs(a), std::fabs(b));
  const double ulp = std::fmax(std::ldexp(m, -52), 0x1p-1074);
  return std::fabs(a - b) <= ulps * ulp;
}

TEST(KgScale, ScaledInputGivesTheScaledSingularValues) {
  const int n = 32;
  std::vector<double> d(n);
  for (int i = 0; i < n; ++i) d[i] = 1 + static_cast<double>(i) / (n - 1);
  const std::vector<zd> y0 = latms(d, 5);
  for (const std::vector<i64> &j : {std::vector<i64>(n, 1), mixed_signs(n)}) {
    SCOPED_TRACE(j[1] == 1 ? "J = I" : "mixed J");
    const Outcome ref = run(y0, j);
    ASSERT_GT(ref.steps, 0);
    expect_decomposition(y0, j, ref);
    // k = -1060 makes the entries subnormal: the reference is then the run
    // on the rounded matrix scaled back, which is exact.
    for (int k : {-1000, -600, 600, 1000, -1060}) {
      SCOPED_TRACE("2^" + std::to_string(k));
      std::vector<zd> y = y0, back = y0;
      for (std::size_t e = 0; e < y.size(); ++e) {
        y[e] = {std::ldexp(y0[e].real(), k), std::ldexp(y0[e].imag(), k)};
        back[e] = {std::ldexp(y[e].real(), -k), std::ldexp(y[e].imag(), -k)};
      }
      const Outcome base = back == y0 ? ref : run(back, j), r = run(y, j);
      ASSERT_GT(r.steps, 0) << tail(r.err);
      for (int c = 0; c < n; ++c)
        EXPECT_TRUE(near_bits(r.sy[c], std::ldexp(base.sy[c], k), 2))
            << c << " " << r.sy[c] << " " << std::ldexp(base.sy[c], k);
      for (std::size_t e = 0; e < r.yu.size(); ++e) {
        EXPECT_LE(std::abs(r.yu[e] - base.yu[e]), 1e-14) << e;
        EXPECT_LE(std::abs(r.zz[e] - base.zz[e]), 1e-14 * (1 + std::abs(base.zz[e]))) << e;
      }
    }
  }
}

TEST(KgScale, SingularValueBeyondTheRangeIsAnError) {
  // Every entry 2^1023: the largest singular value, 3 * 2^1023, overflows
  // when unscaled; the run reports it instead of writing infinity as a
  // result of a normal end.
  std::vector<zd> y(9, zd(0x1p1023, 0));
  const Outcome r = run(y, {1, 1, 1});
  EXPECT_EQ(r.steps, -1);
  EXPECT_NE(r.err.find("ERROR          -4 after "), std::string::npos) << r.err;
  ASSERT_EQ(r.sy.size(), 3u);
  EXPECT_TRUE(std::isinf(r.sy[0]));
}

#endif

}  // namespace
