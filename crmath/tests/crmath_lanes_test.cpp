// The four-lane hypotenuses of crmath_lanes.hpp: every lane they decide
// holds cr_hypot's (cr_hypotf's) result bit for bit, over random operands of
// every binade and the special ones; they leave only rare lanes of ordinary
// operands; and no call raises divide-by-zero, invalid, overflow or
// underflow, whatever the lanes hold.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "crmath.h"
#include "crmath_lanes.hpp"
#include "qzt/testing/oracle.h"

using namespace qt;

namespace {

constexpr int kReported = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW;

// One call on four pairs: the decided lanes against the scalar function;
// returns the number decided, and fails on a raised reported flag.
int check4(const std::array<double, 4> &x, const std::array<double, 4> &y) {
  __m256d r, m;
  const int fl = flags_of([&] { m = crm::hypot_d4(_mm256_loadu_pd(x.data()), _mm256_loadu_pd(y.data()), r); });
  EXPECT_EQ(fl & kReported, 0) << hex(bits(x[0])) << " " << hex(bits(y[0]));
  double rr[4];
  _mm256_storeu_pd(rr, r);
  const int ok = _mm256_movemask_pd(m);
  int n = 0;
  for (int j = 0; j < 4; ++j) {
    if (!(ok >> j & 1)) continue;
    ++n;
    const double want = cr_hypot(x[j], y[j]);
    EXPECT_EQ(bits(rr[j]), bits(want)) << "hypot(" << hex(bits(x[j])) << ", " << hex(bits(y[j]))
                                       << ")";
  }
  return n;
}

int check4(const std::array<float, 4> &x, const std::array<float, 4> &y) {
  __m128 r, m;
  const int fl = flags_of([&] { m = crm::hypot_f4(_mm_loadu_ps(x.data()), _mm_loadu_ps(y.data()), r); });
  EXPECT_EQ(fl & kReported, 0) << hex(bits(x[0])) << " " << hex(bits(y[0]));
  float rr[4];
  _mm_storeu_ps(rr, r);
  const int ok = _mm_movemask_ps(m);
  int n = 0;
  for (int j = 0; j < 4; ++j) {
    if (!(ok >> j & 1)) continue;
    ++n;
    const float want = cr_hypotf(x[j], y[j]);
    EXPECT_EQ(bits(rr[j]), bits(want)) << "hypotf(" << hex(bits(x[j])) << ", " << hex(bits(y[j]))
                                       << ")";
  }
  return n;
}

template <class T> std::vector<T> specials() {
  using L = std::numeric_limits<T>;
  return {T(0), -T(0), T(1), T(-1), T(3), T(4), T(5), T(12), L::min(), L::denorm_min(),
          L::min() / 4, L::max(), -L::max(), L::max() / 2, L::infinity(), -L::infinity(),
          L::quiet_NaN(), -L::quiet_NaN(), L::epsilon(), T(1) + L::epsilon()};
}

template <class T> class LanesHypot : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LanesHypot, Types);

TYPED_TEST(LanesHypot, SpecialOperandsInEveryLane) {
  using T = TypeParam;
  const std::vector<T> sp = specials<T>();
  // Every pair of specials, in every lane, beside ordinary lanes.
  for (T a : sp)
    for (T b : sp)
      for (int lane = 0; lane < 4; ++lane) {
        std::array<T, 4> x{T(0.75), T(2), T(1e-3), T(7)}, y{T(0.5), T(3), T(2e-3), T(-1)};
        x[lane] = a;
        y[lane] = b;
        check4(x, y);
      }
}

TYPED_TEST(LanesHypot, RandomOperandsOfEveryBinade) {
  using T = TypeParam;
  std::mt19937_64 g(20240611);
  long decided = 0, total = 0;
  for (int it = 0; it < 200000; ++it) {
    std::array<T, 4> x, y;
    for (int j = 0; j < 4; ++j) {
      if (it % 2 == 0) {
        // Random finite values, every binade alike.
        x[j] = random_finite<T>(g);
        y[j] = random_finite<T>(g);
      } else {
        // Operands of nearby orders, where the roots need rounding.
        const T u = static_cast<T>(std::ldexp(static_cast<double>(g() >> 11) * 0x1p-53, static_cast<int>(g() % 40) - 20));
        x[j] = u;
        y[j] = static_cast<T>(u * static_cast<T>(static_cast<double>(g() >> 11) * 0x1p-53 * 4));
      }
    }
    const int n = check4(x, y);
    if (it % 2 == 1) {
      decided += n;
      total += 4;
    }
  }
  // Ordinary operands are left only next to a rounding boundary.
  EXPECT_GT(decided, total * 99 / 100);
}

TYPED_TEST(LanesHypot, ExactRootsAndMidpointNeighbours) {
  using T = TypeParam;
  // Pythagorean triples scaled over many binades: exact roots.
  const int tri[][2] = {{3, 4}, {5, 12}, {8, 15}, {7, 24}, {20, 21}, {9, 40}};
  for (const auto &t : tri)
    for (int e = -60; e <= 60; e += 7) {
      std::array<T, 4> x, y;
      for (int j = 0; j < 4; ++j) {
        x[j] = static_cast<T>(std::ldexp(static_cast<double>(t[0]), e + j));
        y[j] = static_cast<T>(std::ldexp(static_cast<double>(t[1]), e + j));
      }
      check4(x, y);
    }
  // Roots next to midpoints: hypot(1, y) with tiny y and near-ties.
  for (int k = 10; k < 40; ++k) {
    std::array<T, 4> x{T(1), T(1), T(-1), T(2)};
    std::array<T, 4> y{static_cast<T>(std::ldexp(1.0, -k)), static_cast<T>(std::ldexp(3.0, -k)),
                       static_cast<T>(std::ldexp(1.0, -k / 2)), static_cast<T>(std::ldexp(5.0, -k))};
    check4(x, y);
  }
}

}  // namespace
