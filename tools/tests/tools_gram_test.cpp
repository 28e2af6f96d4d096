// The Gram core of the Gram builders against an MPFR replay of its chain of
// fused multiply-adds (each rounded in the accumulation format, subnormals
// and overflow included), then the rounding to the element format: bit for
// bit, on random and adversarial matrices, for the six element types.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "gram_core.h"
#include "qzt/cx.h"
#include "tools_ref.h"

namespace {

using tref::quad;

// The accumulation format: binary64 for binary32 elements, else binary128.
template <class R>
using Acc = std::conditional_t<std::is_same_v<R, float>, double, quad>;

// The limits of R (std::numeric_limits knows no __float128 here).
template <class R>
struct Lim {
  static R max() { return std::numeric_limits<R>::max(); }
  static R min() { return std::numeric_limits<R>::min(); }
  static R tiny() { return std::numeric_limits<R>::denorm_min(); }
  static R inf() { return std::numeric_limits<R>::infinity(); }
  static R nan() { return std::numeric_limits<R>::quiet_NaN(); }
  static constexpr int maxe = std::numeric_limits<R>::max_exponent;
};
template <>
struct Lim<quad> {
  static quad max() { return FLT128_MAX; }
  static quad min() { return FLT128_MIN; }
  static quad tiny() { return FLT128_DENORM_MIN; }
  static quad inf() { return __builtin_infq(); }
  static quad nan() { return __builtin_nanq(""); }
  static constexpr int maxe = FLT128_MAX_EXP;
};

// Matrices of values from one of three families.
enum class Kind { uniform, adversarial, cancelling };

template <class R>
R pick(std::mt19937_64 &g, Kind kind) {
  std::uniform_real_distribution<double> u(-1, 1);
  const R x = static_cast<R>(u(g));
  if (kind == Kind::uniform) return x;
  const int maxe = Lim<R>::maxe;
  switch (g() % 16) {
    case 0: return R(0);
    case 1: return -R(0);
    case 2: return Lim<R>::tiny() * R(double(g() % 1000));  // subnormal
    case 3: return x * Lim<R>::min();                         // subnormal part
    case 4: return x * Lim<R>::max();                         // huge
    case 5: return g() % 8 == 0 ? Lim<R>::inf() * x : x;
    case 6: return g() % 8 == 0 ? Lim<R>::nan() : x;
    default: {
      // Wide exponents; products near the accumulation type's limits when
      // R is the accumulation type itself.
      const int e = static_cast<int>(g() % static_cast<std::uint64_t>(2 * maxe)) - maxe;
      return static_cast<R>(std::ldexp(static_cast<long double>(x), e));
    }
  }
}

template <class R>
std::vector<R> matrix(int n, Kind kind, std::uint64_t seed) {
  std::mt19937_64 g(seed);
  std::vector<R> y(static_cast<std::size_t>(n) * n);
  for (auto &v : y) v = pick<R>(g, kind);
  if (kind == Kind::cancelling) {
    // Columns 2k+1 repeat columns 2k with half the signs flipped, and a few
    // entries nudged by one unit: the dot products cancel to zero (of either
    // sign) or to a few units of the last place.
    for (int k = 0; k + 1 < n; k += 2)
      for (int l = 0; l < n; ++l) {
        R v = y[static_cast<std::size_t>(k) * n + l];
        if (l % 2 == 1) v = -v;
        if (l == 3) v = std::nextafter(static_cast<double>(v), 2.0) == v ? v : static_cast<R>(v * R(1.0000001));
        y[static_cast<std::size_t>(k + 1) * n + l] = v;
      }
  }
  return y;
}

template <class R>
std::vector<qzt::cx<R>> cmatrix(int n, Kind kind, std::uint64_t seed) {
  const std::vector<R> p = matrix<R>(2 * n, kind, seed);  // enough parts
  std::vector<qzt::cx<R>> y(static_cast<std::size_t>(n) * n);
  for (std::size_t k = 0; k < y.size(); ++k) y[k] = {p[2 * k], p[2 * k + 1]};
  return y;
}

template <class R>
R replay(int n, const std::vector<R> &y, int i, int j) {
  using A = Acc<R>;
  qt::Op<A> m;
  A s = 0;
  for (int l = 0; l < n; ++l) s = m.fma(A(y[std::size_t(i) * n + l]), A(y[std::size_t(j) * n + l]), s);
  return tref::narrow<R>(s);
}

template <class R>
qzt::cx<R> replay(int n, const std::vector<qzt::cx<R>> &y, int i, int j) {
  using A = Acc<R>;
  qt::Op<A> m;
  A re = 0, im = 0;
  for (int l = 0; l < n; ++l) {
    const qzt::cx<R> x = y[std::size_t(i) * n + l], z = y[std::size_t(j) * n + l];
    re = m.fma(A(x.re), A(z.re), m.fma(A(x.im), A(z.im), re));
    im = m.fma(A(x.re), A(z.im), m.fma(-A(x.im), A(z.re), im));
  }
  // The diagonal's imaginary part is +0 whatever was accumulated.
  return {tref::narrow<R>(re), i == j ? R(0) : tref::narrow<R>(im)};
}

template <class R>
bool same(R x, R y) { return tref::same(x, y); }
template <class R>
bool same(qzt::cx<R> x, qzt::cx<R> y) { return tref::same(x.re, y.re) && tref::same(x.im, y.im); }

template <class R>
bool mirrored(R low, R up) { return std::memcmp(&low, &up, sizeof(R)) == 0; }
template <class R>
bool mirrored(qzt::cx<R> low, qzt::cx<R> up) {
  unsigned char neg[sizeof(R)];  // the lower imaginary part, sign bit flipped
  std::memcpy(neg, &low.im, sizeof(R));
  neg[sizeof(R) - 1] ^= 0x80;
  return std::memcmp(&low.re, &up.re, sizeof(R)) == 0 && std::memcmp(neg, &up.im, sizeof(R)) == 0;
}
template <class R>
bool diagonal_ok(R) { return true; }
template <class R>
bool diagonal_ok(qzt::cx<R> d) {
  const R zero = 0;
  return std::memcmp(&d.im, &zero, sizeof(R)) == 0;
}

// The element type the Gram builders compute on: binary128 as crmath's value
// type (the same bits as the tests' __float128).
template <class T>
struct Tool { using type = T; };
template <>
struct Tool<quad> { using type = crq::q128; };
template <>
struct Tool<qzt::cx<quad>> { using type = qzt::cx<crq::q128>; };

template <class T>
void check(int n, const std::vector<T> &y, const char *what) {
  std::vector<T> a(y.size());
  using E = typename Tool<T>::type;
  static_assert(sizeof(E) == sizeof(T));
  tools::gram<E>(n, reinterpret_cast<const E *>(y.data()), reinterpret_cast<E *>(a.data()));
  int bad = 0;
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) {
      const T got = a[std::size_t(j) * n + i];
      if (!same(got, replay(n, y, i, j)) && ++bad < 5) ADD_FAILURE() << what << " A(" << i << "," << j << ")";
      if (i > j && !mirrored(got, a[std::size_t(i) * n + j]) && ++bad < 5)
        ADD_FAILURE() << what << " mirror of A(" << i << "," << j << ")";
    }
  for (int j = 0; j < n; ++j)
    if (!diagonal_ok(a[std::size_t(j) * n + j])) ADD_FAILURE() << what << " diagonal " << j;
}

