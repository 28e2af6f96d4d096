// The J-orthogonality checkers against hand-computed values and MPFR: an
// exact hyperbolic rotation under every way of giving the signature, the
// derived names of the sign vector data set, the sign vectors that are and
// are not [+I, -I], N = 1, one rounding to binary32, and a random factor.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chk_util.h"
#include "qzt/testing/oracle.h"

namespace {

using namespace chkt;

const Member kMembers[] = {
    {"dorchk", 8, false}, {"sorchk", 4, false}, {"zorchk", 8, true}, {"corchk", 4, true}};

// H = [[5/4, 3/4], [3/4, 5/4]] has H^T J H = J for J = diag(1, -1); complex
// members also take D H with D = diag(1, i), which keeps that only when the
// transpose is conjugated.
const std::vector<double> kH = {1.25, 0.75, 0.75, 1.25};
const std::vector<double> kDHre = {1.25, 0, 0.75, 0}, kDHim = {0, 0.75, 0, 1.25};

// sqrt(a) / d rounded once to the member's real type.
double root_over(const Member &m, double a, double d) {
  qt::Mp r(600);
  mpfr_set_d(r.v, a, MPFR_RNDN);
  mpfr_sqrt(r.v, r.v, MPFR_RNDN);
  mpfr_div_d(r.v, r.v, d, MPFR_RNDN);
  return m.part == 8 ? qt::get<double>(r.v) : qt::get<float>(r.v);
}

std::string line(const Member &m, double v) { return field(v, m.part) + "\n"; }

RunResult run(const Member &m, const Files &files, const std::vector<std::string> &args) {
  Scratch sc("orchk");
  write_files(sc, "", files);
  return sc.run(m.prog, args);
}

TEST(Orchk, HyperbolicRotation) {
  const Files j = {{"X.J", bytes(std::vector<std::int64_t>{1, -1})}};
  for (const Member &m : kMembers) {
    const double defect = root_over(m, 153, 4);  // ||H^T H - I||_F
    struct Factor {
      const char *what;
      std::string bytes;
    };
    std::vector<Factor> factors = {{"H", elems(m, kH)}};
    if (m.complex) factors.push_back({"D H", elems(m, kDHre, kDHim)});
    for (const Factor &f : factors) {
      SCOPED_TRACE(std::string(m.prog) + " " + f.what);
      Files files = j;
      files.push_back({"X.YV", f.bytes});
      EXPECT_EQ(run(m, files, {"2", "1", "X.YV"}).out, line(m, 0));
      EXPECT_EQ(run(m, files, {"2", "-1", "X.YV"}).out, line(m, 0));
      EXPECT_EQ(run(m, files, {"2", "2", "X.YV"}).out, line(m, defect));
      EXPECT_EQ(run(m, files, {"2", "0", "X.YV"}).out, line(m, defect));  // J = -I
      // K > N: M = K rows, J = I.
      files.push_back({"X.Y3", elems(m, {1.25, 0.75, 0, 0.75, 1.25, 0})});
      EXPECT_EQ(run(m, files, {"2", "3", "X.Y3"}).out, line(m, defect));
    }
    // N = 1: |U^T J U - J| = |4 - 1| for J = 1 and J = -1.
    EXPECT_EQ(run(m, {{"one", elems(m, {2})}}, {"1", "1", "one"}).out, line(m, 3));
    EXPECT_EQ(run(m, {{"one", elems(m, {2})}}, {"1", "0", "one"}).out, line(m, 3));
  }
}

// The measure is rounded once to the printed type.  U = (1, 1, 2^-12,
// 2^-40)^T with J = I gives exactly h = 1 + 2^-24 + 2^-80, above the
// binary32 tie between 1 and 1 + 2^-23: rounded once it is 1 + 2^-23
// (1.00000011920928955...), rounded through binary64 it would be 1.
TEST(Orchk, RoundedOnceToBinary32) {
  for (const Member &m : kMembers) {
    if (m.part != 4) continue;
    SCOPED_TRACE(m.prog);
    EXPECT_EQ(run(m, {{"U", elems(m, {1, 1, 0x1p-12, 0x1p-40})}}, {"1", "4", "U"}).out,
              " 1.000000119E+00\n");
  }
}

// K = -1: the sign vector data set is the factor's name without its last
// two characters, followed by "J".
TEST(Orchk, SignSetNames) {
  const Member m = kMembers[0];
  struct Case {
    std::string factor, arg, signs, expect;
  } const cases[] = {
      {"X.YV", "X.YV", "X.J", line(m, 0)},
      {"X.Y", "X.Y", "XJ", line(m, 0)},
      {"X.Y", "X.Y", "X.J", "OPEN(J)\n"},
      {"ab", "ab", "J", line(m, 0)},
      {"a", "a", "J", line(m, 0)},
      {"d/T.YU", "d/T.YU", "d/T.J", line(m, 0)},
      {"X.YV", "X.YV   ", "X.J", line(m, 0)},  // trailing blanks are no part of it
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arg + " -> " + c.signs);
    Scratch sc("orchkname");
    ::mkdir(sc.path("d").c_str(), 0700);
    qt::put(sc.path(c.factor), elems(m, kH));
    qt::put(sc.path(c.signs), bytes(std::vector<std::int64_t>{1, -1}));
    const RunResult r = sc.run(m.prog, {"2", "-1", c.arg});
    EXPECT_EQ(r.out + r.err, c.expect);
  }
}

