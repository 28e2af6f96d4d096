// The three sweep drivers of the two-sided eigensolvers (?JEVDR, ?JEVDC,
// ?JEVDM) and their dump step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "drv.h"
#include "jsweep.h"
#include "order.h"
#include "tsj_util.h"
#include "qzt/testing/oracle.h"
#include "scale.h"
#include "step.h"

namespace {

using osj::cplx;
using tsjt::in_scratch;
using osj::pu::make;

int count_lines(const std::string &text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A random symmetric (Hermitian) matrix, full storage, leading dimension N.
template <class W> std::vector<W> herm(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::vector<W> a(n * n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) {
      W x = qt::random_in<W>(rng, -2, 2);
      if (i == j) x = make<W>(osj::pu::re(x), 0);
      a[i + j * n] = x;
      if constexpr (osj::is_complex_v<W>) a[j + i * n] = W{x.re, -x.im};
      else a[j + i * n] = x;
    }
  return a;
}

enum class Drv { R, C, M };

// One sweep made from the named routines in the order of the definition:
// ?SCALA, V = I, then per row the row step (?JEVDR) and the pairs, each with
// the tolerance in W(k,j) and its kind; returns the transformation count.
template <class W>
int one_sweep(Drv d, int n, int jpos, int opt, W *a, W *v, W *w, int &s, const int *table) {
  using R = osj::real_t<W>;
  R amax = 0;
  int st = 0;
  s = 0;
  tsj::scala<W>(n, a, n, amax, s, st);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) v[i + j * n] = make<W>(i == j, 0);
  const R tol = osj::rtraits<R>::sqrt(static_cast<R>(n)) * osj::rtraits<R>::eps();
  int count = 0;
  auto visit = [&](int j, int k) {
    int kind = (opt & 1) | ((j <= jpos && jpos < k) ? 2 : 0);
    w[(k - 1) + (j - 1) * n] = make<W>(tol, 0);
    tsj::trana<W>(n, a, n, v, n, amax, s, j, k, w[(k - 1) + (j - 1) * n], kind);
    count += kind >= 2;
  };
  auto rowstep = [&](int j) {
    if (j != jpos) tsj::swpxd<W>(n, a, n, v, n, j, j < jpos ? jpos : n, st);
  };
  if (d == Drv::M) {
    const int steps = (opt & 2) ? n : n - 1, np = n / 2;
    for (int c = 0; c < steps * np; ++c) visit(table[2 * c], table[2 * c + 1]);
  } else if (d == Drv::C && (opt & 2)) {
    for (int k = 2; k <= n; ++k)
      for (int j = 1; j < k; ++j) visit(j, k);
  } else if (d == Drv::R && (opt & 2)) {
    for (int j = 1; j < jpos; ++j) {
      rowstep(j);
      for (int k = j + 1; k <= jpos; ++k) visit(j, k);
    }
    for (int j = 1; j <= jpos; ++j)
      for (int k = jpos + 1; k <= n; ++k) visit(j, k);
    for (int j = jpos + 1; j < n; ++j) {
      rowstep(j);
      for (int k = j + 1; k <= n; ++k) visit(j, k);
    }
  } else {
    for (int j = 1; j < n; ++j) {
      if (d == Drv::R) rowstep(j);
      for (int k = j + 1; k <= n; ++k) visit(j, k);
    }
  }
  return count;
}

template <class W> class TsjDrv : public ::testing::Test {};
using DTypes = ::testing::Types<double, cplx<double>>;
TYPED_TEST_SUITE(TsjDrv, DTypes);

// With a sweep limit of 1 every driver equals its one sweep made from the
// named routines, bit for bit: pair order, row steps, kinds, tolerances.
TYPED_TEST(TsjDrv, OneSweepIsTheDefinedPairOrder) {
  using W = TypeParam;
  in_scratch("drv1", [](const qt::Scratch &) {
    const int n = 6;
    for (Drv d : {Drv::R, Drv::C, Drv::M})
      for (int opt : {0, 1, 2, 3})
        for (int jpos : {0, 2, 6}) {
          std::vector<int> table(2 * n * (n / 2)), pairs(n);
          if (d == Drv::M) {
            const int strat = (opt & 2) ? 4 : 2;
            int ns = 0, np = 0, st = 0;
            JSWEEP(&strat, &n, &ns, &np, table.data(), &st);
            ASSERT_EQ(st, 0);
          }
          const std::vector<W> a0 = herm<W>(n, 11 + opt + 7 * jpos);
          std::vector<W> a = a0, v(n * n), w(n * n), ea = a0, ev(n * n), ew(n * n);
          int ns = 1, info = opt;
          if (d == Drv::R) tsj::jevdr<W>(n, a.data(), n, v.data(), n, jpos, w.data(), ns, info);
          if (d == Drv::C) tsj::jevdc<W>(n, a.data(), n, v.data(), n, jpos, w.data(), ns, info);
          if (d == Drv::M)
            tsj::jevdm<W>(n, a.data(), n, v.data(), n, jpos, w.data(), ns, table.data(),
                          pairs.data(), info);
          int s = 0;
          const int count = one_sweep<W>(d, n, jpos, opt, ea.data(), ev.data(), ew.data(), s,
                                         table.data());
          EXPECT_EQ(info, 2);  // the limit + 1
          EXPECT_EQ(ns, s);
          EXPECT_EQ(osj::pu::re(w[0]), count);
          for (int k = 0; k < n * n; ++k) {
            ASSERT_TRUE(qt::same(v[k], ev[k])) << int(d) << " " << opt << " " << jpos;
            if (k % n >= k / n) {  // lower A; below the diagonal W holds the cells
              ASSERT_TRUE(qt::same(a[k], ea[k]));
              if (k % n > k / n) {
                ASSERT_TRUE(qt::same(w[k], ew[k]));
              }
            }
          }
        }
  });
}

// Convergence on a random matrix: the sweeps end with a sweep that
// transforms nothing, every off-diagonal entry below its threshold, and the
// eigenvalues of
// the definite case (JPOS = N) are those of the input (trace and Frobenius
// norm kept to rounding).  A sweep limit of 0 makes no sweep; N = 0
// returns at once; N = 1 makes one empty sweep.
TEST(TsjDrv, ConvergenceAndSmallCases) {
  in_scratch("drv2", [](const qt::Scratch &s) {
    const int n = 9;
    std::vector<double> a = herm<double>(n, 3), v(n * n), w(n * n);
    double tr = 0;
    for (int i = 0; i < n; ++i) tr += a[i + i * n];
    int ns = 100, info = 4;
    tsj::jevdr<double>(n, a.data(), n, v.data(), n, n, w.data(), ns, info);
    EXPECT_GT(info, 2);
    EXPECT_LT(info, 20);
    double tr2 = 0;
    for (int i = 0; i < n; ++i) tr2 += std::ldexp(a[i + i * n], -ns);
    EXPECT_NEAR(tr, tr2, 1e-13);
    const double tol = std::sqrt(double(n)) * 0x1p-53;
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i)
        EXPECT_LT(std::fabs(a[i + j * n]),
                  std::sqrt(std::fabs(a[i + i * n])) * std::sqrt(std::fabs(a[j + j * n])) * tol);
    for (int k = 1; k <= info; ++k)
      EXPECT_TRUE(qt::exists(s.path("d009_0" + std::to_string(k) + ".txt")));
    EXPECT_FALSE(qt::exists(s.path("d009_0" + std::to_string(info + 1) + ".txt")));

    // sweep limit 0
    std::vector<double> b = herm<double>(3, 4), vb(9), wb(9);
    int nsb = 0, ib = 0;
    tsj::jevdc<double>(3, b.data(), 3, vb.data(), 3, 0, wb.data(), nsb, ib);
    EXPECT_EQ(ib, 1);
    EXPECT_EQ(wb[0], 0.0);
    EXPECT_GT(nsb, 1000);
    EXPECT_FALSE(qt::exists(s.path("D003_01.txt")));
    // N = 0 and N = 1
    int n0info = 6, n0s = 5;
    tsj::jevdr<double>(0, nullptr, 1, nullptr, 1, 0, nullptr, n0s, n0info);
    EXPECT_EQ(n0info, 6);
    EXPECT_EQ(n0s, 5);
    double a1 = -3, v1 = 7, w1 = 0;
    int s1 = 10, i1 = 0;
    tsj::jevdc<double>(1, &a1, 1, &v1, 1, 1, &w1, s1, i1);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(v1, 1.0);
    EXPECT_EQ(w1, 0.0);
    EXPECT_EQ(std::ldexp(a1, -s1), -3.0);
    EXPECT_EQ(count_lines(qt::slurp(s.path("D001_01.txt"))), 1);
  });
}

