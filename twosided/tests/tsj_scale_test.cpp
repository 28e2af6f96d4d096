// Scaling, sweep trace and convergence trace of the two-sided eigensolvers
// (?SCALA, ?TRACE, ?NRMOA, ?TRCOA), and the diagonal ordering (?DSORT,
// ?SWPXD, ?SWPC, ?SWPR).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "order.h"
#include "tsj_util.h"
#include "qzt/testing/oracle.h"
#include "scale.h"

namespace {

using osj::cplx;
using tsjt::in_scratch;

// ?SCALA on an N x N lower triangle filled with v (largest magnitude |v| at
// A(N,1)).
struct ScalaCase {
  int n, mode;
  double amax_in, v;
  int info, ds;
  double amax_out;
};

TEST(TsjScala, BinaryDoubleCases) {
  const double p1017 = std::ldexp(1.0, 1017);
  const ScalaCase cases[] = {
      {10, 0, 0, 1.0, 1016, 1016, std::ldexp(1.0, 1016)},          // scaled up
      {10, 1, 1.5 * p1017, 0, 1, -1, 1.5 * std::ldexp(1.0, 1016)},  // down by one
      {10, 1, 1.0, 1.0, 0, 0, 1.0},                                 // never up in mode 1
      {10, 1, p1017, 1.0, 0, 0, p1017},                             // AMAX = B: nothing
      {10, 0, 0, 0.0, 1017, 1017, 0.0},                             // a zero matrix
      {1, 0, 0, 1.0, 1022, 1022, std::ldexp(1.0, 1022)},            // N = 1: B = HUGE
      {1, 0, 0, std::ldexp(1.0, 1023), 0, 0, std::ldexp(1.0, 1023)},
  };
  for (const auto &c : cases) {
    std::vector<double> a(c.n * c.n, 0.0);
    for (int j = 0; j < c.n; ++j)
      for (int i = j; i < c.n; ++i) a[i + j * c.n] = c.v * 0.5;
    a[c.n - 1] = c.v;
    double amax = c.amax_in;
    int s = 7, info = c.mode;
    tsj::scala<double>(c.n, a.data(), c.n, amax, s, info);
    EXPECT_EQ(info, c.info) << c.n << " " << c.mode;
    EXPECT_EQ(s, 7 + c.ds);
    EXPECT_EQ(amax, c.amax_out);
    EXPECT_EQ(a[c.n - 1], std::ldexp(c.v, c.ds));
  }
}

// log2 of the bound B: the largest power of two not above HUGE/(9N).
TEST(TsjScala, BoundExponents) {
  const int ns[] = {2, 10, 100, 999};
  const int e32[] = {123, 121, 118, 114}, e64[] = {1019, 1017, 1014, 1010},
            e128[] = {16379, 16377, 16374, 16370};
  for (int k = 0; k < 4; ++k) {
    // A zero matrix in mode 0 is scaled by e(B) - 1 = log2 B.
    const std::size_t nn = static_cast<std::size_t>(ns[k]) * ns[k];
    std::vector<float> af(nn);
    std::vector<double> ad(nn);
    std::vector<__float128> aq(nn);
    float mf = 0;
    double md = 0;
    __float128 mq = 0;
    int sf = 0, sd = 0, sq = 0, i1 = 0, i2 = 0, i3 = 0;
    tsj::scala<float>(ns[k], af.data(), ns[k], mf, sf, i1);
    tsj::scala<double>(ns[k], ad.data(), ns[k], md, sd, i2);
    tsj::scala<__float128>(ns[k], aq.data(), ns[k], mq, sq, i3);
    EXPECT_EQ(sf, e32[k]);
    EXPECT_EQ(sd, e64[k]);
    EXPECT_EQ(sq, e128[k]);
  }
}

// Checks, a non-finite entry anywhere in the lower triangle (not in the
// upper one), and a negative INFO on entry.
TEST(TsjScala, FailuresLeaveEverything) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int n, lda, mode, at, want;
  };
  for (const Case c : {Case{3, 3, 0, 4, -3}, Case{3, 3, 0, 8, -3}, Case{3, 3, 0, 3, 1018},
                       Case{-1, 0, 0, -1, -1}, Case{3, 2, 0, -1, -3}, Case{3, 3, -5, 4, -5},
                       Case{0, 0, 0, -1, 0}}) {
    std::vector<double> a(9, 1.0);
    if (c.at >= 0) a[c.at] = c.at == 3 ? nan : std::numeric_limits<double>::infinity();
    const auto a0 = a;
    double amax = 9;
    int s = 2, info = c.mode;
    tsj::scala<double>(c.n, a.data(), c.lda, amax, s, info);
    EXPECT_EQ(info, c.want) << c.at;
    if (c.want < 0 || c.n == 0) {
      EXPECT_EQ(s, 2);
      for (int k = 0; k < 9; ++k) EXPECT_TRUE(qt::same(a[k], a0[k]));
    }
  }
}

