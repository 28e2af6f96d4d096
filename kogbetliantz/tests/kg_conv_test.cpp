// The step loop of the program zkgrun on repeated singular values (the run
// must end, in about the steps of separated values) and on extreme scales
// (the run on 2^k Y is the run on Y, its
// singular values times 2^k).  The matrices come from LAPACK's test-matrix
// generator ZLATMS (Q1 diag(D) Q2 with random unitary Q1, Q2); the
// decompositions are checked in binary128.  Built twice: order 40 here,
// order 96 in the large build (KG_LARGE).
#include <gtest/gtest.h>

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

// Q1 diag(d) Q2, full, from ZLATMS with the given D (mode 0).
std::vector<zd> latms(std::vector<double> d, i64 seed) {
  const i64 n = static_cast<i64>(d.size()), mode = 0, k = n - 1;
  i64 iseed[4] = {seed, 7, 11, 13}, info = 0;
  const double cond = 1, dmax = 1;
  std::vector<zd> a(static_cast<std::size_t>(n * n)), work(static_cast<std::size_t>(3 * n));
  zlatms_(&n, &n, "U", iseed, "N", d.data(), &mode, &cond, &dmax, &k, &k, "N",
          reinterpret_cast<qzt::cx<double> *>(a.data()), &n,
          reinterpret_cast<qzt::cx<double> *>(work.data()), &info, 1, 1, 1);
  EXPECT_EQ(info, 0);
  return a;
}

std::vector<i64> mixed_signs(int n) {
  std::vector<i64> j(n, 1);
  for (int i = 1; i < n; i += 3) j[i] = -1;
  return j;
}

struct Outcome {
  int steps = -1;  // -1 without the "Executed" line
  std::string err;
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
}

#ifdef KG_LARGE
constexpr int kOrder = 96;
#define KG_REPEATED KgRepeatedLarge
#else
constexpr int kOrder = 40;
#define KG_REPEATED KgRepeated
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
    ASSERT_GT(s.steps, 0) << s.err.substr(s.err.size() > 300 ? s.err.size() - 300 : 0);
    ASSERT_GT(r.steps, 0) << r.err.substr(r.err.size() > 300 ? r.err.size() - 300 : 0);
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

#ifndef KG_LARGE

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
      ASSERT_GT(r.steps, 0) << r.err.substr(r.err.size() > 300 ? r.err.size() - 300 : 0);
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
