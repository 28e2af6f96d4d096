// Random orthogonal/unitary transformations and random symmetric/Hermitian
// test matrices against their double-precision LAPACK namesakes on the same
// seeds (agreement to double rounding), plus their argument checks.
#include <algorithm>
#include <array>
#include <cmath>

#include "qla_test.h"

namespace {

// LAPACK's generator wants seed words in 0..4095 with the last one odd, which 1991 satisfies. The
// routines advance a seed in place, so each test works on copies.
const i64 kSeed[4] = {1988, 1989, 1990, 1991};

// max |q - d| over an m x n column-major array, relative to scale.
double maxdiff(const std::vector<qreal> &q, const std::vector<double> &d) {
  double e = 0;
  // The double is widened and the subtraction done in binary128, so q is not rounded before the
  // comparison. The result is an absolute difference; callers that need scaling put it into their
  // bound, as in 1e-13 * n.
  for (size_t i = 0; i < q.size(); ++i) e = std::max(e, std::fabs((double)(q[i] - (qreal)d[i])));
  return e;
}
double maxdiff(const std::vector<qcx> &q, const std::vector<zd> &d) {
  double e = 0;
  // Real and imaginary parts are compared separately, so the result is the largest error of a
  // single component and not of a modulus.
  for (size_t i = 0; i < q.size(); ++i)
    e = std::max({e, std::fabs((double)(q[i].re - (qreal)d[i].real())),
                  std::fabs((double)(q[i].im - (qreal)d[i].imag()))});
  return e;
}
// The state of kSeed after the given number of uniform steps.
std::array<i64, 4> seed_after(i64 steps, const i64 *s0 = kSeed) {
  // The steps run on a copy, so s0 can be a live seed that the caller goes on using.
  i64 s[4] = {s0[0], s0[1], s0[2], s0[3]};
  for (i64 k = 0; k < steps; ++k) dlaran_(s);
  return {s[0], s[1], s[2], s[3]};
}
void expect_seed(const i64 *s, const std::array<i64, 4> &r) {
  // The final state reveals how many draws were consumed, so a routine that draws too many or too
  // few numbers fails here even when its matrix agrees.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i], r[i]) << "seed word " << i;
}
std::vector<double> spectrum(i64 n) {
  std::vector<double> d(n);
  // Every third value is negative and the magnitudes are (1 + i) / 2^(i % 5): n = 5 gives -1, 1,
  // 0.75, -0.5, 0.3125. These are exact in double, so both precisions start from the same
  // eigenvalues.
  for (i64 i = 0; i < n; ++i) d[i] = (i % 3 == 0 ? -1.0 : 1.0) * std::ldexp(1.0 + i, -(int)(i % 5));
  return d;
}

TEST(QlaTestmat, QlagsyMatchesDlagsy) {
  // K runs from 0 up to its largest legal value n - 1, a full matrix; {17, 3} and {10, 1} also
  // exercise the reduction to a narrower band.
  struct Case { i64 n, k; } cases[] = {{1, 0}, {2, 1}, {5, 4}, {17, 16}, {17, 3}, {10, 1}, {64, 63}};
  for (auto c : cases) {
    const i64 n = c.n, lda = n;
    auto dd = spectrum(n);
    // The fill of 7 makes an entry that the routine leaves unwritten outside the band fail the
    // zero test below.
    std::vector<qreal> dq(dd.begin(), dd.end()), a(n * n, 7), wq(2 * n);
    std::vector<double> b(n * n, 7), wd(2 * n);
    i64 sq[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, sd[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]};
    // Starting from -9 shows that a zero afterwards was really stored by the routine.
    i64 iq = -9, id = -9;
    qlagsy_(&n, &c.k, dq.data(), a.data(), &lda, sq, wq.data(), &iq);
    dlagsy_(&n, &c.k, dd.data(), b.data(), &lda, sd, wd.data(), &id);
    EXPECT_EQ(iq, 0);
    EXPECT_EQ(id, 0);
    EXPECT_LT(maxdiff(a, b), 1e-13 * n) << n << " " << c.k;
    // The reflectors use normal vectors of lengths 2 to n, and each normal takes two uniform
    // steps. For n = 5 that is 2 * (2 + 3 + 4 + 5) = 28 = 5 * 6 - 2, whatever K is.
    expect_seed(sq, seed_after(n * (n + 1) - 2));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], sd[i]);
    // An orthogonal similarity keeps the trace, so it must equal the sum of D. This needs no
    // double reference, so it can be held to 1e-28 * n, far below double rounding.
    qreal trace = 0, dsum = 0;
    for (i64 j = 0; j < n; ++j) {
      trace += a[j + j * n];
      dsum += dq[j];
      for (i64 i = 0; i < n; ++i) {
        EXPECT_TRUE(qt::same(a[i + j * n], a[j + i * n]));
        // Entries outside the band must be exactly zero, not merely small: with K = 3, everything
        // more than three places off the diagonal.
        if (i - j > c.k || j - i > c.k) {
          EXPECT_TRUE(a[i + j * n] == 0);
        }
      }
    }
    EXPECT_LT(qabsd(trace - dsum), 1e-28 * n);
  }
}

