// The 48-bit uniform stream against LAPACK's DLARAN/DLARUV (exact in double),
// and the normal, disc and circle draws against independent evaluations.
#include <quadmath.h>

#include "qla_test.h"

namespace {

const i64 kSeeds[][4] = {{0, 0, 0, 1}, {1, 2, 3, 5}, {4095, 4095, 4095, 4095}, {1234, 567, 89, 11}};

TEST(QlaRandom, UniformMatchesDlaranBitForBit) {
  for (auto &s : kSeeds) {
    i64 q[4] = {s[0], s[1], s[2], s[3]}, d[4] = {s[0], s[1], s[2], s[3]};
    for (int k = 0; k < 300; ++k) {
      const qreal u = qlaran_(q);
      const double v = dlaran_(d);
      // A draw is a 48-bit state divided by 2^48, which fits a double's 53-bit significand, so
      // widening v loses nothing and a bitwise comparison is fair.
      ASSERT_TRUE(qt::same(u, (qreal)v)) << "draw " << k;
      ASSERT_GT(u, 0);
      ASSERT_LT(u, 1);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
  }
}

TEST(QlaRandom, QlaruvMatchesDlaruvAndCapsAt128) {
  for (auto &s : kSeeds) {
    i64 q[4] = {s[0], s[1], s[2], s[3]}, d[4] = {s[0], s[1], s[2], s[3]};
    for (i64 n : {1, 7, 128, 200}) {
      // Both buffers start at -1 and are compared over all 200 entries, so a write past n, or past
      // entry 128 when n is 200, would show up. The seeds carry over from one n to the next.
      std::vector<qreal> x(200, -1);
      std::vector<double> y(200, -1);
      qlaruv_(q, &n, x.data());
      dlaruv_(d, &n, y.data());
      for (int i = 0; i < 200; ++i) ASSERT_TRUE(qt::same(x[i], (qreal)y[i])) << n << " " << i;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
    }
  }
}

TEST(QlaRandom, MultiplierTableRows) {
  // From the seed 1 the k-th state is a^k mod 2^48, i.e. row k of the table.
  i64 s[4] = {0, 0, 0, 1};
  const qreal u = qlaran_(s);
  // The numerator is the new state: ((494*4096 + 322)*4096 + 2508)*4096 + 2549 = 33952834046453.
  EXPECT_TRUE(qt::same(u, (qreal)33952834046453.0 * 0x1p-48Q));
  EXPECT_EQ(s[0], 494); EXPECT_EQ(s[1], 322); EXPECT_EQ(s[2], 2508); EXPECT_EQ(s[3], 2549);
  i64 t[4] = {0, 0, 0, 1};
  i64 n = 128;
  qreal x[128];
  qlaruv_(t, &n, x);
  // After 128 values the seed holds a^128, the last row of the table.
  EXPECT_EQ(t[0], 545); EXPECT_EQ(t[1], 2366); EXPECT_EQ(t[2], 3801); EXPECT_EQ(t[3], 1537);
  EXPECT_NEAR((double)x[1], 0.6438459108216854, 1e-16);
  EXPECT_NEAR((double)x[2], 0.0623417157701631, 1e-16);
}

TEST(QlaRandom, VectorDrawCountsAndUnchangedOutputs) {
  // steps is the number of uniforms consumed: one per real value, two per real normal or complex
  // value, so 65 real normals take 130. An unknown idist still advances the seed, while n <= 0
  // leaves it alone. Totals of 130 and 140 exceed the 128 uniforms one qlaruv_ call can give.
  struct Case { i64 idist, n, steps; bool complex; } cases[] = {
      {1, 130, 130, false}, {2, 65, 65, false}, {3, 65, 130, false}, {7, 10, 10, false},
      {1, 70, 140, true},   {3, 3, 6, true},    {5, 2, 4, true},     {9, 4, 8, true},
      {3, 0, 0, false},     {3, -2, 0, true}};
  for (auto &c : cases) {
    i64 s[4] = {1, 2, 3, 5}, r[4] = {1, 2, 3, 5};
    // The reference seed is stepped one uniform at a time, so the final comparison checks
    // consumption without looking at the values.
    for (i64 k = 0; k < c.steps; ++k) dlaran_(r);
    std::vector<qreal> x(200, 42);
    std::vector<qcx> z(200, qcx{42, 42});
    if (c.complex) xlarnv_(&c.idist, s, &c.n, z.data());
    else qlarnv_(&c.idist, s, &c.n, x.data());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i], r[i]) << c.idist << " " << c.n;
    const bool unchanged = c.idist > (c.complex ? 5 : 3) || c.n <= 0;
    if (unchanged) {
      for (int i = 0; i < 10; ++i) EXPECT_TRUE(x[i] == 42 && z[i].re == 42 && z[i].im == 42);
    }
  }
  // Distribution 1 reproduces QLARAN value by value.
  i64 s[4] = {7, 8, 9, 11}, r[4] = {7, 8, 9, 11}, n = 130, one = 1;
  std::vector<qreal> x(130);
  qlarnv_(&one, s, &n, x.data());
  for (int i = 0; i < 130; ++i) ASSERT_TRUE(qt::same(x[i], qlaran_(r)));
}

