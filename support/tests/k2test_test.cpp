// The kernel accuracy tests sk2test, dk2test, ck2test and zk2test: command
// line and seed handling and the report line, run as a user runs them; the
// drawing procedure on its own; and the report line against a replay whose
// errors and maxima MPFR evaluates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "k2test.h"
#include "qzt.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/run.h"
#include "rt.h"

namespace {

struct Prog {
  const char *name;
  bool single, cplx;
};
const Prog progs[] = {{"sk2test", true, false},
                      {"dk2test", false, false},
                      {"ck2test", true, true},
                      {"zk2test", false, true}};

// A maximum of the report line: the 16- or 25-character scientific field.
std::string field_re(const Prog &p)
{
  return p.single ? "[ -][0-9]\\.[0-9]{9}E[+-][0-9]{2}" : "[ -][0-9]\\.[0-9]{17}E[+-][0-9]{3}";
}

// The report line: count, tests, then three or four maxima.
std::regex report_re(const Prog &p)
{
  const std::string f = "(" + field_re(p) + ")";
  return std::regex(" *(-?[0-9]+), *([0-9]+)," + f + "," + f + "," + f +
                    (p.cplx ? "," + f : std::string()) + "\n");
}

std::string zero_line(const Prog &p)
{
  const std::string z = p.single ? " 0.000000000E+00" : " 0.00000000000000000E+000";
  return "          0,          0," + z + "," + z + "," + z + (p.cplx ? "," + z : "") + "\n";
}

TEST(K2Cli, ArgumentsAndStops)
{
  const std::string all = "All SEED arguments have to be given, or none of them.\n";
  for (const Prog &p : progs) {
    SCOPED_TRACE(p.name);
    const struct {
      std::vector<std::string> args;
      std::string out, err;
      int status;
    } cases[] = {
        {{}, "", " args: N [SEED1 ... SEED2]\n" + all, 0},
        {{"5", "1"}, "", "invalid number of SEED arguments\n", 0},
        {{"5", "1", "2", "3"}, "", "invalid number of SEED arguments\n", 0},
        // N = 0: the seed line as given, then the zero report line.
        {{"0", "1", "2"}, zero_line(p), "           1           2\n", 0},
        {{"0", "0", "-5"}, zero_line(p), "           0          -5\n", 0},
        {{"0,7", "2147483647", "-2147483648"}, zero_line(p), "  2147483647 -2147483648\n", 0},
    };
    for (const auto &c : cases) {
      const qt::RunResult r = qt::run(p.name, c.args);
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, c.status);
    }
    // Unreadable numbers end through the run time, N before the count is
    // judged; -2^31 has no 32-bit magnitude.
    const struct {
      std::vector<std::string> args;
      int status;
    } errors[] = {{{"x", "1"}, 2}, {{"1.5"}, 2}, {{"1", "2", "y"}, 2},
                  {{"2147483648"}, 4}, {{"-2147483648", "1", "2"}, 4}};
    for (const auto &c : errors) {
      const qt::RunResult r = qt::run(p.name, c.args);
      EXPECT_EQ(r.status, c.status) << c.args[0];
      EXPECT_NE(r.err.find("Run-time error " + std::to_string(c.status) + ": "), std::string::npos)
          << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

// A run seeded from the clock prints its seed; the same seed given on the
// command line reproduces the run byte for byte.
TEST(K2Cli, SeedReproducesRun)
{
  const std::regex seed_re(" *(-?[0-9]+) *(-?[0-9]+)\n");
  for (const Prog &p : progs) {
    SCOPED_TRACE(p.name);
    const qt::RunResult a = qt::run(p.name, {"300"});
    ASSERT_EQ(a.status, 0) << a.err;
    std::smatch m;
    ASSERT_EQ(a.err.size(), 25u) << a.err;
    ASSERT_TRUE(std::regex_match(a.err, m, seed_re)) << a.err;
    EXPECT_TRUE(std::regex_match(a.out, report_re(p))) << a.out;
    const qt::RunResult b = qt::run(p.name, {"300", m[1], m[2]});
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(b.err, a.err);
    EXPECT_EQ(b.status, 0);
  }
}

// N = -m tests exactly m matrices, none at the bound: the first field is
// minus the rejected draws, and the maxima stay below 100 units of the
// working precision.  N = m counts the tested ones at the bound (whose
// errors may be larger).  The maxima are never negative.
TEST(K2Cli, CountsAndMaxima)
{
  for (const Prog &p : progs)
    for (const char *n : {"-2000", "2000"}) {
      SCOPED_TRACE(std::string(p.name) + " " + n);
      const qt::RunResult r = qt::run(p.name, {n, "123456789", "987654321"});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "   123456789   987654321\n");
      std::smatch m;
      ASSERT_TRUE(std::regex_match(r.out, m, report_re(p))) << r.out;
      const long count = std::stol(m[1]), tests = std::stol(m[2]);
      EXPECT_EQ(tests, 2000);
      if (n[0] == '-') {
        EXPECT_LE(count, 0);
      } else {
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 2000);
      }
      for (std::size_t j = 3; j < m.size() && m[j].matched; ++j) {
        const double x = std::stod(m[j]);
        EXPECT_GE(x, 0.0) << m[j];
        EXPECT_FALSE(std::signbit(x)) << m[j];
        if (n[0] == '-') {
          EXPECT_LT(x, 100.0) << m[j];
        }
      }
    }
}

// The drawing procedure on chosen draws: |a21| no larger than
// sqrt(a11 a22) (exactly for the real members, up to the rounding of the
// hypotenuse for the complex ones), a21's parts negated exactly when the
// exponent of the divisor drawn in their place is odd, and the shrink factor
// min(draw, C).
template <class W> void check_draws()
{
  using R = typename k2::work<W>::real;
  constexpr bool cplx = k2::work<W>::cplx;
  using quad = __float128;
  const R eps = std::numeric_limits<R>::epsilon();
  const R c = R(1) - R(cplx ? 8 : 4) * eps;
  const quad u = quad(eps) / 2;
  // e with x = m 2^e, 0.5 <= m < 1, by ilogb (1 <= m < 2).
  auto odd = [](R x) { return ((std::ilogb(x) + 1) & 1) != 0; };
  std::mt19937_64 g(2024);
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  const R special[] = {R(1), R(0.5), R(0.25), R(0.375), R(0.75), R(0x1p-31), R(0x1p-30), c, R(1) - eps};
  for (int t = 0; t < 20000; ++t) {
    R a[7], d[7];
    for (int k = 0; k < 7; ++k) {
      const std::uint64_t pick = g() % 8;
      d[k] = pick == 0 ? special[g() % std::size(special)] : R(std::max(uni(g), 0x1p-31));
      a[k] = d[k];
    }
    // A shrink factor of nearly 1 takes about 0.35/(1 - g) steps: the
    // generator's double draws stay below 1 - 2^-31.
    if (d[6] > R(1 - 0x1p-31)) {
      d[6] = R(1 - 0x1p-20);
      a[6] = d[6];
    }
    ASSERT_TRUE(k2::matrix<W>(a));
    EXPECT_GT(a[0], 0);
    EXPECT_GT(a[1], 0);
    const quad prod = quad(a[0]) * quad(a[1]);  // exact
    if (!cplx) {
      EXPECT_LE(quad(a[2]) * quad(a[2]), prod) << t;
      EXPECT_EQ(std::signbit(a[2]), odd(d[2])) << double(d[2]);
    } else {
      const quad n2 = quad(a[2]) * quad(a[2]) + quad(a[3]) * quad(a[3]);
      EXPECT_LE(n2, prod * (1 + 16 * u)) << t;
      // The sign survives the shrinking; a part shrunk to zero keeps it.
      EXPECT_EQ(std::signbit(a[2]), odd(d[2])) << double(d[2]);
      EXPECT_EQ(std::signbit(a[3]), odd(d[3])) << double(d[3]);
      EXPECT_EQ(a[6], d[6] < c ? d[6] : c);
    }
  }
  // A quotient beyond the range rejects the attempt.
  R a[7] = {R(1), R(1), std::numeric_limits<R>::denorm_min(), R(0.5), R(0.5), R(0.5), R(0.5)};
  EXPECT_FALSE(k2::matrix<W>(a));
}

TEST(K2Draw, BoundAndSignRule)
{
  check_draws<float>();
  check_draws<double>();
  check_draws<qzt::cx<float>>();
  check_draws<qzt::cx<double>>();
}

// ---------------------------------------------------------------- the report line replayed

using quad = __float128;

// The kernels of a working type on the matrix a11, a22, a21 (complex: a21r,
// a21i), sinh mode (es = 0) with the bound th.
int work_kernel(float *a, float *ch, float *shr, float *shi, bool cplx)
{
  float th = 0.8f;
  int es = 0;
  return cplx ? qzt_cljv2(a, a + 1, a + 2, a + 3, ch, shr, shi, &th, &es)
              : qzt_sljv2(a, a + 1, a + 2, ch, shr, &th, &es);
}
int work_kernel(double *a, double *ch, double *shr, double *shi, bool cplx)
{
  double th = 0.8;
  int es = 0;
  return cplx ? qzt_zljv2(a, a + 1, a + 2, a + 3, ch, shr, shi, &th, &es)
              : qzt_dljv2(a, a + 1, a + 2, ch, shr, &th, &es);
}

// One maximum in the report's field, written by the C library: 16
// characters with two exponent digits, or 25 with three.
template <class R> std::string report_field(R v)
{
  constexpr bool single = sizeof(R) == 4;
  char buf[64];
  std::snprintf(buf, sizeof buf, single ? "% .9E" : "% .17E", double(v));
  std::string s = buf;
  if (!single && s.size() == 24)  // E+dd: widened to E+0dd
    return s.substr(0, 22) + "0" + s.substr(22);
  return s;
}

// The report line of `n` tests from the seed (s1, s2): the draws of the
// drawing procedure (checked above), the kernels called here, and every
// error, maximum and unit scaling evaluated by MPFR, one rounding each.
template <class W> std::string replay(std::int32_t n, std::int32_t s1, std::int32_t s2)
{
  using R = typename k2::work<W>::real;
  constexpr bool cplx = k2::work<W>::cplx;
  const std::int32_t seed[2] = {s1, s2};
  rt::random_seed_put(seed);
  const qt::Op<quad> q;
  const qt::Op<R> w;
  const auto qabs = [](quad x) { return x < 0 ? -x : x; };
  const auto rel = [&](quad x, quad ref) {
    const quad d = qabs(q.sub(x, ref));
    return ref == 0 && d == 0 ? d : q.div(d, qabs(ref));
  };
  std::int32_t count = 0;
  quad mx[4] = {0, 0, 0, 0};
  const std::int32_t tests = n < 0 ? -n : n;
  for (std::int32_t i = 0; i < tests; ++i) {
    for (;;) {
      R a[7];
      for (int k = 0; k < k2::work<W>::draws; ++k)
        a[k] = sizeof(R) == 4 ? R(rt::random_f32()) : R(rt::random_f64());
      if (!k2::matrix<W>(a))
        continue;
      R ch = 0, shr = 0, shi = 0;
      EXPECT_GE(work_kernel(a, &ch, &shr, &shi, cplx), 0);
      const R abs_sh = cplx ? w.hypot(shr, shi) : (shr < 0 ? -shr : shr);
      if (abs_sh >= w.mul(R(0.8), ch)) {
        ++count;
        if (n < 0)
          continue;
      }
      const quad abs_shq = cplx ? q.hypot(shr, shi) : qabs(shr);
      const quad h = q.hypot(abs_shq, 1);
      const quad e1 = qabs(q.mul(q.sub(ch, h), q.add(ch, h)));
      quad in[4] = {a[0], a[1], a[2], cplx ? quad(a[3]) : quad(0)};
      quad th = quad(R(0.8)), chr = 0, shrr = 0, shri = 0;
      int es = 0;
      EXPECT_GE(cplx ? qzt_wljv2(in, in + 1, in + 2, in + 3, &chr, &shrr, &shri, &th, &es)
                     : qzt_xljv2(in, in + 1, in + 2, &chr, &shrr, &th, &es),
                0);
      const quad e[4] = {e1, q.div(qabs(q.sub(ch, chr)), chr), rel(shr, shrr), rel(shi, shri)};
      for (int j = 0; j < 4; ++j)
        mx[j] = mx[j] >= e[j] ? mx[j] : e[j];
      break;
    }
  }
  char head[32];
  std::snprintf(head, sizeof head, "%11d,%11d", n < 0 ? -count : count, tests);
  std::string line = head;
  const quad u = quad(std::numeric_limits<R>::epsilon()) / 2;
  for (int j = 0; j < (cplx ? 4 : 3); ++j) {
    const qt::Mp m(q.div(mx[j], u), 113);
    line += ',';
    line += report_field(qt::get<R>(m.v));
  }
  return line + "\n";
}

// The printed counts and maxima equal the replay, with rejected draws
// (N < 0) and counted ones (N > 0).
TEST(K2Cli, ReportEqualsReplay)
{
  const struct {
    const Prog &p;
    std::string (*replay)(std::int32_t, std::int32_t, std::int32_t);
  } members[] = {{progs[0], replay<float>},
                 {progs[1], replay<double>},
                 {progs[2], replay<qzt::cx<float>>},
                 {progs[3], replay<qzt::cx<double>>}};
  for (const auto &m : members)
    for (const std::int32_t n : {1000, -1000, 1}) {
      SCOPED_TRACE(std::string(m.p.name) + " " + std::to_string(n));
      const qt::RunResult r = qt::run(m.p.name, {std::to_string(n), "1", "2"});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "           1           2\n");
      const std::string expected = m.replay(n, 1, 2);
      EXPECT_EQ(r.out, expected);
      if (n == 1000) {  // the seed reaches the bound: the count is not trivial
        EXPECT_NE(expected.substr(0, 11), "          0");
      }
    }
}

}  // namespace
