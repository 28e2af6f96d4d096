// Routines of the one-sided solvers called directly: stream data sets, the
// two sweep drivers' checks and small cases, and the step transformation's
// statuses and diagnostic lines.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <cstring>
#include <limits>

#include "dataset/bfopen.h"
#include "inisx.h"
#include "jsvdf.h"
#include "jsvdp.h"
#include "jsweep.h"
#include "osdrv.h"
#include "osj_drv.h"
#include "osj_util.h"
#include "prcyc.h"
#include "rt.h"
#include "scalg.h"
#include "trnsf.h"
#include "trnsp.h"
#include "truti.h"

using namespace osjt;

namespace {

int bfopen(const std::string &fn, const std::string &mode, std::int32_t &u) {
  std::int32_t info = 99;
  BFOPEN(fn.data(), mode.data(), u, info, fn.size(), mode.size());
  return info;
}

TEST(Bfopen, Modes) {
  Scratch s("bfo");
  s.write("e", std::vector<char>(100, 'x'));
  struct Case {
    const char *fn, *mode;
    int expect;  // 0, -1, -2, or 1 for "positive"
  } cases[] = {
      {"   ", "RO", -1}, {"", "XX", -1},      {"e", "ro", 0},  {"e", "Ro", 0},
      {"e", "rO", 0},   {"e", "ROX", 0},     {"e", "RW", 0},  {"e", "RX", -2},
      {"e", "XO", -2},  {"e", "R ", -2},     {"e", "R", -2},  {"missing", "RO", 1},
      {"missing", "rw", 1}, {"new1", "wr", 0}, {"e  ", "ro", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.fn) + "|" + c.mode);
    const std::string fn = c.fn[0] == ' ' || c.fn[0] == 0 ? c.fn : s.path(c.fn);
    std::int32_t u = -12345;
    const int info = bfopen(fn, c.mode, u);
    if (c.expect == 1) {
      EXPECT_GT(info, 0);
    } else {
      EXPECT_EQ(info, c.expect);
    }
    if (info == 0) {
      EXPECT_EQ(rt::close_unit(u), 0);
    } else if (c.expect < 0) {
      EXPECT_EQ(u, -12345);
    }
  }
  // "WO" on an existing data set leaves it empty before anything is written.
  std::int32_t u = 0;
  ASSERT_EQ(bfopen(s.path("e"), "wo", u), 0);
  EXPECT_EQ(slurp(s.path("e")).size(), 0u);
  EXPECT_EQ(rt::close_unit(u), 0);
}

