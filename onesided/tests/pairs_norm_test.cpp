// Column norms, initialisation, refresh, sort and trace.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>

#include "inisx.h"
#include "nrmf.h"
#include "nsort.h"
#include "prcyc.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/scratch.h"
#include "qzt/testing/types.h"
#include "rt.h"
#include "track.h"

namespace {

using osj::cplx;
using osj::real_t;

// An empty fixture: the TYPED_TEST cases run once for each type in the list, while the plain TEST
// cases further down share the suite name but not the type parameter.
template <class W> class Norm : public ::testing::Test {};
TYPED_TEST_SUITE(Norm, qt::SolverTypesOf<cplx>);

// The recursive halving with a correctly rounded hypotenuse (MPFR).
template <class W> real_t<W> nrm_ref(int n, const W *x, qt::Op<real_t<W>> &op) {
  // A complex column halves down to single entries, so N = 2 takes the modulus of each entry and
  // then joins them. A real column stops at N = 2 with one hypotenuse of the two entries.
  if constexpr (osj::is_complex_v<W>) {
    if (n == 1) return op.hypot(x[0].re, x[0].im);
  } else {
    if (n == 1) return osj::fabs_(x[0]);
    if (n == 2) return op.hypot(x[0], x[1]);
  }
  // The first part is the larger one: N = 5 splits into 3 and 2, and the 3 into 2 and 1. Each
  // hypotenuse rounds, so another split could give another last bit. N must be at least 1, since N
  // = 0 would recurse without end.
  const int h = n - n / 2;
  return op.hypot(nrm_ref(h, x, op), nrm_ref(n / 2, x + h, op));
}

TYPED_TEST(Norm, RecursiveHalvingAgainstReference) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(31);
  qt::Op<R> op;
  // The lengths reach both base cases, uneven splits (3, 5, 17, 100 at some level) and pure powers
  // of two (8).
  for (int n : {1, 2, 3, 5, 8, 17, 100}) {
    std::vector<W> x(n);
    for (auto &e : x) e = qt::random_in<W>(rng, -20, 20);
    EXPECT_TRUE(qt::same(osj::nrmf<W>(n, x.data()), nrm_ref<W>(n, x.data(), op)))
        << n;
  }
  // Neither call has entries to read, hence the null pointer. N = 0 is expected to give +0 and a
  // negative N to give -0, which a plain == could not tell apart.
  const R z0 = osj::nrmf<W>(0, nullptr), zm = osj::nrmf<W>(-1, nullptr);
  EXPECT_TRUE(qt::same(z0, R(0)));
  EXPECT_TRUE(qt::same(zm, -R(0)));
}