// off(A): 0 for N = 1 and for a diagonal matrix; the 2 x 2 matrix with
// A(2,1) = 3 gives 3 times sqrt(2) rounded once, unscaled by 2^-S.
TEST(TsjNrmoa, ClosedForms) {
  const double a1[1] = {5};
  EXPECT_EQ(tsj::nrmoa<double>(1, a1, 1, 0), 0);
  const double d[4] = {1, 0, 0, 2};
  EXPECT_EQ(tsj::nrmoa<double>(2, d, 2, 0), 0);
  const double a[4] = {1, 3 * 8, 0, 2};
  const __float128 want = 3 * cr_sqrtq(2);
  EXPECT_TRUE(qt::same(tsj::nrmoa<double>(2, a, 2, 3), want));
  const float f[4] = {1, 3, 0, 2};
  EXPECT_EQ(tsj::nrmoa<float>(2, f, 2, 0), 3 * std::sqrt(2.0));
  const cplx<double> z[4] = {{1, 0}, {3, 4}, {0, 0}, {2, 0}};
  EXPECT_TRUE(qt::same(tsj::nrmoa<cplx<double>>(2, z, 2, 0), 5 * cr_sqrtq(2)));
}

// The sweep line and the diagonal lines, widths and forms.
TEST(TsjTrace, Lines) {
  const cplx<float> a[4] = {{1.5f, 9}, {0, 0}, {0, 0}, {-0.25f, 0}};
  const std::string err = qt::capture_fd(2, [&] {
    tsj::trace<cplx<float>>(2, a, 2, 6.0f, 1, 3, 4);
    tsj::trace<cplx<float>>(2, a, 2, 6.0f, 1, 4, -5);
    tsj::trace<double>(1000, nullptr, 1000, 0.5, -2, 0, 2147483647);
  });
  EXPECT_EQ(err,
            "         3,          4,     1, 6.000000000E+00\n"
            "  1, 7.500000000E-01\n"
            "  2,-1.250000000E-01\n"
            "         4,          5,     1, 6.000000000E+00\n"
            "         0, 2147483647,    -2, 5.00000000000000000E-001\n");
}

