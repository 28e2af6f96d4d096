// qzt::fp against the C library and the format constants of <cfloat> and
// libquadmath: constants, finiteness on the encoding, frexp and its
// exponent, the power-of-two scaling (bits and IEEE flags as scalbn's), and
// the magnitude and sign helpers, in the four real types.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <quadmath.h>

#include "qzt/fp.h"

namespace {

using Q = __float128;

// The library functions and the format constants by type.
template <class T> struct lib {
  using L = std::numeric_limits<T>;
  static constexpr int digits = L::digits, max_exp = L::max_exponent, min_exp = L::min_exponent;
  static T denorm_min() { return L::denorm_min(); }
  static T min() { return L::min(); }
  static T max() { return L::max(); }
  static T epsilon() { return L::epsilon(); }
  static T frexp(T x, int *e) { return std::frexp(x, e); }
  static T scalbn(T x, int s) { return std::scalbn(x, s); }
  static T inf() { return L::infinity(); }
  static T nan() { return L::quiet_NaN(); }
};
template <> struct lib<Q> {
  static constexpr int digits = FLT128_MANT_DIG, max_exp = FLT128_MAX_EXP,
                       min_exp = FLT128_MIN_EXP;
  static Q denorm_min() { return FLT128_DENORM_MIN; }
  static Q min() { return FLT128_MIN; }
  static Q max() { return FLT128_MAX; }
  static Q epsilon() { return FLT128_EPSILON; }
  static Q frexp(Q x, int *e) { return frexpq(x, e); }
  static Q scalbn(Q x, int s) { return scalbnq(x, s); }
  static Q inf() { return __builtin_infq(); }
  static Q nan() { return nanq(""); }
};

// Bits of a value (the 80 meaningful bits of the x87 type).
template <class T> bool same_bits(T a, T b) {
  return std::memcmp(&a, &b, std::is_same_v<T, long double> ? 10 : sizeof(T)) == 0;
}

// Finite values over the whole range: zeros, subnormals, normals near both
// ends and near 1, of both signs.
template <class T> std::vector<T> finite_values() {
  using L = lib<T>;
  std::vector<T> v = {T(0), T(1), T(0.75), T(3), L::denorm_min(), L::denorm_min() * T(5),
                      L::min() / T(3), L::min(), L::min() * T(1.5), L::max(), L::max() / T(3),
                      T(1) / T(3), T(1e10), T(1e-10)};
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

template <class T> class Fp : public ::testing::Test {};
using Types = ::testing::Types<float, double, long double, Q>;
TYPED_TEST_SUITE(Fp, Types);

TYPED_TEST(Fp, ConstantsAreTheFormats) {
  using T = TypeParam;
  using F = qzt::fp<T>;
  using L = lib<T>;
  EXPECT_EQ(F::digits, L::digits);
  EXPECT_EQ(F::max_exp, L::max_exp);
  EXPECT_EQ(F::min_exp, L::min_exp);
  EXPECT_TRUE(same_bits(F::tiny, L::denorm_min()));
  EXPECT_TRUE(same_bits(F::norm, L::min()));
  EXPECT_TRUE(same_bits(F::huge, L::max()));
  EXPECT_TRUE(same_bits(F::eps, L::epsilon() / T(2)));  // unit roundoff
}

TYPED_TEST(Fp, FiniteOnTheEncoding) {
  using T = TypeParam;
  using F = qzt::fp<T>;
  for (T x : finite_values<T>()) EXPECT_TRUE(F::finite(&x) && F::finite(x));
  const T inf = lib<T>::inf(), ninf = -inf, nan = lib<T>::nan();
  EXPECT_FALSE(F::finite(&inf));
  EXPECT_FALSE(F::finite(&ninf));
  EXPECT_FALSE(F::finite(&nan));
  if constexpr (std::is_same_v<T, long double>) {
    // An unnormal (integer bit clear under a nonzero exponent) is not a
    // number to the x87; a pseudo-denormal (integer bit set under a zero
    // exponent) is read by value.
    auto make = [](std::uint64_t m, std::uint16_t se) {
      long double x = 0;
      std::memcpy(&x, &m, 8);
      std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &se, 2);
      return x;
    };
    const long double unnormal = make(std::uint64_t(1) << 62, 0x3fff);
    const long double pseudo_denormal = make(std::uint64_t(1) << 63, 0);
    EXPECT_FALSE(F::finite(&unnormal));
    EXPECT_TRUE(F::finite(&pseudo_denormal));
  }
}

TYPED_TEST(Fp, FrexpAndExponentAsTheLibrary) {
  using T = TypeParam;
  using F = qzt::fp<T>;
  for (T x : finite_values<T>()) {
    int e1 = 12345, e2 = 54321;
    const T f1 = F::frexp(x, &e1), f2 = lib<T>::frexp(x, &e2);
    EXPECT_TRUE(same_bits(f1, f2)) << double(x);
    EXPECT_EQ(e1, e2) << double(x);
    if (x > T(0)) {
      EXPECT_EQ(F::expo(x), e2) << double(x);
    }
  }
  int e;
  EXPECT_TRUE(same_bits(F::frexp(lib<T>::inf(), &e), lib<T>::inf()));
}

TYPED_TEST(Fp, ScaleIsScalbnWithItsFlags) {
  using T = TypeParam;
  using F = qzt::fp<T>;
  const int big = F::max_exp - F::min_exp + F::digits;  // from the top to below the bottom
  const int shifts[] = {0, 1, -1, 7, -7, F::max_exp - 1, -(F::max_exp - 2), -F::max_exp,
                        F::max_exp + 3, 2 * F::max_exp, 3 * F::max_exp, -big, big, -big - 5,
                        F::min_exp - F::digits, F::min_exp - F::digits - 1};
  std::vector<T> xs = finite_values<T>();
  xs.push_back(lib<T>::inf());
  for (T x : xs)
    for (int s : shifts) {
      std::feclearexcept(FE_ALL_EXCEPT);
      const T a = F::scale(x, s);
      const int fa = std::fetestexcept(FE_ALL_EXCEPT);
      std::feclearexcept(FE_ALL_EXCEPT);
      const T b = lib<T>::scalbn(x, s);
      const int fb = std::fetestexcept(FE_ALL_EXCEPT);
      EXPECT_TRUE(same_bits(a, b)) << double(x) << " * 2^" << s;
      EXPECT_EQ(fa, fb) << double(x) << " * 2^" << s;
    }
}

TYPED_TEST(Fp, MagnitudeAndSignHelpers) {
  using T = TypeParam;
  using F = qzt::fp<T>;
  const std::vector<T> v = finite_values<T>();
  for (T x : v) {
    EXPECT_EQ(F::nz(x), x != T(0));
    EXPECT_EQ(F::subnormal(x), F::abs(x) < lib<T>::min());
    EXPECT_EQ(F::signbit(x), std::signbit(double(x)));  // the conversion keeps the sign
    for (T y : v) {
      const T ax = F::abs(x), ay = F::abs(y);
      EXPECT_TRUE(same_bits(F::maxmag(x, y), ay > ax ? ay : ax));
      EXPECT_TRUE(same_bits(F::flipsign(x, y), F::signbit(y) ? T(-x) : x));
      EXPECT_TRUE(same_bits(F::fmax(x, y), y > x ? y : x));
      EXPECT_TRUE(same_bits(F::fmin(x, y), y < x ? y : x));
    }
  }
  // The maximum and minimum return the operand that is not a NaN.
  const T nan = lib<T>::nan(), one = T(1);
  EXPECT_TRUE(same_bits(F::fmax(nan, one), one));
  EXPECT_TRUE(same_bits(F::fmax(one, nan), one));
  EXPECT_TRUE(same_bits(F::fmin(nan, one), one));
  EXPECT_TRUE(same_bits(F::fmin(one, nan), one));
}

// crmath's binary128 value type has the traits of __float128, member for
// member: the same bits and the same IEEE flags over finite values,
// infinities and NaNs (a signalling one too).
TEST(FpQ128, SameAsTheFloat128Traits) {
  using F = qzt::fp<Q>;
  using G = qzt::fp<crq::q128>;
  auto q = [](crq::q128 x) { return Q(x); };
  EXPECT_TRUE(same_bits(q(G::tiny), F::tiny) && same_bits(q(G::norm), F::norm) &&
              same_bits(q(G::huge), F::huge) && same_bits(q(G::eps), F::eps));
  EXPECT_EQ(G::digits, F::digits);
  std::vector<Q> v = finite_values<Q>();
  const Q snan = F::from_bits((crm::u128(0x7FFF400000000000ULL) << 64) | 5);
  for (Q x : {lib<Q>::inf(), -lib<Q>::inf(), lib<Q>::nan(), -snan}) v.push_back(x);
  // Each member on both types between two flag readings.
  auto same = [](auto f, auto g, const char *what, Q x, Q y) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto a = f();
    const int fa = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto b = g();
    const int fb = std::fetestexcept(FE_ALL_EXCEPT);
    if constexpr (std::is_same_v<decltype(b), const crq::q128>)
      EXPECT_TRUE(same_bits(a, Q(b))) << what << " " << double(x) << " " << double(y);
    else
      EXPECT_EQ(a, b) << what << " " << double(x) << " " << double(y);
    EXPECT_EQ(fa, fb) << what << " " << double(x) << " " << double(y);
  };
  for (Q x : v) {
    const crm::u128 bx = F::bits(x);
    const crq::q128 gx = crq::q128::from_bits(bx);
    same([&] { return F::finite(x); }, [&] { return G::finite(gx); }, "finite", x, 0);
    same([&] { return F::nz(x); }, [&] { return G::nz(gx); }, "nz", x, 0);
    same([&] { return F::subnormal(x); }, [&] { return G::subnormal(gx); }, "subnormal", x, 0);
    same([&] { return F::signbit(x); }, [&] { return G::signbit(gx); }, "signbit", x, 0);
    same([&] { return F::abs(x); }, [&] { return G::abs(gx); }, "abs", x, 0);
    same([&] { return F::sqrt(x); }, [&] { return G::sqrt(gx); }, "sqrt", x, 0);
    same([&] { return F::hypot1(x); }, [&] { return G::hypot1(gx); }, "hypot1", x, 0);
    int e1 = 0, e2 = 0;
    same([&] { return F::frexp(x, &e1); }, [&] { return G::frexp(gx, &e2); }, "frexp", x, 0);
    EXPECT_EQ(e1, e2);
    for (int s : {3, -70, 16000, -16400})
      same([&] { return F::scale(x, s); }, [&] { return G::scale(gx, s); }, "scale", x, s);
    for (Q y : v) {
      const crq::q128 gy = crq::q128::from_bits(F::bits(y));
      same([&] { return F::copysign(x, y); }, [&] { return G::copysign(gx, gy); }, "copysign", x, y);
      same([&] { return F::flipsign(x, y); }, [&] { return G::flipsign(gx, gy); }, "flipsign", x, y);
      same([&] { return F::fmax(x, y); }, [&] { return G::fmax(gx, gy); }, "fmax", x, y);
      same([&] { return F::fmin(x, y); }, [&] { return G::fmin(gx, gy); }, "fmin", x, y);
      same([&] { return F::hypot(x, y); }, [&] { return G::hypot(gx, gy); }, "hypot", x, y);
      same([&] { return F::fma(x, y, x); }, [&] { return G::fma(gx, gy, gx); }, "fma", x, y);
    }
  }
}

}  // namespace
