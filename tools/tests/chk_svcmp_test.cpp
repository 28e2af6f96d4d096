// The SVD residual tables against hand-computed values and MPFR: exact
// factors, a perturbation of one ulp, the zero and NaN cases of the
// maximum, a zero or negative sigma, residuals beyond the printed type's
// range, the invalid flag of a NaN residual reported by a later stop, and a
// random 20 x 12 fixture, for every member.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chk_util.h"
#include "qzt/testing/oracle.h"

namespace {

using namespace chkt;

const Member kMembers[] = {
    {"dsvcmp", 8, false}, {"ssvcmp", 4, false}, {"zsvcmp", 8, true}, {"csvcmp", 4, true}};
const std::string kHeader = "\"j\", \"||(G*V)j - (U*\xce\xa3)j||_F / \xce\xa3j\"\n";
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One unit in the last place of 1 in the member's real type.
double ulp1(const Member &m) { return m.part == 8 ? 0x1p-52 : 0x1p-23; }

// num / sqrt(a) rounded once to the member's real type (MPFR).
double num_over_root(const Member &m, double num, double a) {
  qt::Mp r(600);
  mpfr_set_d(r.v, a, MPFR_RNDN);
  mpfr_sqrt(r.v, r.v, MPFR_RNDN);
  mpfr_d_div(r.v, num, r.v, MPFR_RNDN);
  return m.part == 8 ? qt::get<double>(r.v) : qt::get<float>(r.v);
}

// A square fixture: G and U diagonal with U(1,2) set, V = Z = I; the
// perturbations of U go to the imaginary part when `imag` is set.
struct Square {
  std::vector<double> g, u, sigma;
  double u12 = 0;
};

Files square_files(const Member &m, const Square &s, bool imag) {
  const int n = static_cast<int>(s.g.size());
  std::vector<double> g(static_cast<std::size_t>(n * n)), ure(g.size()), uim(g.size());
  for (int i = 0; i < n; ++i) {
    const std::size_t d = static_cast<std::size_t>(i * n + i);
    g[d] = s.g[i];
    // The diagonal of U is 1 + (perturbation); its perturbation goes to the
    // imaginary part in the complex variant.
    const double p = s.u[i] - std::copysign(1.0, s.u[i]);
    ure[d] = imag ? std::copysign(1.0, s.u[i]) : s.u[i];
    uim[d] = imag ? p : 0;
  }
  if (n > 1) ure[static_cast<std::size_t>(n)] = s.u12;
  return {{".Y", elems(m, g)},
          {".ZZ", elems(m, eye(n))},
          {".YU", elems(m, ure, uim)},
          {".SY", reals(m, s.sigma)},
          {".YV", elems(m, eye(n))}};
}

std::string table(const Member &m, const std::vector<std::pair<long, double>> &rows) {
  std::string t = kHeader;
  for (const auto &r : rows) t += row(r.first, r.second, m.part);
  return t;
}

TEST(SvcmpTable, HandComputedCases) {
  for (const Member &m : kMembers) {
    const double e = ulp1(m);
    struct Case {
      const char *what;
      Square s;
      std::vector<std::pair<long, double>> rows;
    } cases[] = {
        {"exact factors: zeros, maximum index 0",
         {{3, 2}, {1, 1}, {3, 2}},
         {{1, 0}, {2, 0}, {0, 0}, {0, 0}}},
        {"one ulp in U(1,1): column 1 is that ulp",
         {{3, 2}, {1 + e, 1}, {3, 2}},
         {{1, e}, {2, 0}, {-1, e}, {0, num_over_root(m, 3 * e, 13)}}},
        {"sigma_3 = 0 with a zero column: 0, not 0/0",
         {{3, 2, 0}, {1, 1, 0}, {3, 2, 0}},
         {{1, 0}, {2, 0}, {3, 0}, {0, 0}, {0, 0}}},
        {"sigma_3 = 0 with a nonzero column: infinite, and the maximum",
         {{3, 2, 1}, {1 + e, 1, 1}, {3, 2, 0}},
         {{1, e}, {2, 0}, {3, kInf}, {-3, kInf}, {0, num_over_root(m, std::hypot(3 * e, 1), 14)}}},
        {"a NaN column is the maximum, though a later one is larger",
         {{3, 2, 5}, {1 + e, 1, 1 + 4 * e}, {3, 2, 5}, kNaN},
         {{1, e}, {2, kNaN}, {3, 4 * e}, {-2, kNaN}, {0, kNaN}}},
        {"ties keep the first column",
         {{3, 2, 1}, {1 + e, 1, 1 + e}, {3, 2, 1}},
         {{1, e}, {2, 0}, {3, e}, {-1, e}, {0, num_over_root(m, std::hypot(3 * e, e), 14)}}},
        {"a negative sigma gives a negative residual, never the maximum",
         {{3, 2}, {-1 - e, 1}, {-3, 2}},
         {{1, -e}, {2, 0}, {0, 0}, {0, num_over_root(m, 3 * e, 13)}}},
        {"an exact column over a negative sigma gives -0",
         {{3, 2}, {-1, 1}, {-3, 2}},
         {{1, -0.0}, {2, 0}, {0, 0}, {0, 0}}},
        {"M = N = 1", {{2}, {1 + e}, {2}}, {{1, e}, {-1, e}, {0, e}}},
        {"G = 0 with U Sigma Z = 0: global residual 0", {{0}, {1}, {0}}, {{1, 0}, {0, 0}, {0, 0}}},
        {"G = 0 with a nonzero U Sigma Z: global residual infinite",
         {{0}, {1}, {2}},
         {{1, 1}, {-1, 1}, {0, kInf}}},
    };
    for (const auto &c : cases) {
      for (bool imag : {false, true}) {
        if (imag && !m.complex) continue;
        SCOPED_TRACE(std::string(m.prog) + ": " + c.what + (imag ? " (imaginary)" : ""));
        Scratch sc("svcmp");
        write_files(sc, "T", square_files(m, c.s, imag));
        const std::string n = std::to_string(c.s.g.size());
        const RunResult r = sc.run(m.prog, {n, n, "T"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, table(m, c.rows));
      }
    }
  }
}

// The binary128 residual is rounded once to the printed type: t / sigma
// below the smallest subnormal prints as zero (and is still the maximum,
// index -1), beyond the largest finite value as infinity; the global
// residual of G = (t), U = (0) is 1.
TEST(SvcmpTable, RoundedToThePrintedType) {
  for (const Member &m : kMembers) {
    const bool d = m.part == 8;
    struct Case {
      const char *what;
      double t, sigma;
      const char *field;  // the printed residual
    } const cases[] = {
        {"underflow", d ? 0x1p-1022 : 0x1p-126, d ? 0x1p600 : 0x1p100,
         d ? " 0.00000000000000000E+000" : " 0.000000000E+00"},
        {"overflow", d ? 0x1p1023 : 0x1p127, d ? 0x1p-1074 : 0x1p-149,
         d ? "                 Infinity" : "        Infinity"},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(m.prog) + " " + c.what);
      Scratch sc("svcmprange");
      write_files(sc, "T", {{".Y", elems(m, {c.t})}, {".ZZ", elems(m, {1})}, {".YU", elems(m, {0})},
                            {".SY", reals(m, {c.sigma})}, {".YV", elems(m, {1})}});
      const RunResult r = sc.run(m.prog, {"1", "1", "T"});
      EXPECT_EQ(r.err, "");
      const std::string one = d ? " 1.00000000000000000E+000" : " 1.000000000E+00";
      EXPECT_EQ(r.out, kHeader + "          1," + c.field + "\n" + "         -1," + c.field + "\n" +
                           "          0," + one + "\n");
    }
  }
}

// A NaN global residual raises invalid (its comparison with zero signals);
// a missing FN.YV, noticed after it, reports the flag before its label.
TEST(SvcmpTable, InvalidFlagBeforeLaterStop) {
  for (const Member &m : kMembers) {
    SCOPED_TRACE(m.prog);
    Scratch sc("svcmpnan");
    write_files(sc, "T", square_files(m, {{kNaN, 2}, {1, 1}, {3, 2}}, false));
    apply(sc, "T", "rm .YV");
    const RunResult r = sc.run(m.prog, {"2", "2", "T"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Warning: IEEE_INVALID_FLAG is signaling\nOPEN(YV)\n");
  }
}

// A random 20 x 12 fixture (G, U, Z, V unrelated, sigma in [1/2, 2)):
// every line equals the exact value (MPFR, 600 bits) rounded once to the
// printed type.
TEST(SvcmpTable, RandomFixtureAgainstMpfr) {
  const int M = 20, N = 12;
  for (const Member &m : kMembers) {
    SCOPED_TRACE(m.prog);
    std::mt19937_64 gen(97);
    std::uniform_real_distribution<double> uni(-1, 1);
    auto draw = [&](std::size_t count) {
      std::vector<double> v(count);
      for (double &x : v) x = m.part == 8 ? uni(gen) : static_cast<float>(uni(gen));
      return v;
    };
    const std::size_t mn = M * N, nn = N * N;
    const std::vector<double> gr = draw(mn), gi = draw(mn), ur = draw(mn), ui = draw(mn),
                              zr = draw(nn), zi = draw(nn), vr = draw(nn), vi = draw(nn);
    std::vector<double> sigma = draw(N);
    for (double &s : sigma) s = m.part == 8 ? 1.25 + 0.75 * s : static_cast<float>(1.25 + 0.75 * s);
    Scratch sc("svcmprnd");
    write_files(sc, "T", {{".Y", elems(m, gr, gi)}, {".ZZ", elems(m, zr, zi)},
                          {".YU", elems(m, ur, ui)}, {".SY", reals(m, sigma)},
                          {".YV", elems(m, vr, vi)}});
    const RunResult r = sc.run(m.prog, {std::to_string(M), std::to_string(N), "T"});
    ASSERT_EQ(r.err, "");

    // Entries as exact complex numbers (a real member's imaginary components are zero).
    auto at = [&](const std::vector<double> &re, const std::vector<double> &im, int ld, int i, int j) {
      const std::size_t k = static_cast<std::size_t>(j * ld + i);
      return qt::Hi(re[k], m.complex ? im[k] : 0.0);
    };
    auto add_sq = [](qt::Mp &acc, const qt::Hi &z) {
      qt::Mp t(1300);
      mpfr_sqr(t.v, z.re, MPFR_RNDN);
      mpfr_add(acc.v, acc.v, t.v, MPFR_RNDN);
      mpfr_sqr(t.v, z.im, MPFR_RNDN);
      mpfr_add(acc.v, acc.v, t.v, MPFR_RNDN);
    };
    auto rounded = [&](const qt::Mp &x) {
      return m.part == 8 ? qt::get<double>(x.v) : static_cast<double>(qt::get<float>(x.v));
    };
    std::vector<std::pair<long, double>> rows;
    qt::Mp best(1300);
    mpfr_set_zero(best.v, 1);
    long jbest = 0;
    for (int j = 0; j < N; ++j) {
      qt::Mp acc(1300);
      mpfr_set_zero(acc.v, 1);
      for (int i = 0; i < M; ++i) {
        qt::Hi s = qt::Hi(0.0, 0.0) - at(ur, ui, M, i, j) * qt::Hi(sigma[j], 0.0);
        for (int k = 0; k < N; ++k) s = s + at(gr, gi, M, i, k) * at(vr, vi, N, k, j);
        add_sq(acc, s);
      }
      mpfr_sqrt(acc.v, acc.v, MPFR_RNDN);
      mpfr_div_d(acc.v, acc.v, sigma[j], MPFR_RNDN);
      rows.push_back({j + 1, rounded(acc)});
      if (mpfr_greater_p(acc.v, best.v)) {
        mpfr_set(best.v, acc.v, MPFR_RNDN);
        jbest = j + 1;
      }
    }
    rows.push_back({-jbest, rounded(best)});
    qt::Mp res(1300), gnorm(1300);
    mpfr_set_zero(res.v, 1);
    mpfr_set_zero(gnorm.v, 1);
    for (int k = 0; k < N; ++k)
      for (int i = 0; i < M; ++i) {
        qt::Hi s = at(gr, gi, M, i, k);
        add_sq(gnorm, s);
        for (int l = 0; l < N; ++l)
          s = s - at(ur, ui, M, i, l) * qt::Hi(sigma[l], 0.0) * at(zr, zi, N, l, k);
        add_sq(res, s);
      }
    mpfr_sqrt(res.v, res.v, MPFR_RNDN);
    mpfr_sqrt(gnorm.v, gnorm.v, MPFR_RNDN);
    mpfr_div(res.v, res.v, gnorm.v, MPFR_RNDN);
    rows.push_back({0, rounded(res)});
    EXPECT_EQ(r.out, table(m, rows));
  }
}

}  // namespace
