// The oracle itself: rounding into each format at the subnormal and the
// overflow edges (expected bit patterns worked out by hand), exact round
// trips, decimal conversion, single operations and their flags.
#include <gtest/gtest.h>

#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"

namespace {

using qt::u128;

template <class T> class Oracle : public ::testing::Test {};
TYPED_TEST_SUITE(Oracle, qt::RealTypes);

// k 2^e exactly, at a precision that holds it.
void set_2exp(qt::Mp &m, unsigned long k, long e) { mpfr_set_ui_2exp(m.v, k, e, MPFR_RNDN); }

template <class T> u128 inf_bits() {
  using F = qt::Fmt<T>;
  const u128 e = (static_cast<u128>(1) << F::EBITS) - 1;
  if constexpr (F::P == 64) return (e << 64) | (static_cast<u128>(1) << 63);  // explicit bit
  else return e << (F::P - 1);
}
template <class T> u128 max_bits() {
  if constexpr (qt::Fmt<T>::P == 64) return (static_cast<u128>(0x7ffe) << 64) | ~std::uint64_t(0);
  else return inf_bits<T>() - 1;
}

TYPED_TEST(Oracle, RoundsAtTheSubnormalAndOverflowEdges) {
  using T = TypeParam;
  using F = qt::Fmt<T>;
  const long t = F::MPFR_EMIN - 1;  // the smallest subnormal is 2^t, bits 1
  struct Case {
    unsigned long k;
    long e;
    u128 want;
  } const cases[] = {
      {1, t, 1},                   // the smallest subnormal
      {1, t - 1, 0},               // half of it: a tie, to even (zero)
      {3, t - 2, 1},               // three quarters: up
      {(1ul << 40) + 1, t - 41, 1},  // just above the half
      {3, t - 1, 2},               // 1.5 units: a tie, to even (2 units)
      {5, t - 1, 2},               // 2.5 units: a tie, to even (2 units)
  };
  for (const Case &c : cases) {
    qt::Mp m(200);
    set_2exp(m, c.k, c.e);
    EXPECT_EQ(qt::hex(qt::bits(qt::get<T>(m.v))), qt::hex(c.want)) << c.k << " 2^" << c.e;
    mpfr_neg(m.v, m.v, MPFR_RNDN);
    const u128 sign = static_cast<u128>(1) << (8 * F::BYTES - 1);
    EXPECT_EQ(qt::hex(qt::bits(qt::get<T>(m.v))), qt::hex(c.want | sign)) << "-" << c.k;
  }
  // The largest finite value, half an ulp above it (a tie to even: up, to
  // infinity) and a little below that.
  qt::Mp big(400);
  mpfr_set_ui_2exp(big.v, 1, F::EMAX + 1, MPFR_RNDN);
  qt::Mp half(400);
  mpfr_set_ui_2exp(half.v, 1, F::EMAX - F::P, MPFR_RNDN);
  mpfr_sub(big.v, big.v, half.v, MPFR_RNDN);  // 2^(EMAX+1) - ulp/2
  EXPECT_EQ(qt::hex(qt::bits(qt::get<T>(big.v))), qt::hex(inf_bits<T>()));
  mpfr_nextbelow(big.v);
  EXPECT_EQ(qt::hex(qt::bits(qt::get<T>(big.v))), qt::hex(max_bits<T>()));
  // get does not depend on MPFR's current exponent range, and leaves it.
  qt::Mp tiny(200);
  set_2exp(tiny, 3, t - 2);
  const mpfr_exp_t emin = mpfr_get_emin();
  mpfr_set_emin(-10);
  EXPECT_EQ(qt::hex(qt::bits(qt::get<T>(tiny.v))), qt::hex(1));
  EXPECT_EQ(mpfr_get_emin(), -10);
  mpfr_set_emin(emin);
}

TYPED_TEST(Oracle, ConversionsRoundTripEveryValue) {
  using T = TypeParam;
  std::mt19937_64 g(3);
  qt::Mp m(qt::Fmt<T>::P);
  for (int i = 0; i < 5000; ++i) {
    const T x = qt::random_finite<T>(g);
    EXPECT_EQ(qt::set(m.v, x), 0);
    ASSERT_TRUE(qt::same(qt::get<T>(m.v), x)) << qt::hex(qt::bits(x));
  }
  EXPECT_TRUE(qt::same(qt::get<T>(qt::Mp(-T(0), 64).v), -T(0)));
}

TEST(Oracle, DecimalTextsRoundOnceIntoEachFormat) {
  EXPECT_EQ(qt::from_decimal<double>("4.9406564584124654e-324"), 0x1p-1074);
  EXPECT_EQ(qt::from_decimal<double>("2.4703282292062327e-324"), 0.0);      // below half of it
  EXPECT_EQ(qt::from_decimal<double>("2.4703282292062328e-324"), 0x1p-1074);  // above
  EXPECT_EQ(qt::from_decimal<double>("1.7976931348623158e308"), 0x1.fffffffffffffp1023);
  EXPECT_TRUE(std::isinf(qt::from_decimal<double>("1.7976931348623159e308")));
  EXPECT_EQ(qt::from_decimal<float>("7e-46"), 0.0f);
  EXPECT_EQ(qt::from_decimal<float>("7.1e-46"), 0x1p-149f);
  // Just above the midpoint of 1 and its binary32 successor: one rounding
  // goes up, a rounding through binary64 would land on the midpoint.
  EXPECT_EQ(qt::from_decimal<float>("1.00000005960464477539062500000001"), 1.0f + 0x1p-23f);
  EXPECT_TRUE(qt::from_decimal<qt::quad>("6.475175119438025110924438958227646552e-4966") == 0x1p-16494Q);
  EXPECT_TRUE(qt::from_decimal<qt::quad>("3.3e-4966") == 0x1p-16494Q);  // above half of it
  EXPECT_TRUE(qt::from_decimal<qt::quad>("3.2e-4966") == 0);            // below
  EXPECT_EQ(qt::from_decimal<long double>("0.1"), 0.1L);
}

// The programs' ESw.dEe layout, against hand-written strings: the digits
// rounded to nearest, the exponent padded to its digits, the field to its
// width.
TEST(Oracle, ScientificLayoutOfThePrograms) {
  EXPECT_EQ(qt::es(0.5, 25, 17, 3), " 5.00000000000000000E-001");
  EXPECT_EQ(qt::es(-1024.0, 16, 9, 2), "-1.024000000E+03");
  EXPECT_EQ(qt::es(2.0f / 3.0f, 15, 9, 2), "6.666666865E-01");  // 11184811 / 2^24
  EXPECT_EQ(qt::es(0x1p-1074, 25, 17, 3), " 4.94065645841246544E-324");
}

TEST(Oracle, SingleOperationsAndTheirFlags) {
  // fma rounds once: (1 + 2^-52)(1 - 2^-52) - 1 = -2^-104 exactly.
  EXPECT_EQ(qt::Op<double>().fma(1 + 0x1p-52, 1 - 0x1p-52, -1), -0x1p-104);
  EXPECT_EQ(qt::Op<double>().add(qt::Op<double>().mul(1 + 0x1p-52, 1 - 0x1p-52), -1), 0.0);
  EXPECT_EQ(qt::Op<float>().mul(0x1p-100f, 0x1p-40f), 0x1p-140f);   // subnormal, exact
  EXPECT_EQ(qt::Op<float>().mul(0x1.8p-100f, 0x1p-50f), 0x1p-149f);  // 3/4 of a unit: up
  EXPECT_EQ(qt::Op<float>().mul(0x1.8p-100f, 0x1p-49f), 0x1p-148f);  // 1.5 units: to even
  EXPECT_TRUE(std::isinf(qt::Op<double>().add(0x1.fffffffffffffp1023, 0x1p971)));
  EXPECT_TRUE(qt::Op<qt::quad>().sqrt(2) * qt::Op<qt::quad>().sqrt(2) != 2);
  EXPECT_TRUE(qt::Op<qt::quad>().sqrt(4) == 2);
  EXPECT_EQ(qt::Op<long double>().hypot(3, 4), 5.0L);
  EXPECT_EQ(qt::Op<double>().rsqrt(0.25), 2.0);

  // Operands of eval are values of the format (they are set inside f, in
  // the format's own range when the result is below the normal range).
  auto sqrt_of = [](double x) {
    return qt::eval<double>([x](mpfr_ptr r) {
      qt::Mp a(x, 53);
      return mpfr_sqrt(r, a.v, MPFR_RNDN);
    });
  };
  auto mul_of = [](double x, double y) {
    return qt::eval<double>([x, y](mpfr_ptr r) {
      qt::Mp a(x, 53), b(y, 53);
      return mpfr_mul(r, a.v, b.v, MPFR_RNDN);
    });
  };
  EXPECT_EQ(qt::flagstr(sqrt_of(4).flags), "-");
  EXPECT_EQ(qt::flagstr(sqrt_of(2).flags), "X");
  EXPECT_TRUE(sqrt_of(-1).nan);
  EXPECT_EQ(qt::flagstr(sqrt_of(-1).flags), "I");
  const qt::Out<double> sub = mul_of(0x1.0000000000001p-537, 0x1.8p-537);  // 1.5(1 + 2^-52) units
  EXPECT_EQ(qt::flagstr(sub.flags), "UX");
  EXPECT_EQ(sub.v, 0x1p-1073);
  EXPECT_EQ(qt::flagstr(mul_of(0x1p-537, 0x1.8p-530).flags), "-");  // an exact subnormal
  EXPECT_EQ(mul_of(0x1p-537, 0x1.8p-530).v, 0x1.8p-1067);
  EXPECT_EQ(qt::flagstr(mul_of(0x1p-537, 0x1p-540).flags), "UX");  // to zero
  EXPECT_EQ(qt::flagstr(mul_of(0x1p600, 0x1p500).flags), "OX");
  EXPECT_TRUE(std::isinf(mul_of(0x1p600, 0x1p500).v));
}

TEST(Oracle, RandomValuesStayInTheirRange) {
  std::mt19937_64 g(11);
  for (int i = 0; i < 2000; ++i) {
    const double x = qt::random_in<double>(g, -3, 5);
    EXPECT_GE(std::fabs(x), 0x1p-3);
    EXPECT_LT(std::fabs(x), 0x1p5);
  }
  qt::Rng r(5);
  EXPECT_EQ(r.value<float>(200, false), 0x1.fffffep127f);  // would overflow: the largest
  EXPECT_EQ(r.value<float>(-200, true), -0.0f);            // far below the subnormals
}

}  // namespace