// Independent binary128 evaluation of the normal value with the angle
// constant taken from its bit pattern.
qreal normal_ref(qreal t1, qreal t2) {
  const qreal tp = qt::from_words(0x4001921FB54442D1ULL, 0x8469898CC511E068ULL);
  // t1 lies strictly between 0 and 1, so its logarithm is negative and the root's argument
  // positive. Results are compared bit for bit, so regrouping these operations could break the
  // test.
  return qt::Op<qreal>().sqrt(-(2 * logq(t1))) * cosq(tp * t2);
}

TEST(QlaRandom, NormalDrawsMatchBinary128EvaluationAndLapack) {
  for (auto &s0 : kSeeds) {
    i64 q[4] = {s0[0], s0[1], s0[2], s0[3]}, d[4] = {s0[0], s0[1], s0[2], s0[3]};
    i64 three = 3, n = 70;
    std::vector<qreal> x(70);
    std::vector<double> y(70);
    qlarnv_(&three, q, &n, x.data());
    dlarnv_(&three, d, &n, y.data());
    i64 u[4] = {s0[0], s0[1], s0[2], s0[3]};
    for (int i = 0; i < 70; ++i) {
      // Declarators are initialised left to right, so t1 gets the earlier uniform; the radius and
      // the angle depend on that order.
      const qreal t1 = qlaran_(u), t2 = qlaran_(u);
      ASSERT_TRUE(qt::same(x[i], normal_ref(t1, t2))) << i;
      EXPECT_NEAR((double)x[i], y[i], 1e-14);
    }
    // QLARND and DLARND, distributions 1 to 3.
    for (i64 dist = 1; dist <= 3; ++dist) {
      for (int k = 0; k < 20; ++k) {
        const qreal a = qlarnd_(&dist, q);
        const double b = dlarnd_(&dist, d);
        // Distributions 1 and 2 are u and 2u - 1, both exact in double for a 48-bit u. Only the
        // normal goes through rounded functions and needs a tolerance.
        if (dist < 3) ASSERT_TRUE(qt::same(a, (qreal)b));
        else EXPECT_NEAR((double)a, b, 1e-14);
      }
      for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
    }
    i64 four = 4;
    // An unknown distribution returns 1 yet still consumes one uniform, which the single dlaran_
    // step mirrors.
    EXPECT_TRUE(qlarnd_(&four, q) == 1);
    dlaran_(d);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
  }
}

TEST(QlaRandom, ComplexDrawsMatchZlarnd) {
  for (auto &s0 : kSeeds) {
    for (i64 dist = 1; dist <= 5; ++dist) {
      i64 q[4] = {s0[0], s0[1], s0[2], s0[3]}, d[4] = {s0[0], s0[1], s0[2], s0[3]};
      for (int k = 0; k < 10; ++k) {
        const qcx a = xlarnd_(&dist, q);
        const zd b = zlarnd_(&dist, d);
        EXPECT_NEAR((double)a.re, b.real(), 1e-14) << dist;
        EXPECT_NEAR((double)a.im, b.imag(), 1e-14) << dist;
      }
      for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
      // 67 complex values need 134 uniforms, again more than one batch of 128.
      i64 n = 67;
      std::vector<qcx> x(n);
      std::vector<zd> y(n);
      xlarnv_(&dist, q, &n, x.data());
      zlarnv_(&dist, d, &n, y.data());
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR((double)x[i].re, y[i].real(), 1e-14);
        EXPECT_NEAR((double)x[i].im, y[i].imag(), 1e-14);
      }
      for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], d[i]);
    }
  }
  // The circle value is exactly (cos, sin) of the angle.
  i64 s[4] = {1, 2, 3, 5}, u[4] = {1, 2, 3, 5}, five = 5;
  const qcx e = xlarnd_(&five, s);
  // The circle draw consumes two uniforms but uses only the second, so the first is discarded
  // here.
  qlaran_(u);
  const qreal t2 = qlaran_(u);
  const qreal ang = qt::from_words(0x4001921FB54442D1ULL, 0x8469898CC511E068ULL) * t2;
  EXPECT_TRUE(qt::same(e.re, cosq(ang)));
  EXPECT_TRUE(qt::same(e.im, sinq(ang)));
}

}  // namespace
