// zeigrot and ceigrot on Hermitian matrices of LAPACK's test-matrix library
// (ZLATMS, CLATMS; each eigenvalue with a random sign, so that they repeat,
// and clusters of equal diagonal entries form on the way): every run ends,
// U is unitary to a small multiple of N u, A U = U diag(E), and the
// eigenvalues are as accurate as ZHEEV's (CHEEV's), all against binary128
// references; a spectrum of two values (mode 2) takes about the steps of a
// graded one (mode 3).  Built twice: a lean table, and with HEIG_LONG the
// whole sweep (labels long and large: too long for the sanitizer build).
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "heig_lapack.h"
#include "heig_test.h"
#include "qzt/testing/scratch.h"

namespace {

using ht::C;
using ht::quad;

template <class R> struct Prog;
template <> struct Prog<double> {
  static constexpr const char *name = "zeigrot", *a = ".A", *u = ".U";
};
template <> struct Prog<float> {
  static constexpr const char *name = "ceigrot", *a = ".a", *u = ".u";
};

template <class R> constexpr double eps() { return std::numeric_limits<R>::epsilon() / 2; }

struct Case {
  int mode, n;
  double cond;
  int seed;
};

// One run: the step count (INFO), the eigenvalues printed on standard
// output (exact, read in binary128) and U.
template <class R> struct Run {
  long steps = -1;
  std::vector<quad> e;
  std::vector<C<R>> u;
};

template <class R> Run<R> solve(const qt::Scratch &s, const std::vector<C<R>> &a, int n, int job) {
  using P = Prog<R>;
  s.write(std::string("h") + P::a, a);
  // Far beyond what a run takes, even under the sanitizers: a run that
  // does not end fails here instead of hanging the test.
  const qt::RunResult r = s.run(P::name, {"h", std::to_string(n), std::to_string(job)}, 120);
  Run<R> x;
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string last = r.last_err();
  if (last.rfind("INFO=", 0) == 0) x.steps = std::stol(last.substr(5));
  std::istringstream out(r.out);
  for (std::string l; std::getline(out, l);) x.e.push_back(strtoflt128(l.c_str(), nullptr));
  if (job & 1) x.u = s.read<C<R>>(std::string("h") + P::u);
  return x;
}

quad max_error(const std::vector<quad> &x, const std::vector<quad> &ref) {
  quad worst = 0;
  for (std::size_t i = 0; i < ref.size(); ++i) worst = fmaxq(worst, fabsq(x[i] - ref[i]));
  return worst;
}

// Every case with JOB 0, 1, 3 and 5: the run ends within a few N^2 steps,
// with U unitary and A U = U diag(E) to 8 N u, and eigenvalue errors
// within twice ZHEEV's (CHEEV's) or 2 N u max|lambda|, whichever is larger.
template <class R> void check(const std::vector<Case> &cases) {
  qt::Scratch s("heiglatms");
  double worst_e = 0, worst_u = 0, worst_steps = 0;  // against tol, N u, N^2
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " n " << c.n << " cond " << c.cond
                                    << " seed " << c.seed);
    const int n = c.n;
    const auto a = ht::latms_hermitian<R>(n, c.mode, c.cond, c.seed);
    const std::vector<quad> ref = ht::reference_eigenvalues(n, a.data());
    std::vector<R> w = ht::heev<R>(n, a);
    std::reverse(w.begin(), w.end());
    const quad heev_err = max_error(std::vector<quad>(w.begin(), w.end()), ref);
    const quad top = fmaxq(fabsq(ref.front()), fabsq(ref.back()));
    const quad tol = fmaxq(2 * heev_err, 2 * n * eps<R>() * top);
    for (int job : {0, 1, 3, 5}) {
      SCOPED_TRACE(job);
      const Run<R> x = solve(s, a, n, job);
      ASSERT_EQ(x.e.size(), static_cast<std::size_t>(n));
      EXPECT_GT(x.steps, 0);
      EXPECT_LE(x.steps, 10L * n * n);
      const quad err = max_error(x.e, ref);
      EXPECT_LE(err, tol) << "ZHEEV/CHEEV: " << double(heev_err);
      worst_e = std::max(worst_e, double(err / tol));
      worst_steps = std::max(worst_steps, double(x.steps) / (n * n));
      if (job & 1) {
        ASSERT_EQ(x.u.size(), static_cast<std::size_t>(n) * n);
        const double loss = double(ht::unitarity(n, x.u.data(), n));
        EXPECT_LE(loss, 8 * n * eps<R>());
        EXPECT_LE(double(ht::residual(n, a.data(), x.u.data(), x.e)), 8 * n * eps<R>());
        worst_u = std::max(worst_u, loss / (n * eps<R>()));
      }
    }
  }
  std::printf("%s: largest eigenvalue error %.2f of its bound, max|U^H U - I| %.2f N u, "
              "%.2f N^2 steps\n",
              Prog<R>::name, worst_e, worst_u, worst_steps);
}

std::vector<Case> table() {
  std::vector<Case> cases;
#ifdef HEIG_LONG
  for (int mode = 1; mode <= 5; ++mode)
    for (int n : {10, 25, 60, 100})
      for (double cond : {1e2, 1e6, 1e10, 1e14})
        for (int seed : {1, 2, 3}) cases.push_back({mode, n, cond, seed});
#else
  // Modes 1 and 2 give clusters of equal eigenvalues; 3 to 5 graded ones.
  cases = {{1, 60, 1e2, 1}, {1, 40, 1e14, 2}, {2, 60, 1e2, 1}, {2, 60, 1e14, 2},
           {2, 10, 1e8, 3}, {3, 40, 1e8, 1},  {4, 25, 1e14, 3}, {5, 60, 1e2, 2}};
#endif
  return cases;
}

#ifdef HEIG_LONG
#define HEIG_LATMS HeigLatmsLong
#else
#define HEIG_LATMS HeigLatms
#endif
TEST(HEIG_LATMS, EndsUnitaryAndAccurateBinary64) { check<double>(table()); }
TEST(HEIG_LATMS, EndsUnitaryAndAccurateBinary32) { check<float>(table()); }

#ifndef HEIG_LONG
// Two eigenvalues +-1 (and one 1/COND) against a geometric spectrum of the
// same order: the clusters cost at most twice the steps, with either
// kernel family and either negligibility test.
template <class R> void compare_steps(int n) {
  qt::Scratch s("heigsteps");
  for (double cond : {1e2, 1e14})
    for (int job : {0, 2, 4, 6}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " cond " << cond << " job " << job);
      const long two = solve(s, ht::latms_hermitian<R>(n, 2, cond, 5), n, job).steps;
      const long graded = solve(s, ht::latms_hermitian<R>(n, 3, cond, 5), n, job).steps;
      EXPECT_GT(graded, 0);
      EXPECT_LE(two, 2 * graded);
      std::printf("%s n %d cond %.0e job %d: steps %ld (mode 2), %ld (mode 3)\n", Prog<R>::name, n,
                  cond, job, two, graded);
    }
}

TEST(HeigLatms, TwoValuedSpectrumTakesAboutTheStepsOfAGradedOne) {
  compare_steps<double>(60);
  compare_steps<float>(40);
}
#endif

}  // namespace
