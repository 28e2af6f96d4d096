// The programs zeigrot and ceigrot as a user runs them: every stop label
// and bad input, the eigenvalues against LAPACK's ZHEEV and CHEEV, U and
// A U = U diag(E) in binary128, the lower-triangle input, the counts,
// messages and number layouts of the definition, and the clearing of a
// subnormal pivot.
#include <gtest/gtest.h>

#include <quadmath.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "heig_lapack.h"
#include "heig_test.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/scratch.h"

namespace {

using ht::at;
using ht::C;
using qt::es;
using ht::heev;
using ht::quad;

std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// What differs between the two programs.
template <class R> struct Prog;
template <> struct Prog<double> {
  static constexpr const char *name = "zeigrot";
  static constexpr const char *a = "A", *u = "U", *e = "E";
  static constexpr int sw = 5, w = 25, d = 17, ex = 3, ww = 45, wd = 36, wex = 4;
};
template <> struct Prog<float> {
  static constexpr const char *name = "ceigrot";
  static constexpr const char *a = "a", *u = "u", *e = "e";
  static constexpr int sw = 4, w = 16, d = 9, ex = 2, ww = 25, wd = 17, wex = 3;
};

template <class R> constexpr double eps() { return std::numeric_limits<R>::epsilon() / 2; }

template <class R> std::vector<C<R>> diagonal(std::initializer_list<R> d) {
  const int n = static_cast<int>(d.size());
  std::vector<C<R>> a(static_cast<std::size_t>(n) * n, C<R>{0, 0});
  int i = 0;
  for (R x : d) a[at(i, i, n)] = {x, 0}, ++i;
  return a;
}

template <class R> class HeigCli : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(HeigCli, Reals);

// ---------------------------------------------------------------- stops

TYPED_TEST(HeigCli, StopsAndBadInputs) {
  using R = TypeParam;
  using P = Prog<R>;
  const std::string A = std::string(".") + P::a, U = std::string(".") + P::u,
                    E = std::string(".") + P::e;
  const auto ok = ht::random_hermitian<R>(3, 1);
  auto bad = ok;
  bad[at(0, 2, 3)].im = std::numeric_limits<R>::quiet_NaN();
  const std::string arg3 = "invalid command line argument 3 (job spec)";
  const std::string arg2 = "invalid command line argument 2 (matrix order)";
  const std::string arg1 = "invalid command line argument 1 (file basename)";
  const std::string longer(257, '1');
  struct Case {
    std::vector<std::string> args;
    std::string label;  // the last line on standard error
    bool outputs;       // an eigenvalue data set is written
  };
  const Case cases[] = {
      {{}, arg3, false},
      {{"f", "3"}, arg3, false},
      {{"f", "3", longer}, arg3, false},
      {{"f", longer, "0"}, arg2, false},
      {{std::string(257, 'f'), "3", "0"}, arg1, false},
      {{"missing", "3", "0"}, std::string("error opening ") + P::a, false},
      {{"short", "3", "0"}, std::string("error reading ") + P::a, false},
      {{"f", "4", "0"}, std::string("error reading ") + P::a, false},
      {{"od", "3", "1"}, std::string("error opening ") + P::u, false},
      {{"wu", "3", "1"}, std::string("error writing ") + P::u, false},
      {{"oe", "3", "0"}, std::string("error opening ") + P::e, false},
      {{"we", "3", "0"}, std::string("error writing ") + P::e, false},
      {{"f", "3", "16"}, "INFO=    -1", false},
      {{"f", "-3", "-1"}, "INFO=    -1", false},
      {{"nan", "3", "0"}, "Warning: IEEE_INVALID_FLAG is signaling", false},
      {{"f", "3", "0", "extra"}, "", true},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const auto &a : c.args) shown += (a.size() > 20 ? a.substr(0, 8) + "..." : a) + " ";
    SCOPED_TRACE(shown);
    qt::Scratch s("heigstop");
    for (const char *f : {"f", "od", "wu", "oe", "we"}) s.write(f + A, ok);
    s.write("short" + A, std::vector<C<R>>(ok.begin(), ok.end() - 1));
    s.write("nan" + A, bad);
    ASSERT_EQ(::mkdir(s.path("od" + U).c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(s.path("oe" + E).c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/full", s.path("wu" + U).c_str()), 0);
    ASSERT_EQ(::symlink("/dev/full", s.path("we" + E).c_str()), 0);
    const qt::RunResult r = s.run(P::name, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto el = lines(r.err);
    ASSERT_FALSE(el.empty());
    if (c.outputs) {  // further arguments are ignored
      ASSERT_EQ(el.size(), 2u) << r.err;
      EXPECT_EQ(el[0].substr(0, 9), "[INFO] S=");
      EXPECT_EQ(el[1].substr(0, 5), "INFO=");
      EXPECT_GT(std::stoi(el[1].substr(5)), 0);
      EXPECT_EQ(s.read<R>(std::string("f") + E).size(), 3u);
      continue;
    }
    EXPECT_EQ(el.back(), c.label) << r.err;
    for (const char *f : {"f", "short", "missing", "nan"}) {
      EXPECT_FALSE(qt::exists(s.path(f + E)));
      EXPECT_FALSE(qt::exists(s.path(f + U)));
    }
    EXPECT_EQ(lines(r.out).size(), !c.args.empty() && c.args[0] == "we" ? 1u : 0u);
  }
}

TYPED_TEST(HeigCli, UncheckedInputsEndWithTheRunTimeDiagnostic) {
  using R = TypeParam;
  using P = Prog<R>;
  qt::Scratch s("heigbad");
  s.write(std::string("f.") + P::a, ht::random_hermitian<R>(3, 1));
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // A malformed number; an order whose N*N elements exceed the address
  // space (-2147483648 stands for 2147483648, not for a negative order).
  const Case cases[] = {{{"f", "x", "0"}, 2}, {{"f", "3", "1.5"}, 2}, {{"f", "", "0"}, 2},
                        {{"f", "-2147483648", "0"}, 6}, {{"f", "2147483648", "0"}, 4}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const qt::RunResult r = s.run(P::name, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find("Run-time error " + std::to_string(c.status) + ":"), std::string::npos)
        << r.err;
    EXPECT_FALSE(qt::exists(s.path(std::string("f.") + P::e)));
  }
  // An order of 46341 (N*N beyond 2^31): the allocation fails, or the short
  // data set stops the read; no data set is written.
  if (qt::kAddressSanitizer) return;
  const qt::RunResult r = s.run(P::name, {"f", "46341", "1"});
  if (r.status == 0) {
    EXPECT_EQ(lines(r.err).back(), std::string("error reading ") + P::a);
  } else {
    EXPECT_EQ(r.status, 6) << r.err;
  }
  EXPECT_FALSE(qt::exists(s.path(std::string("f.") + P::e)));
}

// ---------------------------------------------------------------- results

// One run with JOB: the eigenvalues of FN.E, the lines on standard output
// read back in binary128, and U.
template <class R> struct Result {
  std::vector<R> e;
  std::vector<quad> printed;
  std::vector<C<R>> u;
  std::string err;
};

template <class R>
Result<R> solve(const qt::Scratch &s, const std::vector<C<R>> &a, int n, int job,
                const std::string &fn = "h") {
  using P = Prog<R>;
  s.write(fn + "." + P::a, a);
  Result<R> x;
  const qt::RunResult r = s.run(P::name, {fn, std::to_string(n), std::to_string(job)});
  EXPECT_EQ(r.status, 0) << r.err;
  x.err = r.err;
  x.e = s.read<R>(fn + "." + P::e);
  if (job & 1) x.u = s.read<C<R>>(fn + "." + P::u);
  for (const std::string &l : lines(r.out)) x.printed.push_back(strtoflt128(l.c_str(), nullptr));
  return x;
}

// The eigenvalues of ZHEEV (CHEEV) for JOB 0 to 3, in non-increasing order;
// JOB 0 and 2 agree; the printed lines are the exact values whose rounding
// FN.E holds; with U, U is unitary and A U = U diag(E), in binary128.
TYPED_TEST(HeigCli, EigenvaluesAgainstHeev) {
  using R = TypeParam;
  for (int n : {1, 2, 16, 40}) {
    SCOPED_TRACE(n);
    const auto a = ht::random_hermitian<R>(n, 10 + n);
    std::vector<R> w = heev<R>(n, a);
    std::reverse(w.begin(), w.end());
    const double norm = static_cast<double>(ht::frobenius(n, a.data()));
    const double tol = 8 * n * eps<R>() * norm;
    qt::Scratch s("heigev");
    std::vector<R> e0;
    for (int job = 0; job < 4; ++job) {
      SCOPED_TRACE(job);
      const Result<R> x = solve(s, a, n, job);
      ASSERT_EQ(x.e.size(), static_cast<std::size_t>(n));
      ASSERT_EQ(x.printed.size(), static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        EXPECT_LE(std::fabs(double(x.e[i]) - double(w[i])), tol) << i;
        if (i > 0) {
          EXPECT_GE(x.e[i - 1], x.e[i]);
        }
        EXPECT_TRUE(qt::same(static_cast<R>(x.printed[i]), x.e[i])) << i;
      }
      if (job == 0) e0 = x.e;
      for (int i = 0; job == 2 && i < n; ++i) {
        EXPECT_LE(std::fabs(double(x.e[i]) - double(e0[i])), tol);
      }
      if (job & 1) {
        ASSERT_EQ(x.u.size(), static_cast<std::size_t>(n) * n);
        EXPECT_LE(double(ht::unitarity(n, x.u.data(), n)), 8 * n * eps<R>());
        const std::vector<quad> lam(x.printed.begin(), x.printed.end());
        EXPECT_LE(double(ht::residual(n, a.data(), x.u.data(), lam)), 8 * n * eps<R>());
      }
    }
  }
}

// JOB 8 reads the lower triangle alone: NaN above the diagonal, and the
// same bytes of FN.E and FN.U as JOB 0 and 1 on the full matrix.
TYPED_TEST(HeigCli, LowerTriangleInput) {
  using R = TypeParam;
  const int n = 12;
  const auto a = ht::random_hermitian<R>(n, 5);
  auto low = a;
  for (int j = 1; j < n; ++j)
    for (int i = 0; i < j; ++i) low[at(i, j, n)] = {std::numeric_limits<R>::quiet_NaN(), R(7)};
  qt::Scratch s("heiglow");
  for (int job : {0, 1, 3}) {
    SCOPED_TRACE(job);
    const Result<R> x = solve(s, a, n, job, "full"), y = solve(s, low, n, job + 8, "low");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(x.e.data()), x.e.size() * sizeof(R)),
              std::string(reinterpret_cast<const char *>(y.e.data()), y.e.size() * sizeof(R)));
    EXPECT_EQ(x.u.size(), y.u.size());
    EXPECT_TRUE(std::equal(x.u.begin(), x.u.end(), y.u.begin(),
                           [](const C<R> &p, const C<R> &q) { return qt::same(p, q); }));
  }
}

// The counts, messages and layouts of the definition.
TYPED_TEST(HeigCli, CountsMessagesAndLayouts) {
  using R = TypeParam;
  using P = Prog<R>;
  const int T = P::sw == 5 ? 1020 : 124;
  const std::string A = std::string(".") + P::a, E = std::string(".") + P::e,
                    U = std::string(".") + P::u;
  auto sline = [](int s) { return "[INFO] S=" + std::string(P::sw - std::to_string(s).size(), ' ') + std::to_string(s); };
  auto iline = [](int i) { return "INFO=" + std::string(6 - std::to_string(i).size(), ' ') + std::to_string(i); };
  qt::Scratch s("heigmsg");

  // An increasing diagonal: one swap per inverted pair, plus the last step.
  s.write("inc" + A, diagonal<R>({1, 2, 3, 4, 5}));
  qt::RunResult r = s.run(P::name, {"inc", "5", "1"});
  EXPECT_EQ(lines(r.err), (std::vector<std::string>{sline(-(T - 3)), iline(11)}));
  EXPECT_EQ(s.read<R>("inc" + E), (std::vector<R>{5, 4, 3, 2, 1}));

  // A 2 x 2 with a nonzero off-diagonal entry: one rotation, one last step.
  s.write("two" + A, std::vector<C<R>>{{1, 0}, {0, -1}, {0, 1}, {2, 0}});
  r = s.run(P::name, {"two", "2", "0"});
  EXPECT_EQ(lines(r.err).back(), iline(2));

  // The zero matrix: no scaling, the short layout, +0 eigenvalues.
  s.write("zero" + A, diagonal<R>({0, 0, 0}));
  r = s.run(P::name, {"zero", "-3", "1"});
  auto el = lines(r.err);
  ASSERT_EQ(el.size(), 6u) << r.err;  // three matrix lines
  EXPECT_EQ(el[0].substr(0, 2 * P::w + 3), "(" + es(R(0), P::w, P::d, P::ex) + "," +
                                               es(R(0), P::w, P::d, P::ex) + ")");
  EXPECT_EQ(el[3], "[INFO] A is a nul-matrix");
  EXPECT_EQ(el[4], sline(0));
  EXPECT_EQ(el[5], iline(0));
  EXPECT_EQ(lines(r.out), std::vector<std::string>(3, es(R(0), P::w, P::d, P::ex)));
  EXPECT_EQ(s.read<R>("zero" + E), (std::vector<R>{0, 0, 0}));

  // Order 0: empty data sets, nothing printed.
  r = s.run(P::name, {"zero", "0", "1"});
  EXPECT_EQ(lines(r.err), (std::vector<std::string>{sline(0), iline(0)}));
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(qt::exists(s.path("zero" + E)) && qt::slurp(s.path("zero" + E)).empty());
  EXPECT_TRUE(qt::exists(s.path("zero" + U)) && qt::slurp(s.path("zero" + U)).empty());

  // The largest part has the target exponent: S = 0 and the short layout;
  // a largest part equal to one: S = -(T-1) and the exact wide layout.
  const R big = std::ldexp(R(1.5), T - 1);
  s.write("big" + A, diagonal<R>({-1, big, R(0.1)}));
  r = s.run(P::name, {"big", "-3", "0"});
  el = lines(r.err);
  EXPECT_NE(std::find(el.begin(), el.end(), "[INFO] Scaling A by 2**" + std::string(P::sw - 1, ' ') + "0"),
            el.end()) << r.err;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{es(big, P::w, P::d, P::ex),
                                                    es(R(0.1), P::w, P::d, P::ex),
                                                    es(R(-1), P::w, P::d, P::ex)}));
  s.write("one" + A, diagonal<R>({-1, 1, R(0.1)}));
  r = s.run(P::name, {"one", "3", "0"});
  EXPECT_EQ(lines(r.err), (std::vector<std::string>{sline(-(T - 1)), iline(3)}));
  using Wide = std::conditional_t<std::is_same_v<R, double>, quad, double>;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{es(Wide(1), P::ww, P::wd, P::wex),
                                                    es(Wide(R(0.1)), P::ww, P::wd, P::wex),
                                                    es(Wide(-1), P::ww, P::wd, P::wex)}));

  // +0 before -0, with U following the swaps.
  s.write("sz" + A, diagonal<R>({-R(0), 1, R(0)}));
  r = s.run(P::name, {"sz", "3", "1"});
  const auto e = s.read<R>("sz" + E);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_TRUE(e[0] == 1 && e[1] == 0 && !std::signbit(e[1]) && e[2] == 0 && std::signbit(e[2]));
  const auto u = s.read<C<R>>("sz" + U);
  ASSERT_EQ(u.size(), 9u);
  EXPECT_TRUE(u[at(1, 0, 3)].re == 1 && u[at(2, 1, 3)].re == 1 && u[at(0, 2, 3)].re == 1);

  // The verbose run prints the matrix up to order 9 and the driver's
  // messages; a plain run neither.
  s.write("ten" + A, ht::random_hermitian<R>(10, 3));
  r = s.run(P::name, {"ten", "-10", "0"});
  el = lines(r.err);
  EXPECT_EQ(el[0].substr(0, 23), "[INFO] Scaling A by 2**");
  EXPECT_GT(el.size(), 10u);
  r = s.run(P::name, {"ten", "10", "0"});
  EXPECT_EQ(lines(r.err).size(), 2u);
  s.write("three" + A, ht::random_hermitian<R>(3, 3));
  r = s.run(P::name, {"three", "-3", "0"});
  el = lines(r.err);
  ASSERT_GE(el.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(el[i].size(), 3 * (2 * P::w + 3) + 2u) << el[i];
    EXPECT_EQ(el[i][0], '(');
  }
  EXPECT_EQ(el[3].substr(0, 23), "[INFO] Scaling A by 2**");
  r = s.run(P::name, {"three", "-3", "16"});
  el = lines(r.err);
  ASSERT_EQ(el.size(), 5u) << r.err;  // the matrix, S and INFO
  EXPECT_EQ(el[3], sline(-1));
  EXPECT_EQ(el[4], iline(-1));
}