TEST(Bfopen, QuadTransfersAndClear) {
  Scratch s("bio");
  std::vector<quad> x(5);
  std::vector<qzt::cx<quad>> w(3);
  for (int i = 0; i < 5; ++i) x[i] = 1 / static_cast<quad>(i + 3);
  for (int i = 0; i < 3; ++i) w[i] = {static_cast<quad>(i) / 7, -static_cast<quad>(i + 1) / 3};
  std::int32_t u = 0, info = 0;
  ASSERT_EQ(bfopen(s.path("x"), "WO", u), 0);
  XBWR1(u, 5, x.data(), info);
  EXPECT_EQ(info, 0);
  ASSERT_EQ(rt::close_unit(u), 0);
  ASSERT_EQ(bfopen(s.path("w"), "WO", u), 0);
  WBWR1(u, 3, w.data(), info);
  EXPECT_EQ(info, 0);
  ASSERT_EQ(rt::close_unit(u), 0);
  EXPECT_EQ(slurp(s.path("x")).size(), 80u);
  EXPECT_EQ(slurp(s.path("w")).size(), 96u);
  EXPECT_EQ(std::memcmp(slurp(s.path("x")).data(), x.data(), 80), 0);

  std::vector<qzt::cx<quad>> r(3);
  ASSERT_EQ(bfopen(s.path("w"), "RO", u), 0);
  WBRD1(u, 0, r.data(), info);
  EXPECT_EQ(info, 0);
  WBRD1(u, -1, r.data(), info);
  EXPECT_EQ(info, -2);
  WBRD1(u, 3, r.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(std::memcmp(r.data(), w.data(), 96), 0);
  ASSERT_EQ(rt::close_unit(u), 0);
  // Three complex elements from 80 bytes: end of file.
  ASSERT_EQ(bfopen(s.path("x"), "RO", u), 0);
  WBRD1(u, 3, r.data(), info);
  EXPECT_LT(info, 0);
  ASSERT_EQ(rt::close_unit(u), 0);
  std::vector<quad> xr(5);
  ASSERT_EQ(bfopen(s.path("x"), "RO", u), 0);
  XBRD1(u, 5, xr.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(std::memcmp(xr.data(), x.data(), 80), 0);
  ASSERT_EQ(rt::close_unit(u), 0);

  // Zeroing touches exactly N elements.
  std::vector<quad> q(14, 1);
  std::vector<qzt::cx<quad>> y(14, {1, 1});
  QCLEAR(0, q.data());
  QCLEAR(-3, q.data());
  YCLEAR(0, y.data());
  EXPECT_TRUE(q[0] == 1 && y[0].re == 1);
  QCLEAR(13, q.data());
  YCLEAR(13, y.data());
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(q[i] == 0 && y[i].re == 0 && y[i].im == 0 && !signbitq(q[i]));
  EXPECT_TRUE(q[13] == 1 && y[13].re == 1 && y[13].im == 1);
}

// Argument checks of both drivers: the code, and nothing else touched.
TEST(Drivers, ArgumentChecks) {
  struct Case {
    int m, n, ldg, ldv, jpos, nsweep, opt, f, p;  // f: jsvdf code, p: jsvdp code
  } cases[] = {
      {3, 2, 3, 2, 0, 5, 8, -13, -15},  {3, 2, 3, 2, 0, 5, -1, -13, -1},
      {3, 2, 3, 2, 0, -1, 0, -9, -9},   {3, 2, 3, 2, 3, 5, 0, -7, -7},
      {3, 2, 3, 1, 0, 5, 0, -6, -6},    {3, 2, 2, 2, 0, 5, 0, -4, -4},
      {1, 2, 1, 2, 0, 5, 0, -1, -1},    {1, 2, 0, 0, 9, -1, -1, -1, -1},
      {3, -1, 3, 2, 0, 5, 0, -2, -2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m << " " << c.n << " " << c.opt);
    std::vector<double> g(16, 1.5), v(16, 2.5), work(16, 3.5), sv(4, 4.5), w2(4, 5.5);
    std::vector<int> ix(4, 0), table(4, 1), pairs(4, 0);
    pairs[0] = 1;
    pairs[1] = 1;
    int nsweep = c.nsweep, info = c.opt;
    DJSVDF(&c.m, &c.n, g.data(), &c.ldg, v.data(), &c.ldv, &c.jpos, sv.data(), &nsweep, ix.data(),
           work.data(), w2.data(), &info);
    EXPECT_EQ(info, c.f);
    EXPECT_EQ(nsweep, c.nsweep);
    EXPECT_EQ(w2[1], 5.5);
    nsweep = c.nsweep;
    info = c.opt;
    DJSVDP(&c.m, &c.n, g.data(), &c.ldg, v.data(), &c.ldv, &c.jpos, sv.data(), &nsweep,
           ix.data(), work.data(), w2.data(), table.data(), pairs.data(), &info);
    EXPECT_EQ(info, c.p);
    EXPECT_EQ(nsweep, c.p == -15 ? 0 : c.nsweep);
    EXPECT_EQ(g[0], 1.5);
    EXPECT_EQ(w2[1], 5.5);
  }
}

// Small cases of the sequential driver: N = 0, NSWEEP = 0, N = 1, a zero
// column, orthogonal columns.
TEST(Drivers, SmallCases) {
  const int m = 3, five = 5;
  int n = 0, nsweep = 7, info = 0, jpos = 0;
  std::vector<double> g{3, 0, 4, 0, 2, 0}, v(4, 9), work(6), sv(2), w2(2, 9);
  std::vector<int> ix{5, 0};
  DJSVDF(&m, &n, g.data(), &m, v.data(), &five, &jpos, sv.data(), &nsweep, ix.data(), work.data(),
         w2.data(), &info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nsweep, 0);

  n = 2;
  jpos = 2;
  nsweep = 0;
  info = 1;
  DJSVDF(&m, &n, g.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(), work.data(),
         w2.data(), &info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(w2[1], 0.0);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 0.0);

  // Orthogonal columns (3,0,4) and (0,2,0): converged in sweep 1, no rotation,
  // U has unit columns ordered by value, SV = (5, 2) after unscaling.
  g = {3, 0, 4, 0, 2, 0};
  for (int opt = 0; opt < 8; ++opt) {
    std::vector<double> gg = g;
    ix = {5, 0};
    nsweep = 100;
    info = opt;
    DJSVDF(&m, &n, gg.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(), work.data(),
           w2.data(), &info);
    EXPECT_EQ(info, 1) << opt;
    EXPECT_EQ(w2[1], 0.0);
    EXPECT_EQ(std::scalbn(sv[0], -nsweep), 5.0);
    EXPECT_EQ(std::scalbn(sv[1], -nsweep), 2.0);
    EXPECT_NEAR(gg[0], 0.6, 2e-16);
    EXPECT_EQ(gg[4], 1.0);
  }
  // N = 1: no pairs, converged in sweep 1; a zero column ends with -11.
  {
    const int one = 1;
    std::vector<double> g1{3, 0, 4}, gz{0, 0, 0};
    for (int opt : {0, 1}) {
      ix = {5, 0};
      nsweep = 100;
      info = opt;
      DJSVDF(&m, &one, g1.data(), &m, v.data(), &one, &one, sv.data(), &nsweep, ix.data(),
             work.data(), w2.data(), &info);
      EXPECT_EQ(info, 1);
      EXPECT_NEAR(g1[2], 0.8, 2e-16);
      ix = {5, 0};
      nsweep = 100;
      info = opt;
      DJSVDF(&m, &one, gz.data(), &m, v.data(), &one, &one, sv.data(), &nsweep, ix.data(),
             work.data(), w2.data(), &info);
      EXPECT_EQ(info, -11);
    }
  }
  // The step-parallel driver on the same orthogonal pair: one step of one pair.
  std::vector<int> table{1, 2}, pairs{1, 1};
  std::vector<double> gg = g;
  ix = {5, 0};
  nsweep = 100;
  info = 0;
  DJSVDP(&m, &n, gg.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(), work.data(),
         w2.data(), table.data(), pairs.data(), &info);
  EXPECT_EQ(info, 1);
  EXPECT_NEAR(gg[0], 0.6, 2e-16);
}

TEST(Drivers, RotationCountConversion) {
  EXPECT_EQ(osj::drv::rot_count(2.9), 2);
  EXPECT_EQ(osj::drv::rot_count(-0.5f), 0);
  EXPECT_EQ(osj::drv::rot_count(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(osj::drv::rot_count(std::numeric_limits<float>::infinity()),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(osj::drv::rot_count(static_cast<quad>(-1e30)), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(osj::drv::rot_count(static_cast<quad>(9007199254740993.0Q)), 9007199254740993LL);
}

// The report line's first part, hand-written: fields, widths, the clock
// arithmetic at 10^6 and 10^9 counts per second, asterisks when too wide.
TEST(Drivers, ReportHead) {
  struct Case {
    int info;
    std::int64_t rot;
    int gs;
    std::int64_t elapsed, rate;
    const char *text;
  } cases[] = {
      {3, 1234, 0, 1000250, 1000000, "          3,        1234,     0,       1.000250"},
      {-3, 0, 0, 5, 1000000, "         -3,           0,     0,       0.000005"},
      {17, 123456789012, -1074, 2500000999, 1000000000,
       "         17,123456789012, -1074,       2.500000"},
      {1, 1000000000000, 16383, 123456789012345, 1000000,
       "          1,************, 16383,********.012345"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(osj::report_head(c.info, c.rot, c.gs, c.elapsed, c.rate), c.text);
}

// The sweep limit: INFO = NSWEEPMAX + 1, no finalisation (G not normalised).
TEST(Drivers, SweepLimit) {
  const int m = 3, n = 2, jpos = 2;
  for (bool par : {false, true}) {
    std::vector<double> g{1, 1, 0, 1, 0, 1}, v(4), work(6), sv(2), w2(2);
    std::vector<int> ix{5, 0}, table{1, 2}, pairs{1, 1};
    int nsweep = 1, info = 0;
    if (par)
      DJSVDP(&m, &n, g.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(),
             work.data(), w2.data(), table.data(), pairs.data(), &info);
    else
      DJSVDF(&m, &n, g.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(),
             work.data(), w2.data(), &info);
    EXPECT_EQ(info, 2) << par;
    EXPECT_EQ(w2[1], 1.0) << par;
    EXPECT_GT(std::fabs(g[0]), 1.0) << par;  // still scaled, not a unit column
  }
}

TEST(Drivers, SweepLimitDoesNotWrap) {
  EXPECT_EQ(osj::drv::limit_info(5), 6);
  EXPECT_EQ(osj::drv::limit_info(0), 1);
  EXPECT_EQ(osj::drv::limit_info(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

// The finalisation written out plainly (fast mode: times 1/SV(k); accurate:
// divided by SV(k)).
template <class W>
void plain_finalise(int m, int n, bool divide, W *g, W *v, const osj::real_t<W> *sv,
                    const int *ix) {
  using R = osj::real_t<W>;
  std::vector<W> gt(g, g + m * n), vt(v, v + n * n);
  for (int k = 0; k < n; ++k) {
    const R s = sv[k], r = 1 / s;
    for (int i = 0; i < n; ++i) v[i + k * n] = vt[i + (ix[k] - 1) * n];
    for (int i = 0; i < m; ++i) {
      const W x = gt[i + (ix[k] - 1) * m];
      if constexpr (osj::is_complex_v<W>)
        g[i + k * m] = divide ? W{x.re / s, x.im / s} : W{x.re * r, x.im * r};
      else
        g[i + k * m] = divide ? x / s : x * r;
    }
  }
}

// The sequential driver's sweeps written out plainly: one xTRNSF or xTRUTI
// call per pair, in the row-cyclic order or the block order with its pivot
// searches, then the finalisation.  Returns INFO; GS in gs, the rotation
// count in rot.
template <class W>
int plain_jsvdf(int m, int n, int jpos, int opts, W *g, W *v, osj::real_t<W> *sv, int *ix,
                W *work, osj::real_t<W> *work2, int &gs, std::int64_t &rot) {
  using R = osj::real_t<W>;
  gs = 0;
  rot = 0;
  R gmax = 0;
  int st = -1;
  osj::scalg<W>(m, n, g, m, gmax, gs, st);
  if (st < 0) return -3;
  st = opts & 1;
  osj::inisx<W>(m, n, g, m, v, n, sv, ix, st);
  const R tol0 = std::sqrt(static_cast<R>(m)) * std::numeric_limits<R>::epsilon() / 2;
  for (int sweep = 1;; ++sweep) {
    st = (opts & 4) ? 2 : ((opts & 1) ? 0 : 1);
    osj::prcyc<W>(m, n, g, m, jpos, sv, ix, work, work2, st);
    if (st < 0) return -8;
    int changes = 0;
    bool bad = false;
    auto pair = [&](int p, int q) {
      if (bad) return;
      W tol = osj::pu::make<W>(tol0, static_cast<R>(sweep));
      int k = 2 * (opts & 1) + ((p <= jpos && jpos < q) ? 1 : 0);
      if (opts & 4)
        osj::truti<W>(m, n, g, m, v, n, sv, gmax, gs, p, q, tol, ix, work, work2, k);
      else
        osj::trnsf<W>(m, n, g, m, v, n, sv, gmax, gs, p, q, tol, ix, work, k);
      if (k < 0 || k > 7) bad = true;
      if (k >= 2) ++changes;
      if (k == 2 || k == 3 || k == 6 || k == 7) ++rot;
    };
    auto pivot = [&](int p, int e) {
      if (bad) return;
      R best = 0;
      int b = 0;
      for (int i = p; i <= e; ++i)
        if (sv[i - 1] > best) {
          best = sv[i - 1];
          b = i;
        }
      if (b > p) {
        std::swap(sv[p - 1], sv[b - 1]);
        std::swap(ix[p - 1], ix[b - 1]);
        ++changes;
      }
    };
    if (opts & 2) {
      for (int p = 1; p < n; ++p)
        for (int q = p + 1; q <= n; ++q) pair(p, q);
    } else {
      for (int p = 1; p < jpos; ++p) {
        if (p >= 2) pivot(p, jpos);
        for (int q = p + 1; q <= jpos; ++q) pair(p, q);
      }
      for (int p = 1; p <= jpos && jpos < n; ++p)
        for (int q = jpos + 1; q <= n; ++q) pair(p, q);
      for (int p = jpos + 1; p < n; ++p) {
        pivot(p, n);
        for (int q = p + 1; q <= n; ++q) pair(p, q);
      }
    }
    if (bad) return -5;
    if (changes > 0) continue;
    plain_finalise(m, n, (opts & 1) != 0, g, v, sv, ix);
    return sweep;
  }
}

// The step-parallel driver written out plainly: JSWEEP's table, one xTRNSP
// call per pair of a step, G rescaled after a step whose largest new
// magnitude is above GMAX, then the finalisation.  OPTS -1..-4 as the
// programs give them.
template <class W>
int plain_jsvdp(int m, int n, int jpos, int opts, W *g, W *v, osj::real_t<W> *sv, int *ix,
                W *work, osj::real_t<W> *work2, int &gs, std::int64_t &rot) {
  using R = osj::real_t<W>;
  const int opt = -opts - 1, code = (opt & 2) ? 4 : 2, np = n / 2;
  const int nsteps = code == 2 ? n - 1 : n;
  std::vector<int> table(2 * static_cast<std::size_t>(np) * nsteps);
  int a = 0, b = 0, st = 0;
  JSWEEP(&code, &n, &a, &b, table.data(), &st);
  gs = 0;
  rot = 0;
  R gmax = 0;
  st = -1;
  osj::scalg<W>(m, n, g, m, gmax, gs, st);
  if (st < 0) return -3;
  st = opt & 1;
  osj::inisx<W>(m, n, g, m, v, n, sv, ix, st);
  const R tol0 = std::sqrt(static_cast<R>(m)) * std::numeric_limits<R>::epsilon() / 2;
  for (int sweep = 1;; ++sweep) {
    st = (opt & 1) ? 0 : 1;
    osj::prcyc<W>(m, n, g, m, jpos, sv, ix, work, work2, st);
    if (st < 0) return -8;
    std::int64_t srot = 0;
    for (int k = 1; k <= nsteps; ++k) {
      R stepmax = 0;
      std::int64_t r = 0;
      bool bad = false;  // every pair of the step is taken before the failure ends it
      for (int i = 0; i < np; ++i) {
        const int p = table[2 * ((k - 1) * np + i)], q = table[2 * ((k - 1) * np + i) + 1];
        W tol = osj::pu::make<W>(tol0, static_cast<R>(k));
        R pm = 5;
        int s = 2 * (opt & 1) + ((p <= jpos && jpos < q) ? 1 : 0);
        osj::trnsp<W>(m, n, g, m, v, n, sv, pm, p, q, tol, ix, work, s);
        if (s < 0 || s > 3) bad = true;
        if (s >= 2 && s <= 3) ++r;
        stepmax = stepmax > pm ? stepmax : pm;
      }
      if (bad) return -5;  // the step's rotations are not counted
      srot += r;
      rot += r;
      if (stepmax > gmax) {
        gmax = stepmax;
        int e = -sweep - 1;
        osj::scalg<W>(m, n, g, m, gmax, gs, e);
        if (e < 0) return -12;
        if (e > 0)
          for (int j = 0; j < n; ++j) sv[j] = osj::scal2(sv[j], -e);
      }
    }
    if (srot > 0) continue;
    plain_finalise(m, n, (opt & 1) != 0, g, v, sv, ix);
    return sweep;
  }
}

// Matrices for the drivers: columns graded over DECADES (random entries),
// entries over many orders (KIND 1: G grows and is rescaled in mid-sweep),
// two columns of (nearly) equal norms (KIND 2: near-ties in the pivot
// search), a zero column (KIND 3: a pair fails), or (KIND 4) a product B*C
// of rank DECADES formed in binary128 and rounded once: numerically
// rank-deficient, so that the fast modes' stored norms drift and pairs take
// them afresh (pu::Retry).
template <class W>
std::vector<W> driver_matrix(int m, int n, std::uint64_t seed, int decades, int kind) {
  using R = osj::real_t<W>;
  constexpr int c = osj::is_complex_v<W> ? 2 : 1;
  Lcg gen(seed);
  std::vector<W> g0(static_cast<std::size_t>(m) * n);
  if (kind == 4) {
    const int r = decades;
    std::vector<quad> b(static_cast<std::size_t>(m) * r * c), cc(static_cast<std::size_t>(r) * n * c);
    for (quad &x : b) x = gen.uni();
    for (quad &x : cc) x = gen.uni();
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        quad re = 0, im = 0;
        for (int k = 0; k < r; ++k) {
          const quad *x = &b[c * (i + static_cast<std::size_t>(k) * m)];
          const quad *y = &cc[c * (k + static_cast<std::size_t>(j) * r)];
          re += x[0] * y[0] - (c == 2 ? x[1] * y[1] : 0);
          if (c == 2) im += x[0] * y[1] + x[1] * y[0];
        }
        R *e = reinterpret_cast<R *>(&g0[i + static_cast<std::size_t>(j) * m]);
        e[0] = static_cast<R>(re);
        if (c == 2) e[1] = static_cast<R>(im);
      }
    return g0;
  }
  for (int j = 0; j < n; ++j) {
    const R d = std::pow(R(10), -static_cast<R>(decades) * j / (n - 1));
    for (int i = 0; i < m; ++i) {
      R *e = reinterpret_cast<R *>(&g0[i + j * m]);
      for (int k = 0; k < c; ++k) {
        e[k] = static_cast<R>(gen.uni()) * d;
        if (kind == 1) e[k] *= std::pow(R(2), static_cast<int>(gen.uni() * 12));
      }
    }
  }
  for (int i = 0; i < m; ++i) {
    // The first column with the entries of each pair exchanged: the same
    // norm up to the rounding of the recursive norm's hypotenuses, not
    // parallel to it.
    if (kind == 2) g0[i + (n / 2) * m] = g0[(i ^ 1) < m ? i ^ 1 : i];
    if (kind == 3) g0[i + (n / 3) * m] = W{};
  }
  return g0;
}

// Every option of the drivers gives, bit for bit, the results of the plain
// pair-by-pair sweeps (the drivers form dot products ahead, take pivot rows
// and the steps' pairs together, choose pivots early and undo what they
// should not have done).
template <class W>
void driver_matches_plain(int m, int n, std::uint64_t seed, int decades, int kind,
                          std::initializer_list<int> options) {
  using R = osj::real_t<W>;
  const std::vector<W> g0 = driver_matrix<W>(m, n, seed, decades, kind);
  for (int jpos : {n, n / 3 + 1, 0, 1})
    for (int opts : options) {
      SCOPED_TRACE(::testing::Message() << m << "x" << n << " kind " << kind << " JPOS " << jpos
                                        << " OPTS " << opts);
      std::vector<W> g = g0, v(n * n), work(m * n), g2 = g0, v2(n * n), work2w(m * n);
      std::vector<R> sv(n), w2(n), sv2(n), w22(n);
      std::vector<int> ix(n), ix2(n);
      ix[0] = 5;
      int nsweep = 1000, info, gs = 0, info2;
      std::int64_t rot = 0;
      if (opts >= 0) {
        info = opts;
        osj::jsvdf<W>(m, n, g.data(), m, v.data(), n, jpos, sv.data(), nsweep, ix.data(),
                      work.data(), w2.data(), info);
        info2 = plain_jsvdf<W>(m, n, jpos, opts, g2.data(), v2.data(), sv2.data(), ix2.data(),
                               work2w.data(), w22.data(), gs, rot);
      } else {
        const int code = opts >= -2 ? 2 : 4, np = n / 2, nsteps = code == 2 ? n - 1 : n;
        std::vector<int> table(2 * static_cast<std::size_t>(np) * nsteps), pairs(2 * np);
        pairs[0] = nsteps;
        pairs[1] = np;
        int a = 0, b = 0, st = 0;
        JSWEEP(&code, &n, &a, &b, table.data(), &st);
        info = -opts - 1;
        osj::jsvdp<W>(m, n, g.data(), m, v.data(), n, jpos, sv.data(), nsweep, ix.data(),
                      work.data(), w2.data(), table.data(), pairs.data(), info);
        info2 = plain_jsvdp<W>(m, n, jpos, opts, g2.data(), v2.data(), sv2.data(), ix2.data(),
                               work2w.data(), w22.data(), gs, rot);
      }
      if (kind == 3)
        EXPECT_EQ(info2, -5);
      else
        ASSERT_GT(info2, 1);
      EXPECT_EQ(info, info2);
      EXPECT_EQ(nsweep, gs);
      EXPECT_EQ(w2[n - 1], static_cast<R>(rot));
      EXPECT_EQ(ix, ix2);
      EXPECT_EQ(std::memcmp(sv.data(), sv2.data(), n * sizeof(R)), 0);
      EXPECT_EQ(std::memcmp(g.data(), g2.data(), m * n * sizeof(W)), 0);
      EXPECT_EQ(std::memcmp(v.data(), v2.data(), n * n * sizeof(W)), 0);
    }
}

TEST(Drivers, SweepsMatchPlainPairByPair) {
  // Columns of like norms (many pivot exchanges) and graded columns.
  const auto all = {0, 1, 2, 3, 4, 5, 6, 7};
  driver_matches_plain<double>(23, 13, 5, 0, 0, all);
  driver_matches_plain<double>(23, 13, 5, 6, 0, all);
  driver_matches_plain<osj::cplx<double>>(17, 11, 6, 0, 0, all);
  driver_matches_plain<float>(17, 12, 7, 3, 0, {0, 1, 2, 4, 7, -1, -2, -3, -4});
  driver_matches_plain<osj::cplx<float>>(17, 12, 8, 3, 0, {0, 3, 5, 6, -1, -4});
}

// Several bands of pivot rows and many pairs a step, every option:
// rescales in mid-sweep, near-ties in the pivot search, a failing pair,
// pairs retried with fresh norms.
template <class W> class BandSweeps : public ::testing::Test {};
using HwTypes = ::testing::Types<float, double, osj::cplx<float>, osj::cplx<double>>;
TYPED_TEST_SUITE(BandSweeps, HwTypes);

TYPED_TEST(BandSweeps, MatchPlainPairByPair) {
  for (int kind = 1; kind <= 3; ++kind)
    driver_matches_plain<TypeParam>(75, 64, 9 + kind, 2, kind,
                                    {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4});
  driver_matches_plain<TypeParam>(101, 96, 14, 0, 1, {0, 4, -3});
  // A numerically rank-deficient product of rank 12, drawn so that in
  // bands (OPTS 0, 2, 4 to 7) and in steps (-3) pairs take their norms
  // afresh.
  using T = TypeParam;
  const std::uint64_t seed = std::is_same_v<T, double> ? 37 : std::is_same_v<T, osj::cplx<double>> ? 31 : 20;
  driver_matches_plain<T>(75, 64, seed, 12, 4, {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4});
}

// Step transformation: statuses, the maximum it reports, and its lines.
TEST(Trnsp, StatusesAndDiagnostics) {
  const int m = 3, n = 2;
  const std::vector<int> ix{1, 2};
  std::vector<double> work(6);
  {  // negligible pair (orthogonal, TOL > 0): status 0, GMAX 0, TOL 0
    std::vector<double> g{3, 0, 4, 0, 2, 0}, v{1, 0, 0, 1}, sv{5, 2};
    double gmax = 5, tol = 1e-16;
    int p = 1, q = 2, info = 0;
    DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
           work.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(gmax, 0.0);
    EXPECT_EQ(tol, 0.0);
    EXPECT_EQ(work[0 + 1 * 3], 1.0);
    EXPECT_EQ(work[1 + 0 * 3], 0.0);
    tol = 0;  // the same pair with TOL = 0: the identity, status 1
    gmax = 5;
    info = 2;
    DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
           work.data(), &info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(gmax, 0.0);
  }
  {  // a transformed pair reports the largest new magnitude of its columns
    std::vector<double> g{1, 1, 0, 1, 0, 0}, v{1, 0, 0, 1}, sv{std::sqrt(2.0), 1};
    double gmax = 5, tol = 1e-16;
    int p = 1, q = 2, info = 2;
    DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
           work.data(), &info);
    EXPECT_EQ(info, 2);
    double mx = 0;
    for (double x : g) mx = std::max(mx, std::fabs(x));
    EXPECT_EQ(gmax, mx);
    EXPECT_NE(tol, 0.0);
  }
  struct Case {
    double unit;
    bool line;
  } units[] = {{5, false}, {5.9, false}, {-0.5, true}, {0, true}};
  for (const Case &c : units) {
    std::vector<double> g{3, 0, 4, 0, 2, 0}, v{1, 0, 0, 1}, sv{0, 2};
    double gmax = c.unit, tol = 1e-16;
    int p = 1, q = 2, info = 0;
    const std::string err = qt::capture_fd(2, [&] {
      DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
             work.data(), &info);
    });
    EXPECT_EQ(info, -3);
    EXPECT_EQ(gmax, c.unit);
    EXPECT_EQ(err, c.line ? "SDP:          1,          2,         -5\n" : "") << c.unit;
  }
  {  // an argument error writes nothing
    std::vector<double> g(6), v(4), sv{1, 1};
    double gmax = 0, tol = 0;
    int p = 0, q = 2, info = 0;
    const std::string err = qt::capture_fd(2, [&] {
      DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
             work.data(), &info);
    });
    EXPECT_EQ(info, -9);
    EXPECT_EQ(err, "");
  }
  {  // complex: the step number from the imaginary part of TOL leads the fields
    std::vector<osj::cplx<double>> g(6, {1, 0}), v(4), w(6);
    std::vector<double> sv{1, 0};
    double gmax = 0;
    osj::cplx<double> tol{1e-16, 7.9};
    int p = 1, q = 2, info = 1;
    const std::string err = qt::capture_fd(2, [&] {
      ZTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
             w.data(), &info);
    });
    EXPECT_EQ(info, -3);
    EXPECT_EQ(err, "SDP:          7,          1,          2,         -4\n");
  }
}

}  // namespace