TEST(QlaTestmat, XlagheMatchesZlaghe) {
  struct Case { i64 n, k; } cases[] = {{1, 0}, {2, 1}, {6, 5}, {19, 18}, {19, 4}, {40, 39}};
  for (auto c : cases) {
    const i64 n = c.n, lda = n;
    auto dd = spectrum(n);
    std::vector<qreal> dq(dd.begin(), dd.end());
    std::vector<qcx> a(n * n, qcx{7, 7}), wq(2 * n);
    std::vector<zd> b(n * n, zd(7, 7)), wd(2 * n);
    i64 sq[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, sd[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]};
    i64 iq = -9, id = -9;
    xlaghe_(&n, &c.k, dq.data(), a.data(), &lda, sq, wq.data(), &iq);
    zlaghe_(&n, &c.k, dd.data(), b.data(), &lda, sd, wd.data(), &id);
    EXPECT_EQ(iq, 0);
    EXPECT_LT(maxdiff(a, b), 1e-13 * n) << n << " " << c.k;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], sd[i]);
    // Each upper entry must be the conjugate of its lower mirror. The diagonal is left out because
    // there an imaginary part would be compared with its own negation.
    for (i64 j = 0; j < n; ++j)
      for (i64 i = j + 1; i < n; ++i) {
        EXPECT_TRUE(qt::same(a[j + i * n].re, a[i + j * n].re));
        EXPECT_TRUE(qt::same(a[j + i * n].im, -a[i + j * n].im));
      }
  }
}

TEST(QlaTestmat, LagsyArgumentChecksAndBandZero) {
  // INFO is minus the position of the bad argument: K is second, LDA fifth. K may be at most N -
  // 1, so N = 0 is refused even with K = 0, since 0 > -1.
  struct Case { i64 n, k, lda, info; } cases[] = {
      {-1, 0, 1, -1}, {0, -1, 1, -2}, {0, 0, 1, -2}, {3, 3, 3, -2}, {3, -1, 3, -2}, {3, 2, 2, -5}};
  for (auto c : cases) {
    std::vector<qreal> d(4, 1), a(16, 5), w(8);
    std::vector<qcx> z(16, qcx{5, 5}), wz(8);
    i64 s[4] = {1, 2, 3, 5}, info = 0;
    // Standard output is captured because XERBLA prints its message there and then returns, which
    // lets the test go on to look at info.
    std::string out = qt::capture_fd(1, [&] { qlagsy_(&c.n, &c.k, d.data(), a.data(), &c.lda, s, w.data(), &info); });
    EXPECT_EQ(info, c.info);
    EXPECT_NE(out.find("QLAGSY"), std::string::npos);
    out = qt::capture_fd(1, [&] { xlaghe_(&c.n, &c.k, d.data(), z.data(), &c.lda, s, wz.data(), &info); });
    EXPECT_EQ(info, c.info);
    EXPECT_NE(out.find("XLAGHE"), std::string::npos);
    // A refused call must leave the seed and the matrix as they were.
    EXPECT_EQ(s[0], 1); EXPECT_EQ(s[3], 5);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(a[i] == 5 && z[i].re == 5);
  }
  // K = 0 with N >= 2: diag(D), the draws consumed, no report.
  const i64 n = 4, k = 0;
  std::vector<qreal> d = {3, -1, 2, 5}, a(16, 9), w(8);
  i64 s[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, info = -1;
  EXPECT_EQ(qt::capture_fd(1, [&] { qlagsy_(&n, &k, d.data(), a.data(), &n, s, w.data(), &info); }), "");
  EXPECT_EQ(info, 0);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < n; ++i) EXPECT_TRUE(a[i + j * n] == (i == j ? d[i] : 0));
  // Here that is 4 * 5 - 2 = 18 steps, the same as for a larger K, so whatever is drawn next from
  // this seed does not depend on the bandwidth.
  expect_seed(s, seed_after(n * (n + 1) - 2));
}