// A subnormal pivot is negligible: it is cleared, not rotated, so that
// neither kernel forms the phase B/|B| of a subnormal B (in LAPACK's
// ZLAEV2 it misses modulus 1 by far more than a rounding).  Between equal
// diagonal entries this pivot would also be one whose rotation leaves the
// diagonal as it was.  U stays the identity.
TEST(HeigCliNote, SubnormalPivotIsCleared) {
  const double t = std::numeric_limits<double>::denorm_min(), d = std::ldexp(1.0, 1019);
  qt::Scratch s("heigsub");
  for (const double a22 : {d, d / 2}) {
    const std::vector<C<double>> a = {{d, 0}, {3 * t, -t}, {3 * t, t}, {a22, 0}};
    for (int job : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "a22 " << a22 << " job " << job);
      const Result<double> x = solve(s, a, 2, job);
      ASSERT_EQ(x.e.size(), 2u);
      EXPECT_EQ(x.e[0], d);
      EXPECT_EQ(x.e[1], a22);
      EXPECT_EQ(lines(x.err).back(), "INFO=     2");
      const std::vector<C<double>> id = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
      EXPECT_TRUE(std::equal(x.u.begin(), x.u.end(), id.begin(), id.end(),
                             [](const C<double> &p, const C<double> &q) { return qt::same(p, q); }));
    }
  }
}

}  // namespace