template <class R>
class GramCore : public ::testing::Test {};
using Reals = ::testing::Types<float, double, quad>;
TYPED_TEST_SUITE(GramCore, Reals);

TYPED_TEST(GramCore, RealAndComplexEqualAnFmaReplay) {
  using R = TypeParam;
  // Orders around the four-element blocks: 1, a remainder only, exact
  // blocks, blocks and remainders.
  for (int n : {1, 3, 4, 7, 9}) {
    for (Kind kind : {Kind::uniform, Kind::adversarial, Kind::cancelling}) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(::testing::Message() << "n=" << n << " kind=" << int(kind) << " seed=" << seed);
        check(n, matrix<R>(n, kind, seed), "real");
        check(n, cmatrix<R>(n, kind, seed), "complex");
      }
    }
  }
}

// Hand-checked cases: the sign of an exact zero sum, and a product beyond
// the element format.
TEST(GramCoreCases, ZeroSignsAndOverflow) {
  // Y = [1 1; 1 -1] (columns): A(2,1) = 1*1 + 1*(-1) = +0; Y = [-0 -0]: +0.
  const std::vector<double> y = {1, 1, 1, -1};
  std::vector<double> a(4);
  tools::gram<double>(2, y.data(), a.data());
  EXPECT_EQ(a[0], 2.0);
  EXPECT_FALSE(std::signbit(a[1]));
  EXPECT_EQ(a[3], 2.0);
  const std::vector<double> z = {-0.0};
  tools::gram<double>(1, z.data(), a.data());
  EXPECT_FALSE(std::signbit(a[0]));
  // 2^600 squared is exact in binary128 and overflows binary64.
  const std::vector<double> h = {0x1p600};
  tools::gram<double>(1, h.data(), a.data());
  EXPECT_EQ(a[0], std::numeric_limits<double>::infinity());
  // Complex N = 1: |y|^2 rounded once, imaginary part +0.
  const std::vector<qzt::cx<float>> c = {{3.0f, -4.0f}};
  std::vector<qzt::cx<float>> ca(1);
  tools::gram<qzt::cx<float>>(1, c.data(), ca.data());
  EXPECT_EQ(ca[0].re, 25.0f);
  EXPECT_FALSE(std::signbit(ca[0].im));
}

// The binary64 members accumulate by the exact-product addition: the same
// bits as cr_fmaq on the widened factors, step for step.
TEST(GramCoreCases, ExactProductAdditionIsCrFmaq) {
  const int n = 6;
  for (Kind kind : {Kind::uniform, Kind::adversarial, Kind::cancelling}) {
    const std::vector<qzt::cx<double>> y = cmatrix<double>(n, kind, 5);
    std::vector<qzt::cx<double>> a(y.size());
    tools::gram<qzt::cx<double>>(n, y.data(), a.data());
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) {
        quad re = 0, im = 0;
        for (int l = 0; l < n; ++l) {
          const qzt::cx<double> x = y[std::size_t(i) * n + l], z = y[std::size_t(j) * n + l];
          re = cr_fmaq(x.re, z.re, cr_fmaq(x.im, z.im, re));
          im = cr_fmaq(x.re, z.im, cr_fmaq(-quad(x.im), z.re, im));
        }
        const qzt::cx<double> got = a[std::size_t(j) * n + i];
        EXPECT_TRUE(qt::same(got.re, double(re)) && qt::same(got.im, double(im)))
            << int(kind) << " A(" << i << "," << j << ")";
      }
  }
}

}  // namespace