// QLAROR against DLAROR: every row (column) but the last matches; the last
// sign comes from the second of two final draws, so there only the
// magnitudes match, and the seed runs two steps further.
TEST(QlaTestmat, QlarorMatchesDlaror) {
  struct Case { const char *side, *init; i64 m, n; } cases[] = {
      {"L", "I", 7, 7}, {"L", "N", 9, 4}, {"R", "N", 5, 11}, {"C", "N", 8, 8},
      {"T", "I", 6, 6}, {"l", "N", 1, 3}, {"R", "I", 1, 1}};
  for (auto c : cases) {
    // The leading dimension is one more than M, which leaves a padding row under the matrix to
    // reveal writes outside it.
    const i64 m = c.m, n = c.n, lda = m + 1;
    std::vector<qreal> a(lda * n), x(3 * std::max(m, n));
    std::vector<double> b(lda * n), y(3 * std::max(m, n));
    // The padding row is filled too. Off-diagonal values are multiples of 1/8, such as 2/8 at row
    // 1, column 0, so they convert to binary128 exactly.
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < lda; ++i) b[i + j * lda] = (i == j) ? 2.0 : std::ldexp(1.0 * (i + 2 * j + 1), -3);
    std::copy(b.begin(), b.end(), a.begin());
    if (*c.side == 'C' || *c.side == 'T')  // symmetric input
      for (i64 j = 0; j < n; ++j)
        for (i64 i = 0; i < j; ++i) a[i + j * lda] = b[i + j * lda] = b[j + i * lda];
    i64 sq[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, sd[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]};
    i64 iq = -9, id = -9;
    qlaror_(c.side, c.init, &m, &n, a.data(), &lda, sq, x.data(), &iq, 1, 1);
    dlaror_(c.side, c.init, &m, &n, b.data(), &lda, sd, y.data(), &id, 1, 1);
    ASSERT_EQ(iq, 0);
    ASSERT_EQ(id, 0);
    // C and T transform both sides, so left and right are then both true, and the last row as well
    // as the last column is compared by magnitude.
    const bool left = *c.side != 'R', right = *c.side != 'L' && *c.side != 'l';
    // nx is the order of the random matrix: M when only the left side is multiplied, otherwise N.
    // The two-sided cases are square, so either would do.
    const i64 nx = left && !right ? m : n;
    double e = 0;
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < m; ++i) {
        const qreal q = a[i + j * lda];
        const double d = b[i + j * lda];
        const bool last = (left && i == m - 1) || (right && j == n - 1);
        e = std::max(e, last ? std::fabs(qabsd(q) - std::fabs(d)) : std::fabs((double)(q - (qreal)d)));
      }
    EXPECT_LT(e, 1e-13) << c.side << c.init << m << "x" << n;
    // For nx = 9 the reflectors take 9 * 10 - 2 = 88 steps, and the two final normal draws take
    // two each, giving 92. DLAROR makes one final draw and stops at 90, hence the two extra steps
    // applied to sd below.
    expect_seed(sq, seed_after(nx * (nx + 1) + 2));
    auto r = seed_after(2, sd);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], r[i]);
    for (i64 j = 0; j < n; ++j) EXPECT_TRUE(a[m + j * lda] == b[m + j * lda]);  // row beyond M untouched
  }
}