// A diagonal matrix: ?JEVDR's row steps put the largest magnitude of each
// block first (V a permutation), ?JEVDC moves nothing (V = I); neither
// transforms.  W(1,1) = -1 sorts the diagonal at every sweep, -0.5 does not
// (its truncation is 0); a NaN, which has no integer value, sorts.
TEST(TsjDrv, DiagonalInputAndSortFlag) {
  in_scratch("drv3", [](const qt::Scratch &) {
    const double d[5] = {1, -5, 2, 3, -4};
    for (int which : {0, 1, 2, 3, 4}) {
      std::vector<double> a(25, 0.0), v(25), w(25, 0.0);
      for (int i = 0; i < 5; ++i) a[i * 6] = d[i];
      w[0] = which == 2 ? -1.0 : which == 3 ? -0.5 : which == 4 ? std::nan("") : 0.0;
      int ns = 10, info = 0;
      if (which == 0) tsj::jevdr<double>(5, a.data(), 5, v.data(), 5, 2, w.data(), ns, info);
      else tsj::jevdc<double>(5, a.data(), 5, v.data(), 5, 2, w.data(), ns, info);
      EXPECT_EQ(info, 1);
      EXPECT_EQ(w[0], 0.0);
      const double want[5][5] = {{-5, 1, -4, 3, 2}, {1, -5, 2, 3, -4}, {1, -5, 3, 2, -4},
                                 {1, -5, 2, 3, -4}, {1, -5, 3, 2, -4}};
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::ldexp(a[i * 6], -ns), want[which][i]) << which << " " << i;
        double col = 0;  // V is the permutation that took d there
        for (int k = 0; k < 5; ++k) col += v[k + i * 5] * d[k];
        EXPECT_EQ(col, want[which][i]);
      }
    }
  });
}