// The convergence trace: N = 4 (M = 6, N/2 = 2) writes the lines of the
// counter 0, 1, 2, 4, 6, 7, 8, 10, 12, ..., then the closing one; N = 1 and
// N = 1000 write nothing; a failed open writes and closes nothing later.
TEST(TsjTrcoa, LineRuleAndFile) {
  in_scratch("trcoa", [](const qt::Scratch &s) {
    double a[16] = {};
    a[1] = 1;  // off(A) = sqrt(2)
    int transf = 'd', unit = 0;
    tsj::trcoa<double>(4, a, 4, 0, 0, transf, unit);
    EXPECT_EQ(transf, 1);
    for (int k = 1; k <= 13; ++k) tsj::trcoa<double>(4, a, 4, 0, 1 + (k - 1) / 6, transf, unit);
    tsj::trcoa<double>(4, a, 4, 0, -1, transf, unit);
    const std::string f = qt::slurp(s.path("d004.csv"));
    const std::string v = ", 1.41421356237309505E+000\n";
    std::string want = "\"TRANSF\", \"SWEEP\", \"off(A)\"\n";
    for (int t : {0, 1, 2, 4, 6, 7, 8, 10, 12, 13})
      want += rt::fmt_I(t, 11) + "," + rt::fmt_I(t == 0 ? 0 : t == 13 ? 3 : 1 + (t - 1) / 6, 3) + v;
    // the last counted visit (13) is also the closing line, counter 14: r = 2.
    want += rt::fmt_I(14, 11) + "," + rt::fmt_I(-1, 3) + v;
    EXPECT_EQ(f, want);

    for (int n : {1, 1000}) {
      int t2 = 'X', u2 = 0;
      std::vector<double> big(static_cast<std::size_t>(n) * n);
      tsj::trcoa<double>(n, big.data(), n, 0, 0, t2, u2);
      EXPECT_EQ(t2, 'X');
      EXPECT_FALSE(qt::exists(s.path(std::string("X") + (n == 1 ? "001" : "1000") + ".csv")));
    }
    ASSERT_EQ(::mkdir(s.path("D004.csv").c_str(), 0700), 0);  // the open fails
    int t3 = 'D', u3 = 0;
    tsj::trcoa<double>(4, a, 4, 0, 0, t3, u3);
    EXPECT_NE(t3, 0);
    for (int k = 0; k < 8; ++k) tsj::trcoa<double>(4, a, 4, 0, 1, t3, u3);
    tsj::trcoa<double>(4, a, 4, 0, -1, t3, u3);
  });
}

// ---------------------------------------------------------------- ordering

template <class W> W val(double re, double im = 0) { return osj::pu::make<W>(re, im); }

// The examples of the definition: diagonals and interchange counts.
TEST(TsjOrder, SortAndPivotExamples) {
  struct Case {
    std::vector<double> d;
    int jpos, info;
    std::vector<double> want;
  };
  for (const Case &c : {Case{{1, 2, 3, 4}, 2, 2, {2, 1, 4, 3}}, Case{{1, 2, 3}, 0, 3, {3, 2, 1}},
                        Case{{4, 3, 2, 1}, 2, 0, {4, 3, 2, 1}}, Case{{5, 5, 5}, 3, 0, {5, 5, 5}},
                        Case{{1, 9, 2}, 1, 0, {1, 9, 2}}}) {
    const int n = static_cast<int>(c.d.size());
    std::vector<double> a(n * n, 0.0), v(n * n, 0.0);
    for (int i = 0; i < n; ++i) {
      a[i + i * n] = c.d[i];
      v[i + i * n] = i + 1;  // V's columns tell where each went
    }
    int info = -99;
    tsj::dsort<double>(n, a.data(), n, v.data(), n, c.jpos, info);
    EXPECT_EQ(info, c.info);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(a[i + i * n], c.want[i]);
      double col = 0;
      for (int k = 0; k < n; ++k) col += v[k + i * n];
      EXPECT_EQ(c.d[static_cast<int>(col) - 1], c.want[i]);
    }
  }
  // ?SWPXD over (0.5, -7, 7): position 2 (the first of the largest).
  double a[9] = {0.5, 0, 0, 0, -7, 0, 0, 0, 7}, v[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
  int info = 0;
  tsj::swpxd<double>(3, a, 3, v, 3, 1, 3, info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(a[0], -7);
  EXPECT_EQ(a[4], 0.5);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[3], 1);
  double z[4] = {0, 0, 0, 0}, vz[4] = {1, 0, 0, 1};
  tsj::swpxd<double>(2, z, 2, vz, 2, 1, 2, info);
  EXPECT_EQ(info, 1);
  tsj::swpxd<double>(2, z, 2, vz, 2, 2, 2, info);
  EXPECT_EQ(info, 2);
}

