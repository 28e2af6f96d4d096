// Column rotations and the 2x2 kernel wrappers, every precision.
#include <gtest/gtest.h>

#include <limits>

#include "ljt2.h"
#include "pair_util.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "rtt.h"

namespace {

using osj::cplx;
using osj::real_t;

template <class W> class Rot : public ::testing::Test {};
TYPED_TEST_SUITE(Rot, qt::SolverTypesOf<cplx>);

// X = c*(x + T y) and Y = c*(y -+ conj(T) x), one MPFR operation at a time,
// in the fma order of the definition.
template <class W>
void rot_ref(bool hyp, W &x, W &y, real_t<W> c, W t) {
  using R = real_t<W>;
  qt::Op<R> op;
  if constexpr (osj::is_complex_v<W>) {
    const W a = x, b = y;
    x.re = op.mul(c, op.fma(b.re, t.re, op.fma(-b.im, t.im, a.re)));
    x.im = op.mul(c, op.fma(b.re, t.im, op.fma(b.im, t.re, a.im)));
    if (hyp) {
      y.re = op.mul(c, op.fma(a.re, t.re, op.fma(-a.im, -t.im, b.re)));
      y.im = op.mul(c, op.fma(a.re, -t.im, op.fma(a.im, t.re, b.im)));
    } else {
      y.re = op.mul(c, op.fma(a.re, -t.re, op.fma(-a.im, t.im, b.re)));
      y.im = op.mul(c, op.fma(a.re, t.im, op.fma(a.im, -t.re, b.im)));
    }
  } else {
    const W a = x, b = y;
    x = op.mul(c, op.fma(b, t, a));
    y = op.mul(c, op.fma(a, hyp ? t : -t, b));
  }
}

template <class W> W fx_one() {
  if constexpr (osj::is_complex_v<W>) {
    return W{1, 0};
  } else {
    return W(1);
  }
}

template <class W> real_t<W> partmax(W v) {
  if constexpr (osj::is_complex_v<W>) {
    const auto a = osj::fabs_(v.re), b = osj::fabs_(v.im);
    return a > b ? a : b;
  } else {
    return osj::fabs_(v);
  }
}

TYPED_TEST(Rot, BothFormsMatchStepwiseReference) {
  using W = TypeParam;
  using R = real_t<W>;
  std::mt19937_64 rng(4242);
  for (int m : {0, 1, 3, 4, 5, 9, 130}) {
    for (bool hyp : {false, true}) {
      std::vector<W> x(m), y(m);
      for (int i = 0; i < m; ++i) {
        x[i] = qt::random_in<W>(rng, -8, 8);
        y[i] = qt::random_in<W>(rng, -8, 8);
      }
      std::vector<W> ex = x, ey = y;
      const R c = R(1) + osj::fabs_(qt::random_in<R>(rng, -4, -1));
      const W t = qt::random_in<W>(rng, -3, 0);
      R emx = R(0.5);
      for (int i = 0; i < m; ++i) {
        rot_ref(hyp, ex[i], ey[i], c, t);
        const R a = partmax(ex[i]), b = partmax(ey[i]);
        const R mm = a > b ? a : b;
        emx = emx > mm ? emx : mm;
      }
      for (int track : {0, 1}) {
        std::vector<W> xx = x, yy = y;
        R mx = R(0.5);
        int info = track;
        if (hyp) {
          osj::rth<W>(m, xx.data(), yy.data(), c, t, mx, info);
        } else {
          osj::rtt<W>(m, xx.data(), yy.data(), c, t, mx, info);
        }
        EXPECT_EQ(info, track);
        for (int i = 0; i < m; ++i) {
          ASSERT_TRUE(qt::same(xx[i], ex[i])) << "m=" << m << " i=" << i;
          ASSERT_TRUE(qt::same(yy[i], ey[i])) << "m=" << m << " i=" << i;
        }
        EXPECT_TRUE(qt::same(mx, track ? emx : R(0.5)));
      }
    }
  }
}

// M < 0 gives -1 whatever INFO was on entry; otherwise a negative INFO
// returns at once, unchanged, and M = 0 touches nothing.
TYPED_TEST(Rot, StatusAndLength) {
  using W = TypeParam;
  using R = real_t<W>;
  W x[2] = {}, y[2] = {};
  R mx = 3;
  const W t{};
  for (int in : {-3, 0, 2}) {
    int info = in;
    osj::rtt<W>(-1, x, y, R(1), t, mx, info);
    EXPECT_EQ(info, -1);
    info = in;
    osj::rth<W>(-1, x, y, R(1), t, mx, info);
    EXPECT_EQ(info, -1);
    info = in;
    osj::rth<W>(0, x, y, R(1), t, mx, info);
    EXPECT_EQ(info, in);
    EXPECT_EQ(mx, R(3));
  }
  // A negative INFO with M > 0: nothing rotated, MX not read.
  W a[1], b[1];
  a[0] = fx_one<W>();
  b[0] = W{};
  int info = -2;
  osj::rtt<W>(1, a, b, R(2), fx_one<W>(), mx, info);
  EXPECT_EQ(info, -2);
  EXPECT_TRUE(qt::same(a[0], fx_one<W>()));
  EXPECT_TRUE(qt::same(b[0], W{}));
}

// The running maximum follows the one-at-a-time comparisons also when a NaN
// is written: a NaN in X is passed over, a NaN in Y replaces MX until the
// next value; the same in the vector and the scalar stretch of a column.
TEST(Rot, RunningMaximumWithNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { int at; bool in_y; double expect; };
  // X = (3, 1, 1, ..., 1, 2) with m = 11, Y = 0 except the NaN (which the
  // rotation with CS = 1, T = 0 carries into both new entries of its row).
  const Case cases[] = {{1, false, 2}, {1, true, 2}, {9, true, 2},
                        {10, true, nan}, {10, false, nan}, {5, true, 2}};
  for (const Case &c : cases) {
    std::vector<double> x(11, 1.0), y(11, 0.0);
    x[0] = 3;
    x[10] = 2;
    (c.in_y ? y : x)[c.at] = nan;
    double mx = 0.5;
    int info = 1;
    const double one = 1, zero = 0;
    const int m = 11;
    DRTT(&m, x.data(), y.data(), &one, &zero, &mx, &info);
    if (c.expect != c.expect) {
      EXPECT_TRUE(mx != mx) << c.at;
    } else {
      EXPECT_EQ(mx, c.expect) << c.at << " " << c.in_y;
    }
  }
  // Complex: the larger part, not the modulus.  In row 2 the new X is
  // (NaN, 1), measured 1, and the new Y (NaN, NaN), measured NaN, which
  // replaces MX; row 3 (zeros) then sets MX = 0.
  cplx<double> zx[3] = {{3, 4}, {nan, 1}, {0, 0}}, zy[3] = {};
  double mx = 0, one = 1, zero = 0;
  int info = 1, m = 1;
  ZRTT(&m, zx, zy, &one, &zero, &zero, &mx, &info);
  EXPECT_EQ(mx, 4);
  m = 3;
  mx = 0;
  ZRTT(&m, zx, zy, &one, &zero, &zero, &mx, &info);
  EXPECT_EQ(mx, 0);
}

// ----------------------------------------------------------------- wrappers

TYPED_TEST(Rot, WrappersZeroOffDiagonal) {
  using W = TypeParam;
  using R = real_t<W>;
  if constexpr (std::is_same_v<W, cplx<crq::q128>>) {
    // The binary128 complex rotation kernel rejects a zero off-diagonal.
    W a21{};
    R cs = 7;
    W tn{};
    int info = 0;
    osj::ljtu2<W>(R(2), R(1), a21, cs, tn, info);
    EXPECT_EQ(info, -9);
    return;
  }
  for (R sgn : {R(1), R(-1)}) {
    W a21{};
    if constexpr (osj::is_complex_v<W>) {
      a21.re = sgn * R(0);
    } else {
      a21 = sgn * R(0);
    }
    W a = a21, tn{};
    R cs = 7;
    int info = 0;
    osj::ljtu2<W>(R(2), R(1), a, cs, tn, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(cs, R(1));
    a = a21;
    R ch = osj::rtraits<R>::bound();
    info = 0;
    osj::ljtv2<W>(R(2), R(1), a, ch, tn, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ch, R(1));
    if constexpr (osj::is_complex_v<W>) {
      EXPECT_EQ(a.re, R(0));
      EXPECT_EQ(a.im, R(1));  // the kernel's status: the tanh-mode bit
    } else {
      EXPECT_EQ(a, R(0));
    }
  }
}

TYPED_TEST(Rot, WrapperRotationAndClamp) {
  using W = TypeParam;
  using R = real_t<W>;
  // [[2, 1], [1, 1]]: a trigonometric rotation with t > 0, and a hyperbolic
  // one that needs |tanh| = 2/3 < 0.8.
  W a21{};
  if constexpr (osj::is_complex_v<W>) {
    a21.re = 1;
  } else {
    a21 = 1;
  }
  W a = a21, tn{};
  R cs = 0;
  int info = 0;
  osj::ljtu2<W>(R(2), R(1), a, cs, tn, info);
  EXPECT_EQ(info, 1);
  EXPECT_LT(cs, R(1));
  EXPECT_GT(static_cast<double>(osj::pu::re(tn)), 0.0);
  if constexpr (osj::is_complex_v<W>) {
    EXPECT_GT(a.re, R(0));
    EXPECT_EQ(a.im, R(1));
  } else {
    EXPECT_TRUE(qt::same(a, tn));
  }
  // Hyperbolic: 2|a21| >= a11 + a22 clamps tanh to -0.8.
  R ch = osj::rtraits<R>::bound();
  a = a21;
  info = 0;
  osj::ljtv2<W>(R(1), R(1), a, ch, tn, info);
  EXPECT_EQ(info, 2);
  const R t = osj::pu::re(a);
  EXPECT_TRUE(qt::same(t, -osj::rtraits<R>::bound()));
  EXPECT_GT(ch, R(1.66));
  // A non-finite A22: the kernel's code, A21 untouched.
  const R inf = std::numeric_limits<double>::infinity();
  a = a21;
  info = 0;
  osj::ljtu2<W>(R(1), inf, a, cs, tn, info);
  EXPECT_EQ(info, -2);
  EXPECT_TRUE(qt::same(a, a21));
  info = 0;
  ch = osj::rtraits<R>::bound();
  osj::ljtv2<W>(R(1), inf, a, ch, tn, info);
  EXPECT_EQ(info, -2);
  EXPECT_TRUE(qt::same(a, a21));
}

}  // namespace