TEST(Orchk, SignVectors) {
  const Member m = kMembers[0];
  const double defect = root_over(m, 153, 4);
  const std::vector<double> eye3 = eye(3);
  const std::string bad = "J not [+I,-I]\n";
  struct Case {
    const char *what;
    std::vector<std::int64_t> signs;
    std::string expect;
  } const cases[] = {
      {"+1 -1", {1, -1}, line(m, 0)},
      {"all +1: J = I", {1, 1}, line(m, defect)},
      {"all -1: J = -I", {-1, -1}, line(m, defect)},
      {"extra entries are not read", {1, -1, 7}, line(m, 0)},
      {"-1 before +1", {-1, 1}, bad},
      {"a zero", {0, -1}, bad},
      {"a zero after +1", {1, 0}, bad},
      {"a 2", {1, 2}, bad},
      {"a large value", {1, 0x100000001LL}, bad},
      {"short", {1}, "READ(J)\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run(m, {{"X.YV", elems(m, kH)}, {"X.J", bytes(c.signs)}}, {"2", "-1", "X.YV"});
    EXPECT_EQ(r.out + r.err, c.expect);
  }
  // Interleaved signs of order 3, and a valid [+1 +1 -1] on the identity.
  EXPECT_EQ(run(m, {{"I.YV", elems(m, eye3)}, {"I.J", bytes(std::vector<std::int64_t>{1, -1, 1})}},
                {"3", "-1", "I.YV"}).err,
            bad);
  EXPECT_EQ(run(m, {{"I.YV", elems(m, eye3)}, {"I.J", bytes(std::vector<std::int64_t>{1, 1, -1})}},
                {"3", "-1", "I.YV"}).out,
            line(m, 0));
}

// A random 9 x 6 factor, J = I (K = 9) and K = 2 (rows 3..6 negative): the
// line is the exact ||U^H J U - J||_F (MPFR) rounded once.
TEST(Orchk, RandomFactorAgainstMpfr) {
  const int M = 9, N = 6;
  for (const Member &m : kMembers) {
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> uni(-1, 1);
    std::vector<double> re(M * N), im(M * N);
    for (std::size_t k = 0; k < re.size(); ++k) {
      re[k] = m.part == 8 ? uni(gen) : static_cast<float>(uni(gen));
      im[k] = m.part == 8 ? uni(gen) : static_cast<float>(uni(gen));
    }
    for (int k : {9, 2}) {
      SCOPED_TRACE(std::string(m.prog) + " K=" + std::to_string(k));
      const int rows = k >= N ? k : N;
      qt::Mp sum(1300), t(1300);
      mpfr_set_zero(sum.v, 1);
      for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
          qt::Hi c(i == j ? (j < k ? -1.0 : 1.0) : 0.0, 0.0);
          for (int l = 0; l < rows; ++l) {
            const std::size_t a = static_cast<std::size_t>(i * rows + l), b = static_cast<std::size_t>(j * rows + l);
            const qt::Hi ui(re[a], m.complex ? im[a] : 0.0), uj(re[b], m.complex ? im[b] : 0.0);
            const qt::Hi term = ui.conj() * uj;
            c = l < k ? c + term : c - term;
          }
          mpfr_sqr(t.v, c.re, MPFR_RNDN);
          mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
          mpfr_sqr(t.v, c.im, MPFR_RNDN);
          mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
        }
      mpfr_sqrt(sum.v, sum.v, MPFR_RNDN);
      const double expect = m.part == 8 ? qt::get<double>(sum.v) : qt::get<float>(sum.v);
      re.resize(static_cast<std::size_t>(rows * N));
      im.resize(re.size());
      EXPECT_EQ(run(m, {{"U", elems(m, re, im)}}, {std::to_string(N), std::to_string(k), "U"}).out,
                line(m, expect));
    }
  }
}

}  // namespace