// The symmetric interchange of P < Q on a complex lower triangle equals the
// lower triangle of the full Hermitian matrix with rows and columns P, Q
// interchanged; done twice it restores A (real diagonal; the conjugation
// may leave -0 imaginary parts there).
TEST(TsjOrder, InterchangeIsThePermutedMatrix) {
  const int n = 6;
  for (const auto &pq : {std::pair{1, 2}, std::pair{2, 5}, std::pair{1, 6}, std::pair{5, 6}}) {
    std::vector<cplx<double>> a(n * n, {std::numeric_limits<double>::quiet_NaN(), 0});
    auto full = [](int i, int j) {  // the Hermitian matrix, 1-based
      if (i == j) return cplx<double>{10.0 * i, 0};
      if (i > j) return cplx<double>{double(i), double(j)};
      return cplx<double>{double(j), -double(i)};
    };
    for (int j = 1; j <= n; ++j)
      for (int i = j; i <= n; ++i) a[(i - 1) + (j - 1) * n] = full(i, j);
    const auto a0 = a;
    int i1 = 0, i2 = 0;
    tsj::swpc<cplx<double>>(n, a.data(), n, pq.first, pq.second, i1);
    tsj::swpr<cplx<double>>(n, a.data(), n, pq.first, pq.second, i2);
    EXPECT_EQ(i1 + i2, 0);
    auto perm = [&](int i) { return i == pq.first ? pq.second : i == pq.second ? pq.first : i; };
    for (int j = 1; j <= n; ++j)
      for (int i = j; i <= n; ++i) {
        const cplx<double> want = full(perm(i), perm(j));
        const cplx<double> got = a[(i - 1) + (j - 1) * n];
        EXPECT_TRUE(got.re == want.re && got.im == want.im) << i << "," << j;
      }
    for (int j = 1; j < n; ++j) EXPECT_TRUE(a[(j - 1) + j * n].re != a[(j - 1) + j * n].re);
    tsj::swpc<cplx<double>>(n, a.data(), n, pq.first, pq.second, i1);
    tsj::swpr<cplx<double>>(n, a.data(), n, pq.first, pq.second, i2);
    for (int k = 0; k < n * n; ++k)  // (the diagonal may come back as re - 0i)
      EXPECT_TRUE((a[k].re == a0[k].re && a[k].im == a0[k].im) || a[k].re != a[k].re);
  }
}

// The argument checks of the four families.
TEST(TsjOrder, ArgumentChecks) {
  double a[4] = {1, 2, 0, 3}, v[4] = {1, 0, 0, 1};
  struct Case {
    int which, n, lda, ldv, x, y, want;
  };
  for (const Case c : {Case{0, -1, 0, 0, 0, 0, -1}, Case{0, 2, 1, 2, 0, 0, -3},
                       Case{0, 2, 2, 1, 0, 0, -5}, Case{0, 2, 2, 2, 3, 0, -6},
                       Case{0, 1, 1, 1, 0, 0, 0}, Case{1, 0, 2, 2, 1, 1, -1},
                       Case{1, 2, 2, 1, 1, 2, -1}, Case{1, 2, 2, 2, 2, 1, -6},
                       Case{1, 2, 2, 2, 1, 3, -7}, Case{2, 2, 1, 0, 1, 2, -1},
                       Case{2, 2, 2, 0, 0, 2, -4}, Case{3, 2, 2, 0, 1, 3, -5},
                       Case{3, 2, 2, 0, 2, 2, 0}}) {
    int info = 99;
    if (c.which == 0) tsj::dsort<double>(c.n, a, c.lda, v, c.ldv, c.x, info);
    if (c.which == 1) tsj::swpxd<double>(c.n, a, c.lda, v, c.ldv, c.x, c.y, info);
    if (c.which == 2) tsj::swpc<double>(c.n, a, c.lda, c.x, c.y, info);
    if (c.which == 3) tsj::swpr<double>(c.n, a, c.lda, c.x, c.y, info);
    EXPECT_EQ(info, c.want) << c.which;
    EXPECT_EQ(a[1], 2);
  }
}

}  // namespace
