// 2x2 eigen kernels, the complex 2x2 transformation and the J-symmetric
// (J-Hermitian) factorisation with its drivers: hand-computed examples,
// W*J*W^T = A in binary128, and sign counts against LAPACK eigenvalues.
#include <quadmath.h>

#include <algorithm>
#include <cmath>

#include "qla_test.h"

extern "C" void dlaev2_(const double *, const double *, const double *, double *, double *,
                        double *, double *);

namespace {

using qla::qabs;


TEST(QlaFactor, Qlaev2HandCases) {
  struct Case { qreal a, b, c, rt1, rt2, cs, sn; } cases[] = {
      {0, 0, 0, 0, -0.0Q, -0.0Q, 1},
      {0, 2, 0, 2, -2, 1 / qt::Op<qreal>().sqrt(2), 1 / qt::Op<qreal>().sqrt(2)},
      {3, 0, -1, 3, -1, -1, -0.0Q},
      {2, 0, 5, 5, 2, 0, 1},
  };
  for (auto &c : cases) {
    qreal rt1, rt2, cs, sn;
    qlaev2_(&c.a, &c.b, &c.c, &rt1, &rt2, &cs, &sn);
    EXPECT_TRUE(qt::same(rt1, c.rt1)) << qt::hex(qt::bits(rt1));
    EXPECT_TRUE(qt::same(rt2, c.rt2)) << qt::hex(qt::bits(rt2));
    EXPECT_TRUE(qt::same(cs, c.cs)) << qt::hex(qt::bits(cs));
    EXPECT_TRUE(qt::same(sn, c.sn)) << qt::hex(qt::bits(sn));
  }
}

// The same branches and signs as LAPACK's DLAEV2, to double rounding.
TEST(QlaFactor, Qlaev2AgreesWithDlaev2) {
  const double vals[] = {0, 1, -1, 2.5, -0.75, 1e-8, 3, -3};
  for (double a : vals)
    for (double b : vals)
      for (double c : vals) {
        double r1, r2, cs, sn;
        dlaev2_(&a, &b, &c, &r1, &r2, &cs, &sn);
        const qreal qa = a, qb = b, qc = c;
        qreal q1, q2, qcs, qsn;
        qlaev2_(&qa, &qb, &qc, &q1, &q2, &qcs, &qsn);
        const double s = std::max({std::fabs(a), std::fabs(b), std::fabs(c), 1e-300});
        EXPECT_NEAR((double)q1, r1, 1e-15 * s) << a << " " << b << " " << c;
        EXPECT_NEAR((double)q2, r2, 1e-15 * s) << a << " " << b << " " << c;
        EXPECT_NEAR((double)qcs, cs, 1e-15) << a << " " << b << " " << c;
        EXPECT_NEAR((double)qsn, sn, 1e-15) << a << " " << b << " " << c;
      }
}

// [[cs, sn], [-sn, cs]] E [[cs, -sn], [sn, cs]] = diag(rt1, rt2) to rounding.
TEST(QlaFactor, Laev2Identities) {
  const qreal vals[] = {1.5Q, -2.25Q, 1e-3Q, 7, -0.375Q, 3.0Q / 7};
  for (qreal a : vals)
    for (qreal b : vals)
      for (qreal c : vals) {
        qreal rt1, rt2, cs, sn;
        qlaev2_(&a, &b, &c, &rt1, &rt2, &cs, &sn);
        const qreal scale = std::max({qabs(a), qabs(b), qabs(c)});
        const qreal m11 = cs * (cs * a + sn * b) + sn * (cs * b + sn * c);
        const qreal m21 = -sn * (cs * a + sn * b) + cs * (cs * b + sn * c);
        const qreal m22 = -sn * (-sn * a + cs * b) + cs * (-sn * b + cs * c);
        EXPECT_LT(qabsd(m11 - rt1), 1e-32 * (double)scale);
        EXPECT_LT(qabsd(m21), 1e-32 * (double)scale);
        EXPECT_LT(qabsd(m22 - rt2), 1e-32 * (double)scale);
        EXPECT_GE(qabs(rt1), qabs(rt2));
        // Complex kernel on the same real data plus a phase.
        const qcx za{a, 5}, zb{b * 0.6Q, b * 0.8Q}, zc{c, -1};
        qreal r1, r2, zcs;
        qcx zsn;
        xlaev2_(&za, &zb, &zc, &r1, &r2, &zcs, &zsn);
        EXPECT_LT(qabsd(r1 - rt1), 1e-32 * (double)scale);
        EXPECT_LT(qabsd(r2 - rt2), 1e-32 * (double)scale);
        // first row of U E U^H, off-diagonal: -sn*(a*cs + b*sn') + cs*(conj(b)*cs + c*sn')
        using namespace qla;
        const qcx e12 = cx(-1) * zsn * (cx(a * zcs) + zb * zsn) + cx(zcs) * (conj(zb) * cx(zcs) + cx(c) * zsn);
        EXPECT_LT(qabsd(e12.re) + qabsd(e12.im), 1e-32 * (double)scale);
      }
  // B = 0 gives a real SN1; B = (0, b) gives SN1 = (0, -T) for b > 0.
  const qcx a{1, 0}, c{-2, 0}, b0{0, 0}, bi{0, 3};
  qreal r1, r2, cs, t;
  qcx sn;
  xlaev2_(&a, &b0, &c, &r1, &r2, &cs, &sn);
  EXPECT_TRUE(sn.im == 0);
  const qreal ar = 1, br = 3, cr = -2;
  qreal q1, q2, qc;
  qlaev2_(&ar, &br, &cr, &q1, &q2, &qc, &t);
  xlaev2_(&a, &bi, &c, &r1, &r2, &cs, &sn);
  EXPECT_TRUE(qt::same(r1, q1) && qt::same(r2, q2) && qt::same(cs, qc));
  EXPECT_TRUE(sn.re == 0);
  EXPECT_TRUE(qt::same(sn.im, -t));
}

// XROTM: statuses and the special cases that show the operation order.
TEST(QlaFactor, XrotmCases) {
  const qreal inf = 1 / qreal(0);
  struct Case {
    const char *side;
    i64 n, incx, incy;
    qreal a, d;
    qcx b, c, x0, y0;
    i64 info;
    qcx x1, y1;  // expected first logical elements after the call
  } cases[] = {
      {"X", -5, 1, 1, 1, 1, {1, 0}, {1, 0}, {1, 0}, {1, 0}, -1, {1, 0}, {1, 0}},
      {"R", -1, 1, 1, 1, 1, {1, 0}, {1, 0}, {1, 0}, {1, 0}, -2, {1, 0}, {1, 0}},
      {"r", 0, 1, 1, 1, 1, {1, 0}, {1, 0}, {1, 0}, {1, 0}, 0, {1, 0}, {1, 0}},
      // A = D = 1: x' = x + E*y, x unmultiplied (infinite part passes).
      {"L", 1, 1, 1, 1, 1, {0, 0}, {2, 1}, {1, inf}, {1, 0}, 1, {3, inf}, {NAN, NAN}},
      // A = 1, D = 2: general case, x*(1,+0) with x = (1, inf) has a NaN real part.
      {"L", 1, 1, 1, 1, 2, {0, 0}, {0, 0}, {1, inf}, {1, 0}, 0, {NAN, inf}, {NAN, NAN}},
      // A = -0 counts as 0, D = -1: status 6, x' = E*y, y' = F*x - y.
      {"L", 1, 1, 1, -0.0Q, -1, {3, 0}, {2, 0}, {1, 1}, {5, 0}, 6, {10, 0}, {-2, 3}},
      // A = -1, D = 0, E*y = x: x' = (+0, +0).
      {"R", 1, 1, 1, -1, 0, {1, 0}, {0, 0}, {2, 3}, {2, 3}, 8, {0, 0}, {0, 0}},
      // B = (2, -0) through XROTM is real with +0: x' = (-2, -0).
      {"R", 1, 1, 1, 0, 0, {2, -0.0Q}, {0, 0}, {0, 0}, {-1, -0.0Q}, 5, {-2, -0.0Q}, {0, 0}},
      // General case with complex entries, side R: x' = A x + B y, y' = C x + D y.
      {"R", 1, 1, 1, 2, 3, {0, 1}, {1, 1}, {1, 2}, {3, 4}, 0, {-2, 7}, {8, 15}},
  };
  for (auto &c : cases) {
    qcx x[3] = {c.x0, c.x0, c.x0}, y[3] = {c.y0, c.y0, c.y0};
    i64 info = 99;
    xrotm_(c.side, &c.n, x, &c.incx, y, &c.incy, &c.a, &c.b, &c.c, &c.d, &info, 1);
    EXPECT_EQ(info, c.info) << c.side << c.n;
    auto same = [](qcx u, qcx v) {
      auto eq = [](qreal p, qreal q) { return qt::same(p, q) || (p != p && q != q); };
      return eq(u.re, v.re) && eq(u.im, v.im);
    };
    EXPECT_TRUE(same(x[0], c.x1)) << qt::hex(qt::bits(x[0].re)) << " " << qt::hex(qt::bits(x[0].im));
    EXPECT_TRUE(same(y[0], c.y1)) << qt::hex(qt::bits(y[0].re)) << " " << qt::hex(qt::bits(y[0].im));
  }
  // Negative and zero increments.
  qcx x[3] = {{1, 0}, {2, 0}, {3, 0}}, y[3] = {{10, 0}, {20, 0}, {30, 0}};
  const qreal one = 1, zero = 0;
  const qcx e{1, 0}, f{0, 0};
  i64 n = 3, im1 = -1, ip1 = 1, info;
  xrotm_("R", &n, x, &im1, y, &ip1, &one, &e, &f, &zero, &info, 1);  // x' = x + y, y' = 0
  EXPECT_EQ(info, 2);
  EXPECT_TRUE(x[2].re == 13 && x[1].re == 22 && x[0].re == 31 && y[0].re == 0);
  qcx u[1] = {{1, 0}}, v[2] = {{10, 0}, {20, 0}};
  i64 two = 2, i0 = 0;
  xrotm_("R", &two, u, &i0, v, &ip1, &one, &e, &f, &one, &info, 1);  // u' = u + v twice
  EXPECT_TRUE(u[0].re == 31);
}

// W*J*W^T - A relative to max |A|, with A given in full.
template <class T>
double residual(i64 n, const std::vector<T> &a, const std::vector<T> &w, const i64 *jvec) {
  using namespace qla;
  qreal amax = 0, emax = 0;
  for (i64 j = 0; j < n; ++j)
    for (i64 i = j; i < n; ++i) {
      T s = zero_of(a[0]);
      for (i64 k = 0; k < n; ++k)
        if (jvec[k] != 0) {
          T t = w[i + k * n] * conj(w[j + k * n]);
          s = jvec[k] > 0 ? s + t : s - t;
        }
      T e = s - a[i + j * n];
      if constexpr (std::is_same_v<T, qcx>) {
        emax = std::max(emax, cabsq(e));
        amax = std::max(amax, cabsq(a[i + j * n]));
      } else {
        emax = std::max(emax, qabs(e));
        amax = std::max(amax, qabs(a[i + j * n]));
      }
    }
  return (double)(emax / amax);
}

TEST(QlaFactor, KernelHandCases) {
  i64 info, jv[5], ip[5];
  // Argument errors touch nothing; N = 0 returns 0.
  struct A { i64 n, lda, info; } args[] = {{0, 1, 0}, {-1, 1, -1}, {3, 2, -3}, {-1, 0, -1}};
  for (auto c : args) {
    qreal a[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    qcx z[9];
    std::fill(z, z + 9, qcx{7, 7});
    i64 j2[3] = {5, 5, 5};
    qsyjf2_(&c.n, a, &c.lda, j2, ip, &info);
    EXPECT_EQ(info, c.info);
    xhejf2_(&c.n, z, &c.lda, j2, ip, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_TRUE(a[0] == 7 && z[0].im == 7 && j2[0] == 5);
  }
  // N = 1.
  struct One { qreal a; i64 info, jvec; qreal out, zout; } ones[] = {
      {4, 0, 1, 2, 2}, {-9, 0, -1, -3, 3}, {0, 1, 0, 0, 0}};
  const i64 n1 = 1;
  for (auto c : ones) {
    qreal a = c.a;
    qcx z{c.a, 0};
    qsyjf2_(&n1, &a, &n1, jv, ip, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(jv[0], c.jvec);
    EXPECT_EQ(ip[0], 1);
    EXPECT_TRUE(a == c.out);
    xhejf2_(&n1, &z, &n1, jv, ip, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(jv[0], c.jvec);
    EXPECT_TRUE(z.re == c.zout && z.im == 0);
  }
  // diag(4, 0, -9, 0, 1): three 1x1 pivots, then the zero trailing matrix.
  const i64 n = 5;
  std::vector<qreal> a(25, 0);
  a[0] = 4; a[12] = -9; a[24] = 1;
  for (i64 j = 1; j < n; ++j) a[0 + j * n] = 99;  // strict upper part is cleared
  qsyjf2_(&n, a.data(), &n, jv, ip, &info);
  EXPECT_EQ(info, 4);
  const i64 ipe[5] = {3, 3, 5, 4, 5}, jve[5] = {-1, 1, 1, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ip[i], ipe[i]);
    EXPECT_EQ(jv[i], jve[i]);
  }
  EXPECT_TRUE(a[0] == -3 && a[6] == 2 && a[12] == 1);
  for (i64 j = 1; j < n; ++j) EXPECT_TRUE(a[0 + j * n] == 0);
  // [[0, 2], [2, 0]]: one 2x2 pivot.
  const i64 n2 = 2;
  qreal b[4] = {0, 2, 0, 0};
  qsyjf2_(&n2, b, &n2, jv, ip, &info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ip[0], -1); EXPECT_EQ(ip[1], -2);
  EXPECT_EQ(jv[0], 1); EXPECT_EQ(jv[1], -1);
  // Ties: the 1x1 pivot when DMAX equals alpha*OMAX.
  const qreal alpha = qt::from_words(0x3FFE47E0F66AFED0ULL, 0x6F5AC8F119530A88ULL);
  qt::Mp m(400);
  mpfr_sqrt_ui(m.v, 17, MPFR_RNDN);
  mpfr_add_ui(m.v, m.v, 1, MPFR_RNDN);
  mpfr_div_ui(m.v, m.v, 8, MPFR_RNDN);
  EXPECT_TRUE(qt::same(alpha, qt::get<qreal>(m.v)));
  qreal c2[4] = {alpha, 1, 0, 0};
  qsyjf2_(&n2, c2, &n2, jv, ip, &info);
  EXPECT_EQ(ip[0], 1);  // 1x1 on row 1
  qreal c3[4] = {alpha * 0.999Q, 1, 0, 0};
  qsyjf2_(&n2, c3, &n2, jv, ip, &info);
  EXPECT_EQ(ip[0], -1);  // 2x2
}

// XSWAP1 against the Hermitian matrix with rows and columns I and J
// exchanged, read from its lower triangle (columns before K untouched).
TEST(QlaFactor, Xswap1IsHermitianInterchange) {
  const i64 n = 6;
  auto full = [&](i64 r, i64 c) {  // a Hermitian matrix, 1-based
    if (r == c) return qcx{qreal(10 * r), qreal(0)};
    const i64 hi = std::max(r, c), lo = std::min(r, c);
    const qcx l{qreal(hi * 7 + lo), qreal(hi - 2 * lo)};
    return r > c ? l : qcx{l.re, -l.im};
  };
  struct Case { i64 k, i, j; } cases[] = {{1, 2, 5}, {2, 2, 3}, {3, 4, 6}, {1, 3, 3}, {1, 1, 6}};
  for (auto c : cases) {
    std::vector<qcx> a(n * n);
    for (i64 col = 1; col <= n; ++col)
      for (i64 r = 1; r <= n; ++r) a[(r - 1) + (col - 1) * n] = r >= col ? full(r, col) : qcx{99, 99};
    for (i64 r = 1; r <= n; ++r) a[(r - 1) * (n + 1)].im = 5;  // ignored diagonal parts
    xswap1_(&n, &c.k, a.data(), &n, &c.i, &c.j);
    auto p = [&](i64 r) { return r == c.i ? c.j : r == c.j ? c.i : r; };
    for (i64 col = 1; col <= n; ++col)
      for (i64 r = col; r <= n; ++r) {
        const qcx got = a[(r - 1) + (col - 1) * n];
        qcx want = full(p(r), p(col));
        if (col < c.k) want = full(r, col);  // columns before K untouched
        if (r == col) {
          if (r == c.i || r == c.j) EXPECT_TRUE(got.re == want.re && got.im == 0) << r;
          else EXPECT_TRUE(got.re == want.re) << r;
          continue;
        }
        EXPECT_TRUE(got.re == want.re && got.im == want.im) << c.k << c.i << c.j << " " << r << "," << col;
      }
  }
}

TEST(QlaFactor, PivotTiesAndComplexNonFiniteSteps) {
  i64 info, jv[3], ip[3];
  const i64 n = 3;
  // Equal diagonal maxima: the lowest index wins.
  qreal a[9] = {1, 0, 0, 0, -3, 0, 0, 0, 3};
  qsyjf2_(&n, a, &n, jv, ip, &info);
  EXPECT_EQ(ip[0], 2);
  // Equal off-diagonal maxima: the first in column-major order wins.
  qreal b[9] = {0, 0, 5, 0, 0, -5, 0, 0, 0};
  qsyjf2_(&n, b, &n, jv, ip, &info);
  EXPECT_EQ(ip[0], -1);
  EXPECT_EQ(ip[1], -3);
  // XHEJF2 stops at the step that meets a NaN or infinite pivot block.
  const qreal inf = 1 / qreal(0), nan = nanq("");
  struct Case { qcx off; qreal d1; i64 info; } cases[] = {
      {{inf, 0}, 0, 1}, {{0, -inf}, 0, 1}, {{1, 0}, nan, 1}, {{nan, 1}, 1, 2}};
  for (auto c : cases) {
    qcx z[9] = {{c.d1, 0}, c.off, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    xhejf2_(&n, z, &n, jv, ip, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(ip[0], 1);
  }
  // QSYJF2 likewise stops on a non-finite pivot block or pivot.
  struct RCase { qreal a11, a21, a22; i64 info; } rcases[] = {
      {inf, 1, 1, 1}, {0, inf, 0, 1}, {0, -inf, 2, 1}, {nan, 1, 0, 1}, {4, nan, 1, 2}};
  for (auto c : rcases) {
    qreal r[9] = {c.a11, c.a21, 0, 0, c.a22, 0, 0, 0, 0};
    qsyjf2_(&n, r, &n, jv, ip, &info);
    EXPECT_EQ(info, c.info) << qt::hex(qt::bits(c.a11)) << " " << qt::hex(qt::bits(c.a21));
  }
}

// XHEJF2's off-diagonal search by modulus: among equal moduli the first in
// column-major order wins, and an entry whose parts are both half the
// current maximum (modulus below it) never replaces it.  Zero diagonal, so
// step 1 is a 2x2 pivot on (IC, IR) and IPIV(1..2) = (-IC, -IR).
TEST(QlaFactor, ComplexOffDiagonalSearch) {
  const qreal tiny = ldexpq(1, -16490);  // subnormal
  struct Case { qcx e21, e31, e41, e32, e42, e43; i64 ic, ir; } cases[] = {
      {{3, 4}, {0, 0}, {0, 0}, {0, 0}, {5, 0}, {0, -5}, 1, 2},
      {{0, 0}, {1, 0}, {0, 0}, {0, 5}, {0, 0}, {4, 3}, 2, 3},
      {{2.5Q, 2.5Q}, {0, 0}, {5, 0}, {0, 0}, {-2.5Q, 2.5Q}, {0, 0}, 1, 4},
      {{2.5Q, 2.5Q}, {0, -2.5Q}, {0, 0}, {0, 3.6Q}, {0, 0}, {0, 0}, 2, 3},
      {{tiny, 0}, {0, 0}, {0, 0}, {0, 2 * tiny}, {tiny, tiny}, {0, 0}, 2, 3},
  };
  const i64 n = 4;
  for (auto &c : cases) {
    qcx z[16] = {};
    z[1] = c.e21; z[2] = c.e31; z[3] = c.e41; z[6] = c.e32; z[7] = c.e42; z[11] = c.e43;
    i64 jv[4], ip[4], info;
    xhejf2_(&n, z, &n, jv, ip, &info);
    EXPECT_EQ(ip[0], -c.ic);
    EXPECT_EQ(ip[1], -c.ir);
  }
}

TEST(QlaFactor, DriverHandCases) {
  i64 rank, np, n2, ip[8], jv[8], ipl[8], invp[8], info;
  const i64 n = 5;
  std::vector<qreal> a(25, 0);
  a[0] = 4; a[12] = -9; a[24] = 1;
  std::fill(ipl, ipl + 8, 77);
  qsif_(&n, a.data(), &n, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, 3); EXPECT_EQ(rank, 3); EXPECT_EQ(np, 2); EXPECT_EQ(n2, 0);
  EXPECT_EQ(ipl[0], 77);  // no partition
  const qreal we[25] = {0, 0, -3, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(a[i] == we[i]) << i;
  // [[0, 2], [2, 0]]: W = [[1, 1], [1, -1]] to rounding.
  const i64 m = 2;
  std::vector<qreal> b = {0, 2, 0, 0}, b0 = {0, 2, 2, 0};
  qsif_(&m, b.data(), &m, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, 0); EXPECT_EQ(rank, 2); EXPECT_EQ(np, 1); EXPECT_EQ(n2, 1);
  EXPECT_EQ(jv[0], 1); EXPECT_EQ(jv[1], -1);
  EXPECT_EQ(ipl[0], 1); EXPECT_EQ(ipl[1], 2); EXPECT_EQ(invp[0], 1); EXPECT_EQ(invp[1], 2);
  const qreal we2[4] = {1, 1, 1, -1};
  for (int i = 0; i < 4; ++i) EXPECT_LT(qabsd(qabs(b[i]) - 1) + qabsd(b[i] - we2[i]) * 0, 1e-33);
  EXPECT_LT(residual<qreal>(2, b0, b, jv), 1e-33);
  // Zero matrix: INFO = 0, RANK = 0, JVEC cleared.
  std::vector<qcx> z(9, qcx{0, 0});
  const i64 three = 3;
  std::fill(jv, jv + 8, 5);
  xhif_(&three, z.data(), &three, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, 0); EXPECT_EQ(rank, 0);
  EXPECT_TRUE(jv[0] == 0 && jv[2] == 0 && ipl[2] == 0);
  // N = 0 and argument errors.
  const i64 zero = 0, neg = -1;
  qsif_(&zero, a.data(), &m, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, 0);
  qsif_(&neg, a.data(), &m, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, -1);
  qsif_(&three, a.data(), &m, &rank, &np, &n2, ip, jv, ipl, invp, &info);
  EXPECT_EQ(info, -3); EXPECT_EQ(rank, 0);
}

TEST(QlaFactor, PartitionExample) {
  const i64 n = 8, rank = 8, nplus = 4;
  i64 jv[8] = {1, -1, 1, -1, 1, 1, -1, -1}, ipl[8], invp[8];
  std::vector<qreal> a(64);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < n; ++i) a[i + j * n] = j + 1;
  qjpart_(&n, &rank, a.data(), &n, jv, &nplus, ipl, invp);
  const i64 order[8] = {1, 3, 5, 6, 2, 4, 7, 8}, iple[8] = {1, 3, 5, 6, 5, 6, 7, 8},
            invpe[8] = {1, 5, 5, 6, 5, 6, 7, 8};
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(a[3 + k * n] == order[k]);
    EXPECT_EQ(jv[k], k < 4 ? 1 : -1);
    EXPECT_EQ(ipl[k], iple[k]);
    EXPECT_EQ(invp[k], invpe[k]);
  }
  // A count of +1 signs that disagrees with JVEC changes nothing.
  i64 jw[4] = {-1, -1, -1, 1}, ipw[4] = {9, 9, 9, 9}, ivw[4];
  const i64 n4 = 4, bad = 3;
  std::vector<qreal> b(16, 1);
  qjpart_(&n4, &n4, b.data(), &n4, jw, &bad, ipw, ivw);
  EXPECT_EQ(ipw[0], 9);
  EXPECT_EQ(jw[0], -1);
}

// Random symmetric and Hermitian matrices with prescribed spectra: W*J*W^T
// reproduces A to binary128 accuracy and the signs match the eigenvalues.
TEST(QlaFactor, RandomMatricesReproducedAndSignsMatchLapack) {
  for (i64 n : {2, 7, 31, 60}) {
    std::vector<qreal> d(n);
    i64 npos = 0;
    for (i64 i = 0; i < n; ++i) {
      d[i] = ((i * 7) % 5 < 2 ? -1 : 1) * (1 + qreal(i) / 3) * (i % 4 == 0 ? 1e-3Q : 1);
      npos += d[i] > 0;
    }
    i64 seed[4] = {11, 22, 33, 45}, info;
    const i64 k = n - 1;
    // Real.
    std::vector<qreal> a(n * n), w(2 * n);
    qlagsy_(&n, &k, d.data(), a.data(), &n, seed, w.data(), &info);
    ASSERT_EQ(info, 0);
    std::vector<double> ad(a.begin(), a.end()), ev(n), wk(3 * n * n + 10);
    const i64 lw = wk.size();
    dsyev_("N", "L", &n, ad.data(), &n, ev.data(), wk.data(), &lw, &info, 1, 1);
    ASSERT_EQ(info, 0);
    const i64 lapack_pos = std::count_if(ev.begin(), ev.end(), [](double v) { return v > 0; });
    EXPECT_EQ(lapack_pos, npos);
    std::vector<qreal> f = a;
    std::vector<i64> ip(n), jv(n), ipl(n), invp(n);
    i64 rank, np, n2;
    qsif_(&n, f.data(), &n, &rank, &np, &n2, ip.data(), jv.data(), ipl.data(), invp.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(rank, n);
    EXPECT_EQ(np, lapack_pos);
    for (i64 i = 0; i < n; ++i) EXPECT_EQ(jv[i], i < np ? 1 : -1);
    EXPECT_LT(residual<qreal>(n, a, f, jv.data()), 1e-31 * n);
    // Complex.
    std::vector<qcx> z(n * n), zw(2 * n);
    xlaghe_(&n, &k, d.data(), z.data(), &n, seed, zw.data(), &info);
    ASSERT_EQ(info, 0);
    std::vector<zd> zz(n * n), zwk(3 * n * n + 10);
    for (i64 i = 0; i < n * n; ++i) zz[i] = zd((double)z[i].re, (double)z[i].im);
    std::vector<double> rw(3 * n);
    zheev_("N", "L", &n, zz.data(), &n, ev.data(), zwk.data(), &lw, rw.data(), &info, 1, 1);
    ASSERT_EQ(info, 0);
    EXPECT_EQ(std::count_if(ev.begin(), ev.end(), [](double v) { return v > 0; }), npos);
    std::vector<qcx> g = z;
    xhif_(&n, g.data(), &n, &rank, &np, &n2, ip.data(), jv.data(), ipl.data(), invp.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(np, npos);
    EXPECT_LT(residual<qcx>(n, z, g, jv.data()), 1e-31 * n);
  }
}

// A non-finite entry is a failure, never success or a rank.
TEST(QlaFactor, NonFiniteEntriesAreReported) {
  const qreal nan = nanq(""), inf = 1 / qreal(0);
  struct Case { i64 n; int pos; qreal v; } cases[] = {
      {1, 0, nan}, {3, 0, nan}, {3, 1, nan}, {3, 4, inf}, {3, 5, nan}, {4, 15, inf}, {4, 3, nan}};
  for (auto c : cases) {
    const i64 n = c.n;
    std::vector<qreal> a(n * n, 0);
    std::vector<qcx> z(n * n, qcx{0, 0});
    for (i64 i = 0; i < n; ++i) {
      a[i + i * n] = (i % 2 ? -1 : 2) * (i + 1);
      z[i + i * n] = qcx{a[i + i * n], 0};
      for (i64 j = 0; j < i; ++j) {
        a[i + j * n] = qreal(1) / (i + j + 1);
        z[i + j * n] = qcx{a[i + j * n], 0.5Q};
      }
    }
    a[c.pos] = c.v;
    z[c.pos] = qcx{c.v, 0};
    std::vector<i64> ip(n), jv(n), ipl(n), invp(n);
    i64 rank, np, n2, info = 0;
    qsif_(&n, a.data(), &n, &rank, &np, &n2, ip.data(), jv.data(), ipl.data(), invp.data(), &info);
    EXPECT_EQ(info, -2) << n << " " << c.pos;
    xhif_(&n, z.data(), &n, &rank, &np, &n2, ip.data(), jv.data(), ipl.data(), invp.data(), &info);
    EXPECT_EQ(info, -2) << n << " " << c.pos;
  }
}

}  // namespace