// Longer columns (whose hypotenuses are taken four at a time, the lanes
// that need it by the scalar function) with entries of every binade, zeros
// and subnormals among them.
TYPED_TEST(Norm, LongColumnsOfEveryBinade) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(47);
  qt::Op<R> op;
  for (int n : {16, 33, 250, 999}) {
    std::vector<W> x(n);
    for (int k = 0; k < n; ++k) {
      if constexpr (osj::is_complex_v<W>) {
        // For complex types only the imaginary part becomes zero at every seventh entry, so those
        // moduli are hypotenuses with one zero leg.
        x[k] = W{qt::random_finite<R>(rng), k % 7 == 0 ? R(0) : qt::random_finite<R>(rng)};
      } else {
        x[k] = k % 7 == 0 ? R(0) : qt::random_finite<R>(rng);
      }
    }
    // Scaled down so that the norm stays finite.
    for (auto &e : x) {
      // At most 999 complex entries, or 1998 parts, enter a norm, so it is at most about
      // sqrt(1998) * 1e-3 = 0.045 times the largest finite number. The same scaling pushes the
      // smallest entries into the subnormal range or to zero.
      if constexpr (osj::is_complex_v<W>) {
        e.re *= R(1e-3);
        e.im *= R(1e-3);
      } else {
        e *= R(1e-3);
      }
    }
    EXPECT_TRUE(qt::same(osj::nrmf<W>(n, x.data()), nrm_ref<W>(n, x.data(), op))) << n;
    // The same length again with entries of moderate size, in contrast to the extreme ones above.
    for (auto &e : x) e = qt::random_in<W>(rng, -3, 3);
    EXPECT_TRUE(qt::same(osj::nrmf<W>(n, x.data()), nrm_ref<W>(n, x.data(), op))) << n;
    // Several columns side by side (groups of as many as the lanes hold,
    // and a last group of fewer), some of entries of every binade with
    // zeros and subnormals, one all zero, one with an infinity and one with
    // a NaN: the same norms.
    for (int k : {2, 3, 7, 13}) {
      std::vector<W> cols(static_cast<std::size_t>(n) * k);
      for (auto &e : cols) e = qt::random_in<W>(rng, -9, 9);
      cols[static_cast<std::size_t>(k / 2) * n] = W{};  // one entry zero
      // Columns 1, 4, 7 and 10 get the wide range of entries. None of these is column 2, 5 or 6,
      // so the special columns filled below do not overwrite them.
      for (int j = 1; j < k; j += 3)
        for (int i = 0; i < n; ++i) {
          const R s = R(1e-3);
          W &e = cols[static_cast<std::size_t>(j) * n + i];
          if constexpr (osj::is_complex_v<W>)
            e = i % 5 == 0 ? W{} : W{qt::random_finite<R>(rng) * s, qt::random_finite<R>(rng) * s};
          else
            e = i % 5 == 0 ? W{} : qt::random_finite<R>(rng) * s;
        }
      // The special columns go up to index 6, so they need at least seven columns.
      if (k >= 7) {
        auto put = [&](int j, int i, R v) {
          if constexpr (osj::is_complex_v<W>)
            cols[static_cast<std::size_t>(j) * n + i] = W{v, R(1)};
          else
            cols[static_cast<std::size_t>(j) * n + i] = v;
        };
        // Doubling the largest finite number overflows to infinity, and inf - inf then gives the
        // NaN, in the arithmetic of R itself.
        const R inf = osj::rtraits<R>::huge() * R(2);
        for (int i = 0; i < n; ++i) put(2, i, R(0));
        put(5, n / 3, inf);
        put(6, n - 1, inf - inf);
      }
      std::vector<const W *> ptr(k);
      std::vector<R> got(k);
      // The columns lie end to end, N entries apart, and are handed over as a list of pointers.
      for (int j = 0; j < k; ++j) ptr[j] = cols.data() + static_cast<std::size_t>(j) * n;
      osj::nrmf_cols<W>(n, k, ptr.data(), got.data());
      for (int j = 0; j < k; ++j) {
        if (k >= 7 && j == 6)  // a NaN, whatever its payload
          EXPECT_TRUE(got[j] != got[j]) << n << " columns " << k;
        else
          EXPECT_TRUE(qt::same(got[j], nrm_ref<W>(n, ptr[j], op)))
              << n << " columns " << k << " column " << j;
      }
    }
  }
}

// The triples 3, 4, 5 and 5, 12, 13 make every intermediate result exact, so equality is a fair
// test: hypot(3, 4) = 5, then hypot(5, 12) = 13. In the complex case the moduli are 5 and 12.
TEST(Norm, HandValues) {
  const double x[3] = {3, 4, 12};
  EXPECT_EQ(osj::nrmf<double>(3, x), 13.0);
  const float xf[3] = {3, -4, 12};
  EXPECT_EQ(osj::nrmf<float>(3, xf), 13.0f);
  const cplx<double> z[2] = {{3, 4}, {0, 12}};  // complex N = 2 halves too
  EXPECT_EQ(osj::nrmf<cplx<double>>(2, z), 13.0);
  // One huge entry among tiny ones: no overflow.
  const double big[4] = {1e-300, 0x1.fffffffffffffp1023, -1e-200, 3};
  EXPECT_EQ(osj::nrmf<double>(4, big), 0x1.fffffffffffffp1023);
}

TEST(Norm, ColumnNormsReportLastNonFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  // LDG is one more than M, so each column has a third row that stays at -1. A norm that read it
  // would miss the expected values.
  const int m = 2, n = 6, ldg = 3;
  // Column j has entries (j+1, 0); columns 2 and 5 (1-based) infinite.
  std::vector<double> g(ldg * n, -1);
  for (int j = 0; j < n; ++j) {
    g[j * ldg] = j + 1;
    g[j * ldg + 1] = 0;
  }
  g[1 * ldg + 1] = inf;
  g[4 * ldg] = inf;
  const int ix[6] = {1, 2, 3, 4, 5, 6};
  std::vector<double> sv(n, 0);
  int info = 0;
  DCNRMF(&m, &n, g.data(), &ldg, sv.data(), ix, &info);
  // Both columns 2 and 5 are infinite and the later one is reported. Column 6 after it still gets
  // its norm.
  EXPECT_EQ(info, 5);
  EXPECT_EQ(sv[5], 6);
  EXPECT_EQ(sv[1], inf);
  // In the order of IX.
  const int iy[6] = {6, 1, 3, 4, 2, 5};
  // Both infinities are replaced so that column j has norm j again. SV(k) must then equal IX(k),
  // which shows that norms are stored by position and not by column number.
  g[1 * ldg + 1] = 0;
  g[4 * ldg] = 5;
  DCNRMF(&m, &n, g.data(), &ldg, sv.data(), iy, &info);
  EXPECT_EQ(info, 0);
  const double want[6] = {6, 1, 3, 4, 2, 5};
  for (int k = 0; k < n; ++k) EXPECT_EQ(sv[k], want[k]);
  struct Bad { int m, n, ldg, info; };
  // INFO is minus the number of the first bad argument: the first case has a bad M, N and LDG and
  // reports -1. In the last, LDG = 2 is below M = 3, and LDG is the fourth argument.
  for (const Bad &b : {Bad{-1, -1, 0, -1}, Bad{2, -1, 1, -2}, Bad{3, 1, 2, -4}}) {
    DCNRMF(&b.m, &b.n, g.data(), &b.ldg, sv.data(), ix, &info);
    EXPECT_EQ(info, b.info);
  }
}

TYPED_TEST(Norm, InitialisationAndRefresh) {
  using W = TypeParam;
  using R = real_t<W>;
  const int m = 4, n = 3, ldv = 4;
  std::vector<W> g(m * n), v(ldv * n), work(m * n);
  // One loop can fill all three arrays because M and LDV are both 4, which makes each of them 12
  // entries long.
  for (int i = 0; i < m * n; ++i) {
    if constexpr (osj::is_complex_v<W>) {
      g[i] = W{R(i % 3), R(1)};
      v[i] = W{R(9), R(9)};
      work[i] = W{R(5), R(5)};
    } else {
      g[i] = W(i % 3 + 1);
      v[i] = W(9);
      work[i] = W(5);
    }
  }
  std::vector<R> sv(n, R(7)), w2(n, R(3));
  std::vector<int> ix(n, 0);
  int info = 0;  // SV cleared, G not read
  osj::inisx<W>(m, n, nullptr, m, v.data(), ldv, sv.data(), ix.data(), info);
  EXPECT_EQ(info, 0);
  for (int j = 0; j < n; ++j) {
    EXPECT_EQ(ix[j], j + 1);
    EXPECT_TRUE(qt::same(sv[j], R(0)));
    for (int i = 0; i < ldv; ++i) {
      const W e = v[i + j * ldv];
      // V becomes the identity in its first N rows. Row 4 lies between N and LDV and must keep the
      // 9 it was filled with.
      const R want = i == j ? R(1) : (i < n ? R(0) : R(9));
      if constexpr (osj::is_complex_v<W>) {
        EXPECT_EQ(e.re, want);
        EXPECT_EQ(e.im, i < n ? R(0) : R(9));
      } else {
        EXPECT_EQ(e, want);
      }
    }
  }
  // With INFO = 1 on entry the norms are computed as well, so G is now passed.
  info = 1;
  osj::inisx<W>(m, n, g.data(), m, v.data(), ldv, sv.data(), ix.data(), info);
  EXPECT_EQ(info, 0);
  for (int j = 0; j < n; ++j)
    EXPECT_TRUE(qt::same(sv[j], osj::nrmf<W>(m, g.data() + j * m)));
  // Here d is INFO on entry and info the value expected back. The last case has valid sizes but
  // enters with -3, and that value must come back.
  struct Bad { int m, n, ldg, ldv, d, info; };
  for (const Bad &b : {Bad{-1, -1, 0, 0, 1, -1}, Bad{2, -1, 2, 0, 1, -2},
                       Bad{3, 2, 2, 2, 1, -4}, Bad{2, 3, 2, 2, 1, -6},
                       Bad{2, 2, 2, 2, -3, -3}}) {
    info = b.d;
    osj::inisx<W>(b.m, b.n, g.data(), b.ldg, v.data(), b.ldv, sv.data(),
                  ix.data(), info);
    EXPECT_EQ(info, b.info);
  }

  // Refresh: mode 3 touches nothing; mode 2 clears WORK, sets WORK2(1:N-1),
  // recomputes and sorts (positive block 1..2 here).
  const std::vector<R> sv0 = sv;
  info = 3;
  osj::prcyc<W>(m, n, g.data(), m, 2, sv.data(), ix.data(), work.data(), w2.data(), info);
  EXPECT_EQ(info, -9);
  EXPECT_TRUE(qt::same(work[0], W(work[1])));
  info = -4;
  osj::prcyc<W>(m, n, g.data(), m, 2, sv.data(), ix.data(), work.data(), w2.data(), info);
  EXPECT_EQ(info, -4);
  // JPOS, the fifth argument, is 4 and so exceeds N = 3.
  info = 1;
  osj::prcyc<W>(m, n, g.data(), m, 4, sv.data(), ix.data(), work.data(), w2.data(), info);
  EXPECT_EQ(info, -5);
  // SV is cleared first, so the right norms at the end can only come from a recomputation.
  for (int k = 0; k < n; ++k) sv[k] = R(0);
  info = 2;
  osj::prcyc<W>(m, n, g.data(), m, 2, sv.data(), ix.data(), work.data(), w2.data(), info);
  EXPECT_GE(info, 0);
  for (const W &e : work) EXPECT_TRUE(qt::same(e, W{}));
  EXPECT_EQ(w2[0], R(1));
  EXPECT_EQ(w2[1], R(1));
  // Only the first N - 1 = 2 entries are set to 1; the last keeps its initial 3.
  EXPECT_EQ(w2[2], R(3));
  // For real types the squared norms of the columns are 15, 18 and 23, so the first two positions
  // change places. The third is a block of its own and stays put although it is the largest.
  EXPECT_FALSE(sv[0] < sv[1]);
  for (int k = 0; k < n; ++k)
    EXPECT_TRUE(qt::same(sv[k], osj::nrmf<W>(m, g.data() + (ix[k] - 1) * m)));
}