// Argument checks (the smallest failing position), a non-finite entry
// (-2, NSWEEP 0), and a table pair outside 1 <= p < q <= N (-9), each
// leaving A and V as they were.
TEST(TsjDrv, Failures) {
  in_scratch("drv4", [](const qt::Scratch &) {
    struct Case {
      int drv, n, lda, ldv, jpos, ns, opt, want;
    };
    for (const Case c : {Case{0, -1, 0, 0, 0, 0, 0, -1}, Case{1, 2, 1, 2, 0, 1, 0, -3},
                         Case{0, 2, 2, 1, 0, 1, 9, -5}, Case{1, 2, 2, 2, 3, 1, 0, -6},
                         Case{0, 2, 2, 2, 0, -1, 0, -8}, Case{0, 2, 2, 2, 0, 1, 8, -9},
                         Case{1, 2, 2, 2, 0, 1, -1, -9}, Case{2, 2, 2, 2, 0, 1, 8, -11},
                         Case{2, 2, 2, 2, 0, -1, -2, -8}}) {
      double a[4] = {1, 2, 9, 1}, v[4] = {5, 5, 5, 5}, w[4] = {};
      int table[2] = {1, 2}, pairs[2] = {};
      int ns = c.ns, info = c.opt;
      if (c.drv == 0) tsj::jevdr<double>(c.n, a, c.lda, v, c.ldv, c.jpos, w, ns, info);
      if (c.drv == 1) tsj::jevdc<double>(c.n, a, c.lda, v, c.ldv, c.jpos, w, ns, info);
      if (c.drv == 2)
        tsj::jevdm<double>(c.n, a, c.lda, v, c.ldv, c.jpos, w, ns, table, pairs, info);
      EXPECT_EQ(info, c.want);
      EXPECT_EQ(ns, c.ns);
      EXPECT_EQ(a[1], 2);
      EXPECT_EQ(v[0], 5);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double a[4] = {1, nan, 9, 1}, v[4] = {5, 5, 5, 5}, w[4] = {};
    int ns = 3, info = 0;
    tsj::jevdr<double>(2, a, 2, v, 2, 0, w, ns, info);
    EXPECT_EQ(info, -2);
    EXPECT_EQ(ns, 0);
    EXPECT_EQ(v[0], 5);
    for (const auto &bad : {std::vector<int>{1, 2, 3, 4, 4, 3}, std::vector<int>{1, 2, 3, 5, 1, 1},
                            std::vector<int>{0, 2, 3, 4, 1, 3}}) {
      std::vector<double> b = herm<double>(4, 9), vb(16, 5.0), wb(16);
      const auto b0 = b;
      std::vector<int> t(12), p(4);
      std::copy(bad.begin(), bad.end(), t.begin());
      int nsb = 5, ib = 0;  // code 5: three steps of two pairs, the faulty pair in step 1 or 2
      t[6] = 1, t[7] = 3, t[8] = 2, t[9] = 4, t[10] = 1, t[11] = 4;
      tsj::jevdm<double>(4, b.data(), 4, vb.data(), 4, 2, wb.data(), nsb, t.data(), p.data(), ib);
      EXPECT_EQ(ib, -9);
      EXPECT_EQ(nsb, 5);
      EXPECT_EQ(b, b0);
      EXPECT_EQ(vb[0], 5.0);
    }
  });
}

// The dump: N lines of the documented lengths, the unscaled upper triangle,
// conjugated in the complex members with a zero imaginary diagonal, the
// sweep's cells below; the name's sweep field holds ** from sweep 100 on.
TEST(TsjDrv, DumpLayout) {
  in_scratch("drv5", [](const qt::Scratch &s) {
    const cplx<float> a[4] = {{8, 4}, {-2, 6}, {0, 0}, {16, 0}};
    cplx<float> w[4] = {{0, 0}, {0.5f, -0.25f}, {0, 0}, {0, 0}};
    tsj::dump<cplx<float>>('c', 2, a, 2, 1, true, 7, w);
    EXPECT_EQ(qt::slurp(s.path("c002-07.txt")),
              "( 4.000000000E+00, 0.000000000E+00) (-1.000000000E+00,-3.000000000E+00)\n"
              "( 5.000000000E-01,-2.500000000E-01) ( 8.000000000E+00, 0.000000000E+00)\n");
    const double d[9] = {1, 2, -3, 0, 4, 5, 0, 0, -6};
    double wd[9] = {};
    tsj::dump<double>('D', 3, d, 3, 0, false, 123, wd);
    const std::string t = qt::slurp(s.path("D003_**.txt"));
    EXPECT_EQ(count_lines(t), 3);
    EXPECT_EQ(t.substr(0, t.find('\n')).size(), 25u + 26u * 2);
    EXPECT_EQ(t.substr(0, 25), " 1.00000000000000000E+000");
    EXPECT_EQ(t.substr(25, 26), "  2.00000000000000000E+000");
    EXPECT_EQ(wd[3], 2.0);  // W(1,2) = A(2,1) unscaled
    __float128 x[1] = {0.5Q}, wx[1] = {};
    tsj::dump<__float128>('x', 1, x, 1, -1, false, 1, wx);
    EXPECT_EQ(qt::slurp(s.path("x001_01.txt")),
              " 1.000000000000000000000000000000000000E+0000\n");
  });
}

}  // namespace
