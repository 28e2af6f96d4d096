// Power-of-two scaling of the matrix.
#include <gtest/gtest.h>

#include <limits>

#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "scalg.h"

namespace {

using osj::cplx;

struct Case {
  const char *what;
  int m, n, ldg;
  std::vector<double> g;  // column-major, m x n
  double gmax_in;
  int info_in;
  int info_out, gs_out;   // gs starts at 10
  double gmax_out;
  double factor;          // G is multiplied by this (1: unchanged)
};

TEST(Scalg, RealBinary64Table) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"one row scans up to 2^1022", 1, 2, 1, {1, 2}, 0, -1, 1021, 10 + 1021,
       0x1p1022, 0x1p1021},
      {"max equal to the limit", 2, 1, 2, {0x1p1021, 1}, 0, -1, 0, 10,
       0x1p1021, 1},
      {"rescale above the limit halves", 2, 1, 2, {0x1.8p1021, -3}, 0x1.8p1021,
       -5, 1, 9, 0x1.8p1020, 0.5},
      {"scan above the limit halves", 2, 1, 2, {0x1.8p1021, -3}, 0, -1, 1, 9,
       0x1.8p1020, 0.5},
      {"all zero scans up", 2, 2, 2, {0, 0, 0, 0}, 0, -1, 1021, 10 + 1021, 0, 1},
      {"M = 1000", 1000, 1, 1000, std::vector<double>(1000, 1.0), 0, -1, 1011,
       10 + 1011, 0x1p1011, 0x1p1011},
      {"infinite entry", 2, 2, 2, {1, inf, 0, 1}, 0, -1, -3, 10, inf, 1},
      // The NaN replaces the running maximum, and the next entry replaces it.
      {"NaN entry", 2, 2, 2, {1, 2, nan, 1}, 0, -1, -3, 10, 1, 1},
      {"rescale never scales up", 2, 1, 2, {1, 1}, 0x1p1021 / 3, -2, 0, 10,
       0x1p1021 / 3, 1},
      {"N = 0 keeps the mode", 2, 0, 2, {}, 7, -2, 1, 10, 7, 1},
      {"M < 0 after the mode", -1, 1, 2, {0, 0}, 7, -1, -1, 10, 7, 1},
      {"N < 0", 2, -1, 2, {}, 7, -1, -2, 10, 7, 1},
      {"LDG < M", 3, 1, 2, {0, 0}, 7, -1, -4, 10, 7, 1},
      {"no rows: nothing to scale", 0, 2, 1, {}, 7, -1, 0, 10, 0, 1},
      // A non-finite maximum handed in for a rescale: the non-finite failure,
      // G and GS untouched (no exponent can be derived from it).
      {"rescale with infinite GMAX", 2, 1, 2, {1, 2}, inf, -3, -3, 10, inf, 1},
      {"rescale with NaN GMAX", 2, 1, 2, {1, 2}, nan, -3, -3, 10, nan, 1},
      {"rescale with -inf GMAX", 2, 1, 2, {1, 2}, -inf, -2, -3, 10, -inf, 1},
  };
  for (const Case &c : cases) {
    std::vector<double> g = c.g;
    double gmax = c.gmax_in;
    int gs = 10, info = c.info_in;
    DSCALG(&c.m, &c.n, g.data(), &c.ldg, &gmax, &gs, &info);
    EXPECT_EQ(info, c.info_out) << c.what;
    EXPECT_EQ(gs, c.gs_out) << c.what;
    if (c.gmax_out != c.gmax_out) {
      EXPECT_TRUE(gmax != gmax) << c.what;
    } else {
      EXPECT_EQ(gmax, c.gmax_out) << c.what;
    }
    for (std::size_t i = 0; i < g.size(); ++i) {
      const double e = c.g[i] * c.factor;
      if (e != e) {
        EXPECT_TRUE(g[i] != g[i]) << c.what;
      } else {
        EXPECT_EQ(g[i], e) << c.what << " entry " << i;
      }
    }
  }
}

// The complex members measure parts (c = 5) for a negative mode, moduli
// (c = 3) otherwise.
TEST(Scalg, ComplexMeasure) {
  const int m = 2, n = 1, ldg = 2;
  cplx<double> g[2] = {{3, 4}, {0, 0}};
  double gmax = 0;
  int gs = 0, info = -1;
  ZSCALG(&m, &n, g, &ldg, &gmax, &gs, &info);
  // GMAX = 4 = 2^2 * 0.5 -> k = e(2^1020) - 3 - 1 = 1017.
  EXPECT_EQ(info, 1017);
  EXPECT_EQ(gmax, 0x1p1019);
  EXPECT_EQ(g[0].re, 3 * 0x1p1017);
  cplx<double> h[2] = {{3, 4}, {0, 0}};
  gmax = 0;
  gs = 0;
  info = 0;
  ZSCALG(&m, &n, h, &ldg, &gmax, &gs, &info);
  // GMAX = 5 -> k = e(2^1021) - 3 - 1 = 1018, LIMIT 2^1021 (c = 3).
  EXPECT_EQ(info, 1018);
  EXPECT_EQ(gmax, 5 * 0x1p1018);
  EXPECT_EQ(h[0].im, 4 * 0x1p1018);
}

// The limit in every precision for M = 2 and 1000 (c = 3), and the scaled
// maximum in [LIMIT/2, LIMIT).
template <class W> class ScalgAll : public ::testing::Test {};
TYPED_TEST_SUITE(ScalgAll, qt::SolverTypesOf<cplx>);

TYPED_TEST(ScalgAll, LandsBelowTheLimit) {
  using W = TypeParam;
  using R = osj::real_t<W>;
  const int E = osj::rtraits<R>::emax;
  for (int m : {2, 1000}) {
    // e(LIMIT): LIMIT = 2^(E-3) for M = 2 and 2^(E-12) for M = 1000.
    const int elim = E - (m == 2 ? 2 : 11);
    std::vector<W> g(m);
    for (int i = 0; i < m; ++i) {
      if constexpr (osj::is_complex_v<W>) {
        g[i] = W{R(i % 7), R(0.75)};
      } else {
        g[i] = W(i % 7) / R(8);
      }
    }
    R gmax = 0;
    int gs = 0, info = 0;  // moduli, c = 3 in every member
    osj::scalg<W>(m, 1, g.data(), m, gmax, gs, info);
    EXPECT_GT(info, 0);
    EXPECT_EQ(gs, info);
    EXPECT_LT(gmax, osj::scal2(R(1), elim - 1)) << m;
    EXPECT_GE(gmax, osj::scal2(R(1), elim - 2)) << m;
  }
}

}  // namespace