TEST(Norm, RefreshNonFiniteNorm) {
  const double inf = std::numeric_limits<double>::infinity();
  const int m = 2, n = 2, jpos = 1;
  double g[4] = {1, 2, inf, 0}, sv[2], work[4], w2[2];
  int ix[2] = {1, 2}, info = 1;
  DPRCYC(&m, &n, g, &m, &jpos, sv, ix, work, w2, &info);
  // The infinite norm sits in SV, the sixth argument, and is still stored there.
  EXPECT_EQ(info, -6);
  EXPECT_EQ(sv[1], inf);
  // Mode 2 with N = 1: WORK(:,1) cleared, no WORK2 entry set.
  const int n1 = 1;
  double w1[2] = {4, 4}, w21[1] = {8};
  info = 2;
  DPRCYC(&m, &n1, g, &m, &n1, sv, ix, w1, w21, &info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(w1[0], 0);
  EXPECT_EQ(w1[1], 0);
  EXPECT_EQ(w21[0], 8);
}

// Positions 1..JPOS and JPOS+1..N are sorted separately, each into non-increasing order, with IX
// following. INFO matches the number of neighbour exchanges: in the first case 1, 3, 2 needs two
// and 5, 4, 6 needs two, giving 4. Equal values are not exchanged, and a JPOS outside 0..N gives
// -2 with the data unchanged.
TEST(Norm, SortTable) {
  struct Case {
    std::vector<double> sv;
    int jpos;
    std::vector<double> sv_out;
    std::vector<int> ix_out;
    int info;
  };
  const Case cases[] = {
      {{1, 3, 2, 5, 4, 6}, 3, {3, 2, 1, 6, 5, 4}, {2, 3, 1, 6, 4, 5}, 4},
      {{2, 2, 1}, 3, {2, 2, 1}, {1, 2, 3}, 0},
      {{1, 2, 3}, 0, {3, 2, 1}, {3, 2, 1}, 3},
      {{1, 2, 3}, 3, {3, 2, 1}, {3, 2, 1}, 3},
      {{1, 2, 3}, 1, {1, 3, 2}, {1, 3, 2}, 1},
      {{5}, 1, {5}, {1}, 0},
      {{1, 2}, 3, {1, 2}, {1, 2}, -2},
      {{1, 2}, -1, {1, 2}, {1, 2}, -2},
  };
  for (const Case &c : cases) {
    std::vector<double> sv = c.sv;
    std::vector<int> ix(sv.size());
    for (std::size_t k = 0; k < ix.size(); ++k) ix[k] = static_cast<int>(k) + 1;
    const int n = static_cast<int>(sv.size());
    // A start value that no case expects, so an INFO left unset would show.
    int info = 77;
    DNSORT(&n, &c.jpos, sv.data(), ix.data(), &info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(sv, c.sv_out);
    EXPECT_EQ(ix, c.ix_out);
  }
  int info = 0;
  const int n = -1, j = 0;
  DNSORT(&n, &j, nullptr, nullptr, &info);
  EXPECT_EQ(info, -1);
}

// A NaN norm never moves: every comparison with it is false (and raises the
// invalid flag), the other entries are sorted around it.
template <class R> void sort_nan_case() {
  const R nan = static_cast<R>(std::numeric_limits<double>::quiet_NaN());
  struct Case { std::vector<R> sv; int jpos; std::vector<int> ix; int info; };
  const Case cases[] = {
      {{R(1), nan, R(3), R(2)}, 4, {1, 2, 3, 4}, 0},  // no pass exchanges
      {{nan, R(1), R(2)}, 0, {1, 3, 2}, 1},
      {{R(1), R(2), nan, R(4), R(5)}, 2, {2, 1, 3, 5, 4}, 2},
  };
  for (const Case &c : cases) {
    std::vector<R> sv = c.sv;
    std::vector<int> ix(sv.size());
    for (std::size_t k = 0; k < ix.size(); ++k) ix[k] = static_cast<int>(k) + 1;
    const int n = static_cast<int>(sv.size());
    int info = 0;
    // Cleared here so that the invalid flag tested below comes from the sort. Ordered comparisons
    // raise it even for a quiet NaN.
    std::feclearexcept(FE_ALL_EXCEPT);
    osj::nsort<R>(n, c.jpos, sv.data(), ix.data(), info);
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(ix, c.ix);
    for (std::size_t k = 0; k < ix.size(); ++k) {
      // The value must have travelled with its index. The bytes are compared because a NaN is
      // unequal to itself.
      const R want = c.sv[ix[k] - 1];
      EXPECT_EQ(std::memcmp(&sv[k], &want, sizeof(R)), 0) << k;  // the same bits
    }
  }
}

TEST(Norm, SortWithNaN) {
  sort_nan_case<float>();
  sort_nan_case<double>();
  sort_nan_case<crq::q128>();
}

// The trace lines, compared with hand-written strings.
TEST(Norm, TraceLines) {
  const double sv[2] = {0.5, 3};
  const double x = 0.5;
  const int n = 2, gs = -2, sweep = 3, nrot = -12, ch = 6;
  const int one = 1;
  const float svf[1] = {0.75f}, xf = 2;
  const int n1 = 1, gs0 = 1;
  const crq::q128 svq[1] = {1}, xq = -1;
  const int five = 5;
  const std::string out = qt::capture_fd(1, [&] {
    DTRACK(&n, sv, &x, &gs, &sweep, &nrot, &ch);
    DTRACK(&n, sv, &x, &gs, &sweep, &one, &ch);
    STRACK(&n1, svf, &xf, &gs0, &sweep, &one, &ch);
    XTRACK(&n1, svq, &xq, &gs0, &sweep, &one, &ch);
    DTRACK(&n, sv, &x, &gs, &sweep, &one, &five);
  });
  const std::string sum = "         3,         12,    -2, 5.00000000000000000E-001\n";
  EXPECT_EQ(sum.size(), 56u);
  const std::string want =
      sum + "         3,          1,    -2, 5.00000000000000000E-001\n" +
      "  1, 2.00000000000000000E+000\n" + "  2, 1.20000000000000000E+001\n" +
      "         3,          1,     1, 2.000000000E+00\n" + "  1, 3.750000000E-01\n" +
      "         3,          1,     1,"
      "-1.000000000000000000000000000000000000E+0000\n"  // 45 characters
      "  1, 5.000000000000000000000000000000000000E-0001\n";
  EXPECT_EQ(out, want);
  // N = 1000 writes only the summary line.
  std::vector<double> big(1000, 1.0);
  const int nb = 1000;
  // Characters 11 to 21 of the summary hold the count, so they are replaced by an equally wide 1
  // and the rest of the line is reused.
  EXPECT_EQ(qt::capture_fd(1, [&] { DTRACK(&nb, big.data(), &x, &gs, &sweep, &one, &ch); }),
            sum.substr(0, 11) + "          1" + sum.substr(22));
}

}  // namespace