// With INIT = "I" the routine returns the random matrix itself, so the inner products of its
// columns must form the identity. The bound 1e-31 is about a thousand binary128 roundoffs, which a
// result of only double accuracy would miss.
TEST(QlaTestmat, QlarorIdentityIsOrthogonal) {
  const i64 n = 12;
  std::vector<qreal> u(n * n), x(3 * n);
  i64 s[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, info;
  qlaror_("L", "I", &n, &n, u.data(), &n, s, x.data(), &info, 1, 1);
  ASSERT_EQ(info, 0);
  for (i64 i = 0; i < n; ++i)
    for (i64 j = 0; j < n; ++j) {
      qreal t = 0;
      for (i64 k = 0; k < n; ++k) t += u[k + i * n] * u[k + j * n];
      EXPECT_LT(qabsd(t - (i == j ? 1 : 0)), 1e-31);
    }
}

TEST(QlaTestmat, XlarorMatchesZlaror) {
  struct Case { const char *side, *init; i64 m, n; } cases[] = {
      {"L", "I", 7, 7}, {"L", "N", 9, 4}, {"R", "N", 5, 11}, {"C", "N", 8, 8}, {"T", "N", 6, 6},
      {"L", "N", 1, 1}};
  // Unlike the real routine, the complex one has no exception for the last row or column: all
  // entries and the final seed must match ZLAROR directly.
  for (auto c : cases) {
    const i64 m = c.m, n = c.n, lda = m;
    std::vector<qcx> a(lda * n), x(3 * std::max(m, n));
    std::vector<zd> b(lda * n), y(3 * std::max(m, n));
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < m; ++i) {
        b[i + j * lda] = zd(std::ldexp(1.0 * (i + 2 * j + 1), -3), std::ldexp(1.0 * (i - j), -2));
        a[i + j * lda] = qcx{b[i + j * lda].real(), b[i + j * lda].imag()};
      }
    i64 sq[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, sd[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]};
    i64 iq = -9, id = -9;
    xlaror_(c.side, c.init, &m, &n, a.data(), &lda, sq, x.data(), &iq, 1, 1);
    zlaror_(c.side, c.init, &m, &n, b.data(), &lda, sd, y.data(), &id, 1, 1);
    ASSERT_EQ(iq, 0);
    EXPECT_LT(maxdiff(a, b), 1e-13) << c.side << m << "x" << n;
    const i64 nx = *c.side == 'L' ? m : n;
    // For the 5 x 11 case applied from the right, nx is 11 and the seed moves 11 * 12 = 132 steps.
    expect_seed(sq, seed_after(nx * (nx + 1)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], sd[i]);
  }
}

TEST(QlaTestmat, LargeMatchesLapack) {
  for (i64 n : {1, 2, 9, 30}) {
    std::vector<qreal> a(n * n), w(2 * n);
    std::vector<double> b(n * n), v(2 * n);
    std::vector<qcx> za(n * n), zw(2 * n);
    std::vector<zd> zb(n * n), zv(2 * n);
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < n; ++i) {
        // The values are multiples of 1/16 and the matrix is not symmetric for n > 1, so mixing up
        // rows and columns would show.
        b[i + j * n] = std::ldexp(1.0 * (i * i - 3 * j + 1), -4);
        a[i + j * n] = b[i + j * n];
        zb[i + j * n] = zd(b[i + j * n], std::ldexp(1.0 * (i + j), -5));
        za[i + j * n] = qcx{zb[i + j * n].real(), zb[i + j * n].imag()};
      }
    const std::vector<qreal> a0 = a;
    i64 sq[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]}, sd[4] = {kSeed[0], kSeed[1], kSeed[2], kSeed[3]};
    i64 iq = -9, id = -9;
    qlarge_(&n, a.data(), &n, sq, w.data(), &iq);
    dlarge_(&n, b.data(), &n, sd, v.data(), &id);
    EXPECT_EQ(iq, 0);
    EXPECT_LT(maxdiff(a, b), 1e-13 * n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], sd[i]);
    // Here the reflector vectors have lengths 1 to n, one more than in QLAGSY, so the count is n *
    // (n + 1) without the -2: 90 steps for n = 9.
    expect_seed(sq, seed_after(n * (n + 1)));
    // A 1 x 1 orthogonal matrix is 1 or -1, and applying it on both sides cancels the sign, so the
    // entry must come back unchanged.
    if (n == 1) {
      EXPECT_TRUE(qt::same(a[0], a0[0]));
    }
    // The complex pair carries on from the seeds the real pair left behind. Its comparison is
    // meaningful only because those seeds were just found equal.
    xlarge_(&n, za.data(), &n, sq, zw.data(), &iq);
    zlarge_(&n, zb.data(), &n, sd, zv.data(), &id);
    EXPECT_EQ(iq, 0);
    EXPECT_LT(maxdiff(za, zb), 1e-13 * n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sq[i], sd[i]);
  }
}

