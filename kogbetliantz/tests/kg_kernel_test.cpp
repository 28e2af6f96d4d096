// The 2x2 kernels of zkgrun: the real triangular kernels (statuses, limits,
// split scaling), the complex hyperbolic SVD (statuses, ordering, scaling,
// and on random blocks over wide exponents, in binary128: U2 A2 Z2
// diagonal, sigma1 sigma2 = |det A2|, Z2^H J Z2 = J) and the helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

#include "kg_test.h"

using namespace kgt;
using namespace zkg;

namespace {

struct KCase {
  const char *what;
  i32 info_in;
  double r2[4];  // (1,1), (2,1), (1,2), (2,2)
  i32 j2[2];
  i32 expect;
};

TEST(Khsvd2, Statuses) {
  const KCase cases[] = {
      {"INFO 2 on entry", 2, {1, 0, 0, 1}, {1, 1}, -1},
      {"first sign 0", 1, {1, 0, 0, 1}, {0, 1}, -2},
      {"second sign 2", 1, {1, 0, 0, 1}, {1, 2}, -3},
      {"R11 negative", 1, {-1, 0, 0, 1}, {1, 1}, -4},
      {"R21 NaN", 1, {1, kNaN, 0, 1}, {1, 1}, -5},
      {"R12 negative", 1, {1, 0, -0.5, 1}, {1, 1}, -6},
      {"R22 negative", 1, {1, 0, 0, -1}, {1, -1}, -7},
      {"lower, equal signs", 1, {1, 0.5, 0, 1}, {-1, -1}, -8},
      {"both off-diagonals", 1, {1, 0.5, 0.5, 1}, {1, 1}, -9},
      {"upper, equal column norms", 1, {1, 0, 1, 0}, {1, -1}, -10},
      {"lower, equal row norms", 1, {0, 1, 0, 1}, {1, -1}, -11},
      {"check only", 0, {1, 0, 0.5, 1}, {1, -1}, 0},
      {"negative zero and infinity pass", 0, {kInf, -0.0, 0, 1}, {1, 1}, 0},
      {"trigonometric", 1, {1, 0, 0.5, 0.25}, {1, 1}, 1},
      {"tanh limited", 1, {1, 0, 0.8, 0.1}, {1, -1}, 9},
  };
  for (const KCase &c : cases) {
    SCOPED_TRACE(c.what);
    double sigma[2] = {7, 7}, ur[4], zr[4];
    i32 info = c.info_in;
    KHSVD2(c.r2, c.j2, sigma, ur, zr, 0, 0.75, info);
    EXPECT_EQ(info, c.expect);
    if (c.expect == 9 || c.expect < 0 || c.info_in == 0) {
      EXPECT_EQ(sigma[0], 7);  // not written
      EXPECT_EQ(sigma[1], 7);
    }
  }
}

TEST(Khsvd2, LimitedTangentAndDiagonal) {
  const double r2[4] = {1, 0, 0.8, 0.1};
  const i32 j2[2] = {1, -1};
  double sigma[2] = {7, 7}, ur[4], zr[4];
  i32 info = 1;
  KHSVD2(r2, j2, sigma, ur, zr, 0, 0.75, info);
  EXPECT_EQ(info, 9);
  EXPECT_EQ(zr[1], -0.75);  // the sign of -w
  EXPECT_EQ(zr[2], -0.75);
  EXPECT_EQ(zr[0], std::sqrt(1 - 0.75 * 0.75));

  // A diagonal block: identity rotations, SIGMA = diag * 2^-ES.
  for (i32 j : {1, -1}) {
    const double d[4] = {3, 0, 0, 5};
    const i32 jj[2] = {1, j};
    info = 1;
    KHSVD2(d, jj, sigma, ur, zr, 4, 0.75, info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(sigma[0], 3.0 / 16);
    EXPECT_EQ(sigma[1], 5.0 / 16);
    EXPECT_EQ(ur[0], 1);
    EXPECT_EQ(ur[1], 0);
    EXPECT_EQ(ur[2], 0);
    EXPECT_EQ(zr[0], 1);
    EXPECT_EQ(zr[1], 0);
  }
}

TEST(Khsvd2, DegenerateQuotients) {
  double sigma[2], ur[4], zr[4];
  // x = 0, y = 1: 0/0 gives t = 0.
  const double a[4] = {1, 0, 0, 1};
  KHSVD2T(a, sigma, ur, zr, 0);
  EXPECT_EQ(ur[2], 0);
  EXPECT_EQ(sigma[0], 1);
  EXPECT_EQ(sigma[1], 1);
  // y^2 = 1 + x^2: the quotient is +infinity, t is limited to BIG, tau = 1.
  const double b[4] = {1, 0, 0.75, 1.25};
  KHSVD2T(b, sigma, ur, zr, 0);
  EXPECT_EQ(ur[2], 1);
  EXPECT_TRUE(std::isfinite(ur[0]));
  // x^2 = 1 + y^2 in the hyperbolic upper kernel: tau = -1.
  const double c[4] = {1, 0, 1.25, 0.75};
  i32 info = 1;
  KHSVD2U(c, sigma, ur, zr, 0, 0.75, info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(ur[2], -1);
}

// Exact singular values of the real upper triangle [[a, b], [0, d]] in
// binary128.
void sv2(quad a, quad b, quad d, quad &s1, quad &s2) {
  const quad s = a * a + b * b + d * d, det = fabsq(a * d);
  const quad r = sqrtq((s - 2 * det) * (s + 2 * det));
  s1 = sqrtq((s + r) / 2);
  s2 = det / s1;
}

TEST(Khsvd2, SplitScalingKeepsTinyValues) {
  // a11 = 2^1021, ES = 2018: 2^-2018 alone would take B below the normal
  // range; the result is of the order of 1e-300 and rounded once.
  const double a11 = 0x1p1021;
  const double r2[4] = {a11, 0, 0x1p1020, 0x1p1020};
  double sigma[2], ur[4], zr[4];
  KHSVD2T(r2, sigma, ur, zr, 2018);
  quad s1, s2;
  sv2(1, 0.5Q, 0.5Q, s1, s2);
  const quad e1 = s1 * 0x1p-997Q, e2 = s2 * 0x1p-997Q;
  EXPECT_GT(sigma[0], 1e-301);
  EXPECT_LT(fabsq((sigma[0] - e1) / e1), 4 * kEps);
  EXPECT_LT(fabsq((sigma[1] - e2) / e2), 4 * kEps);
}

// ---------------------------------------------------------------- ZHSVD2

void block(zc *a, zc a11, zc a21, zc a12, zc a22) {
  a[0] = a11;
  a[1] = a21;
  a[2] = a12;
  a[3] = a22;
}

bool is_identity(const zc *m) {
  return m[0].re == 1 && m[0].im == 0 && m[1].re == 0 && m[1].im == 0 && m[2].re == 0 &&
         m[2].im == 0 && m[3].re == 1 && m[3].im == 0;
}

TEST(Zhsvd2, DiagonalBlocksAndOrder) {
  struct C {
    const char *what;
    zc a11, a22;
    i32 j1, j2;
    i32 info;
    double d1, d2;
  };
  const C cases[] = {
      {"zero block", {0, 0}, {0, 0}, 1, 1, 0, 0, 0},
      {"diag(2,3) ++", {2, 0}, {3, 0}, 1, 1, 6, 3, 2},
      {"diag(2,3) --", {2, 0}, {3, 0}, -1, -1, 0, 2, 3},
      {"diag(3,2) --", {3, 0}, {2, 0}, -1, -1, 6, 2, 3},
      {"diag(2,3) +-", {2, 0}, {3, 0}, 1, -1, 0, 2, 3},
      {"diag(-2,i) +-", {-2, 0}, {0, 1}, 1, -1, 2, 2, 1},
  };
  for (const C &c : cases) {
    SCOPED_TRACE(c.what);
    zc a[4], u[4], z[4];
    block(a, c.a11, {0, 0}, {0, 0}, c.a22);
    const i32 j[2] = {c.j1, c.j2};
    i32 info;
    ZHSVD2(a, j, u, z, 0.75, info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(a[0].re, c.d1);
    EXPECT_EQ(a[3].re, c.d2);
    EXPECT_EQ(a[0].im, 0);
    EXPECT_EQ(a[3].im, 0);
    EXPECT_EQ(is_identity(u), !(info & 2));
    EXPECT_EQ(is_identity(z), !(info & 4));
  }
}

TEST(Zhsvd2, FailuresLeaveTheirTrace) {
  zc a[4], u[4], z[4];
  i32 info;
  const i32 jd[2] = {1, -1};
  // Equal column norms with different signs: no hyperbolic rotation.
  block(a, {1, 0}, {0, 0}, {1, 0}, {0, 0});
  ZHSVD2(a, jd, u, z, 0.75, info);
  EXPECT_EQ(info, -10);
  // Bad signs and non-finite entries: only INFO changes.
  const i32 jbad1[2] = {0, 1}, jbad2[2] = {1, 3};
  for (int k = 0; k < 4; ++k)
    for (double bad : {kNaN, kInf, -kInf}) {
      zc b[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
      if (k == 2) b[3].im = kNaN;  // a later entry does not matter
      (&b[k].re)[bad == kInf ? 1 : 0] = bad;
      zc keep[4] = {b[0], b[1], b[2], b[3]};
      zc uu[4] = {{9, 9}}, zz[4] = {{9, 9}};
      ZHSVD2(b, jd, uu, zz, 0.75, info);
      EXPECT_EQ(info, -3 - k);
      EXPECT_EQ(uu[0].re, 9);
      EXPECT_EQ(zz[0].re, 9);
      EXPECT_EQ(std::memcmp(b, keep, sizeof b), 0);
    }
  block(a, {1, 0}, {0, 0}, {0, 0}, {1, 0});
  ZHSVD2(a, jbad1, u, z, 0.75, info);
  EXPECT_EQ(info, -1);
  ZHSVD2(a, jbad2, u, z, 0.75, info);
  EXPECT_EQ(info, -2);
}

TEST(Zhsvd2, ZeroFirstColumnWithDifferentSigns) {
  // The shorter column is zero and the signs differ: the reduced triangle is
  // diag(0, |column 2|) and needs no hyperbolic rotation (no NaN).
  zc a[4], u[4], z[4];
  block(a, {0, 0}, {0, 0}, {-3, 0}, {0, 4});
  const QM a0 = QM::from(a, 2);
  const i32 j[2] = {1, -1};
  i32 info;
  ZHSVD2(a, j, u, z, 0.75, info);
  EXPECT_EQ(info, 3);
  EXPECT_EQ(a[0].re, 0);
  EXPECT_EQ(a[3].re, 5);
  EXPECT_TRUE(is_identity(z));
  EXPECT_LT(static_cast<double>(fro_diff(mul(QM::from(u, 2), a0), QM::from(a, 2))), 8 * kEps);
}

TEST(Zhsvd2, PartlyReducedBlock) {
  zc a[4], u[4], z[4];
  block(a, {1, 0}, {0, 0}, {0.8, 0}, {0.1, 0});
  const QM a0 = QM::from(a, 2);
  const i32 j[2] = {1, -1};
  i32 info;
  ZHSVD2(a, j, u, z, 0.75, info);
  EXPECT_EQ(info, 15);
  EXPECT_TRUE(a[1].re != 0 || a[2].re != 0);
  const QM r = mul(mul(QM::from(u, 2), a0), QM::from(z, 2));
  EXPECT_LT(fro_diff(r, QM::from(a, 2)), 8 * kEps);
}

TEST(Zhsvd2, ScalingExponent) {
  zc a[4] = {};
  i32 es;
  ZSCALEA(a, es);
  EXPECT_EQ(es, 2095);
  block(a, {1.7e308, 0}, {0, -1e308}, {0, 0}, {1, 0});
  ZSCALEA(a, es);
  EXPECT_EQ(es, -2);
  EXPECT_EQ(a[0].re, 1.7e308 / 4);
  block(a, {1e-300, 0}, {0, 3e-301}, {0, 0}, {1e-310, 0});
  ZSCALEA(a, es);
  EXPECT_EQ(es, 2018);
}

TEST(Zscaleg, WindowOfTheLargestPart) {
  // The largest part (an imaginary one, in the last column) decides; inside
  // [2^-64, 2^448) G keeps its bytes, outside it that part moves into
  // [1/2, 1) and every entry is scaled exactly.
  struct C {
    double big;
    i32 es;
  };
  const double below = std::nextafter(0x1p-64, 0.0), top = std::nextafter(0x1p448, 0.0);
  for (const C &c : {C{0x1p-64, 0}, C{below, 64}, C{top, 0}, C{0x1p448, -449}, C{0x1p-1074, 1073},
                     C{-0x1.8p1023, -1024}, C{0.75, 0}}) {
    SCOPED_TRACE(c.big);
    zc g[9] = {};
    g[0] = {c.big / 4, -c.big / 8};
    g[4] = {c.big == 0x1p-1074 ? 0x1p-1074 : c.big / 0x1p20, 0};
    g[8] = {0, c.big};
    zc g0[9];
    std::copy(g, g + 9, g0);
    i32 es = -7;
    ZSCALEG(3, g, 3, es);
    EXPECT_EQ(es, c.es);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(bits(g[k].re), bits(std::ldexp(g0[k].re, es))) << k;
      EXPECT_EQ(bits(g[k].im), bits(std::ldexp(g0[k].im, es))) << k;
    }
  }
}

// Random blocks over wide exponents, checked in binary128.
void check_random(int seed, int emin, int emax, i32 j1, i32 j2, int &done) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::uniform_int_distribution<int> e(emin, emax);
  zc a[4], u2[4], z2[4];
  const double scale = std::ldexp(1.0, e(g));
  for (int k = 0; k < 4; ++k) {
    // entries of different magnitudes inside the block, some zero parts
    const double s = scale * std::ldexp(1.0, -static_cast<int>(g() % 40));
    a[k] = {g() % 7 == 0 ? 0.0 : u(g) * s, g() % 5 == 0 ? 0.0 : u(g) * s};
  }
  const QM a0 = QM::from(a, 2);
  const i32 j[2] = {j1, j2};
  i32 info;
  ZHSVD2(a, j, u2, z2, 0.75, info);
  if (info == -10 || info == -11 || (info & 8)) return;  // no full reduction exists
  ASSERT_GE(info, 0);
  ++done;
  const QM U = QM::from(u2, 2), Z = QM::from(z2, 2);
  const quad na = fro(a0), nz = fro(Z);
  // U2 A2 Z2 = diag(sigma) to a few ulps of the block's norm.
  const QM r = mul(mul(U, a0), Z);
  // (plus a few subnormal steps where the results underflow)
  const quad tiny = 0x1p-1070Q;
  EXPECT_LT(static_cast<double>(fro_diff(r, QM::from(a, 2))),
            static_cast<double>(16 * kEps * na * nz + tiny))
      << seed;
  EXPECT_EQ(a[1].re, 0);
  EXPECT_EQ(a[2].im, 0);
  EXPECT_GE(a[0].re, 0);
  EXPECT_GE(a[3].re, 0);
  if (j1 == j2 && j1 == 1) {
    EXPECT_GE(a[0].re, a[3].re);
  }
  // sigma1 sigma2 = |det A2|.
  const qc det = a0(0, 0) * a0(1, 1) - a0(0, 1) * a0(1, 0);
  const quad adet = sqrtq(qabs2(det));
  const quad prod = static_cast<quad>(a[0].re) * a[3].re;
  EXPECT_LE(static_cast<double>(fabsq(prod - adet)),
            static_cast<double>(16 * kEps * na * na * nz * nz + tiny * na * nz))
      << seed;
  // U2 unitary, Z2^H J Z2 = J.
  QM jm(2);
  jm(0, 0) = {static_cast<quad>(j1), 0};
  jm(1, 1) = {static_cast<quad>(j2), 0};
  QM id(2);
  id(0, 0) = id(1, 1) = {1, 0};
  EXPECT_LT(static_cast<double>(fro_diff(mul(adj(U), U), id)), 16 * kEps) << seed;
  EXPECT_LT(static_cast<double>(fro_diff(mul(mul(adj(Z), jm), Z), jm) / (nz * nz)), 8 * kEps)
      << seed;
}

TEST(Zhsvd2, RandomBlocksInBinary128) {
  int done_t = 0, done_h = 0;
  const int ranges[][2] = {{-1000, -900}, {-20, 20}, {900, 1000}, {-1060, 1020}};
  for (const auto &r : ranges)
    for (int s = 0; s < 400; ++s) {
      check_random(s, r[0], r[1], 1, 1, done_t);
      check_random(s + 7000, r[0], r[1], -1, -1, done_t);
      check_random(s + 9000, r[0], r[1], 1, -1, done_h);
      check_random(s + 11000, r[0], r[1], -1, 1, done_h);
    }
  EXPECT_EQ(done_t, 3200);
  EXPECT_GT(done_h, 1000);
}

TEST(Zhsvd2, TinyEntriesKeepRelativeAccuracy) {
  // Entries near 1e-300 (ES about 2018): the singular values of the real
  // triangle to a few ulps.
  zc a[4], u[4], z[4];
  block(a, {3e-300, 0}, {0, 0}, {1e-300, 0}, {2e-300, 0});
  const i32 j[2] = {1, 1};
  i32 info;
  ZHSVD2(a, j, u, z, 0.75, info);
  EXPECT_EQ(info & 1, 1);
  quad s1, s2;
  sv2(3e-300, 1e-300, 2e-300, s1, s2);
  EXPECT_LT(fabsq((a[0].re - s1) / s1), 8 * kEps);
  EXPECT_LT(fabsq((a[3].re - s2) / s2), 8 * kEps);
  // Entries near the largest value: no overflow.
  block(a, {6e307, -4e307}, {4e307, 0}, {-5e307, 1e306}, {1e300, 0});
  i32 es;
  zc s[4] = {a[0], a[1], a[2], a[3]};
  ZSCALEA(s, es);
  EXPECT_EQ(es, -1);
  ZHSVD2(a, j, u, z, 0.75, info);
  EXPECT_EQ(info, 7);
  EXPECT_TRUE(std::isfinite(a[0].re) && std::isfinite(a[3].re));
}

// ---------------------------------------------------------------- helpers

TEST(Ztransf, Dasum4AddsFromTheSmallest) {
  // Three squares of 2^-54 added to 1 from the smallest up give 1 + 2^-52;
  // from the largest down they would vanish.
  const double t = 0x1p-27;
  EXPECT_EQ(DASUM4(t, 1, t, t), 1 + 0x1p-52);
  EXPECT_EQ(DASUM4(t, t, -t, -1), 1 + 0x1p-52);
  EXPECT_EQ(DASUM4(3, -4, 0, 0), 25);
}

TEST(Ztransf, AdjointsAndHelpers) {
  zc a[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  UH2(a);
  EXPECT_EQ(a[0].im, -2);
  EXPECT_EQ(a[1].re, 5);
  EXPECT_EQ(a[1].im, -6);
  EXPECT_EQ(a[2].im, -4);
  zc b[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  const i32 j[2] = {1, -1};
  JZHJ2(b, j);
  EXPECT_EQ(b[1].re, -5);
  EXPECT_EQ(b[1].im, 6);
  EXPECT_EQ(b[3].im, -8);
  // Quotients and products against hand values.
  const zc q = ZZDIV({1, 0}, {0, 2});
  EXPECT_EQ(q.re, 0);
  EXPECT_EQ(q.im, -0.5);
  const zc m = ZZMUL({1, 2}, {3, 4});
  EXPECT_EQ(m.re, -5);
  EXPECT_EQ(m.im, 10);
  const zc f1 = ZFMA({2, 0}, {1, 1}, {1, 0}), f2 = ZFMA({0, 2}, {1, 1}, {1, 0}),
           f3 = ZFMA({1, 2}, {3, 4}, {1, 1});
  EXPECT_EQ(f1.re, 3);
  EXPECT_EQ(f1.im, 2);
  EXPECT_EQ(f2.re, -1);
  EXPECT_EQ(f2.im, 2);
  EXPECT_EQ(f3.re, -4);
  EXPECT_EQ(f3.im, 11);
  double r;
  zc e;
  ZPOLAR({-3, 4}, r, e);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(e.re, -0.6);
  EXPECT_EQ(e.im, 0.8);
  ZPOLAR({-0.0, 0}, r, e);  // the phase of a zero, signs of zeros aside
  EXPECT_EQ(std::fabs(e.re), 1);
  EXPECT_EQ(e.im, 0);
}

// The C library's hypot at run time (volatile operands: the compiler would
// fold a call on constants with a correctly rounded value).
double libm_hypot(double x, double y) {
  volatile double a = x, b = y;
  return std::hypot(a, b);
}

TEST(Ztransf, PhasesAndColumnNormsUseTheOrdinaryHypot) {
  // On these operands glibc's hypot is one ulp above the correctly rounded
  // hypotenuse (0x1.07077bfd25d0cp-1, 0x1.d4a10241247eap+28).
  const double a = 0x1.f7dbc8cf04c5bp-2, b = 0x1.2e6ae4c6f379dp-3;
  const double x = 0x1.d20d187c649e5p+24, y = -0x1.d3b90a6fdc131p+28;
  for (const zc z : {zc{a, -b}, zc{x, y}}) {
    double r;
    zc e;
    ZPOLAR(z, r, e);
    const double h = libm_hypot(z.re, z.im);
    EXPECT_EQ(bits(r), bits(h));
    EXPECT_EQ(e.re, std::fabs(z.re) / h);
    EXPECT_EQ(e.im, z.im / h);
  }
  // The real column (a, b) beside a zero column: sigma1 is the hypot of the
  // two entries scaled by 2^1022 (ES), scaled back.
  zc blk[4], u[4], z[4];
  block(blk, {a, 0}, {b, 0}, {0, 0}, {0, 0});
  const i32 j[2] = {1, 1};
  i32 info;
  ZHSVD2(blk, j, u, z, 0.75, info);
  EXPECT_EQ(info, 3);
  EXPECT_EQ(bits(blk[0].re),
            bits(std::ldexp(libm_hypot(std::ldexp(a, 1022), std::ldexp(b, 1022)), -1022)));
  EXPECT_EQ(blk[3].re, 0);
}

}  // namespace