TEST(QlaTestmat, LarorAndLargeArgumentChecks) {
  // Side C needs a square matrix, so 3 x 4 is refused at argument 4. An empty matrix returns 0
  // before SIDE is judged, which is why the two "X" cases with a zero dimension succeed.
  struct Case { const char *side; i64 m, n, lda, info; } cases[] = {
      {"X", 3, 3, 3, -1}, {"C", 3, 4, 3, -4}, {"L", 3, 3, 2, -6}, {"R", -1, 3, 3, -3},
      {"L", 3, -2, 3, -4}, {"X", 0, 3, 3, 0}, {"X", 3, 0, 3, 0}};
  for (auto c : cases) {
    std::vector<qreal> a(16, 5), x(16);
    std::vector<qcx> z(16, qcx{5, 5}), xz(16);
    i64 s[4] = {1, 2, 3, 5}, info = 99;
    std::string out = qt::capture_fd(1, [&] { qlaror_(c.side, "N", &c.m, &c.n, a.data(), &c.lda, s, x.data(), &info, 1, 1); });
    EXPECT_EQ(info, c.info) << c.side << c.m << c.n;
    // The message must appear exactly when info is nonzero, so the quick returns for empty
    // matrices have to stay silent.
    EXPECT_EQ(out.find("QLAROR") != std::string::npos, c.info != 0);
    out = qt::capture_fd(1, [&] { xlaror_(c.side, "N", &c.m, &c.n, z.data(), &c.lda, s, xz.data(), &info, 1, 1); });
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(out.find("XLAROR") != std::string::npos, c.info != 0);
    EXPECT_TRUE(s[0] == 1 && s[1] == 2 && s[2] == 3 && s[3] == 5);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(a[i] == 5 && z[i].im == 5);
  }
  // LDA must be at least max(1, N), so N = 0 with LDA = 0 is refused at argument 3, while N = 0
  // with LDA = 1 is a valid empty call.
  struct LCase { i64 n, lda, info; } lcases[] = {{-1, 1, -1}, {3, 2, -3}, {0, 0, -3}, {0, 1, 0}};
  for (auto c : lcases) {
    std::vector<qreal> a(9, 5), w(6);
    std::vector<qcx> z(9, qcx{5, 5}), wz(6);
    i64 s[4] = {1, 2, 3, 5}, info = 99;
    i64 info2 = 99;
    // Both routines run under one capture; their names in the text tell the two messages apart.
    const std::string out = qt::capture_fd(1, [&] {
      qlarge_(&c.n, a.data(), &c.lda, s, w.data(), &info);
      xlarge_(&c.n, z.data(), &c.lda, s, wz.data(), &info2);
    });
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(info2, c.info);
    EXPECT_EQ(out.find("QLARGE") != std::string::npos, c.info != 0);
    EXPECT_EQ(out.find("XLARGE") != std::string::npos, c.info != 0);
    EXPECT_TRUE(s[0] == 1 && s[3] == 5);
  }
}

}  // namespace
