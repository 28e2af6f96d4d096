// ?JAEVD and ?JAEV2 in process: the wrappers against a binary128
// evaluation and LAPACK's ?LAEV2, the argument and entry checks, the step
// limit, the rotation of a pair found in order, the messages, and the
// column-summary pivot search against a plain scan of every pair (the same
// bytes, messages and IEEE flags).
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "heig_test.h"
#include "jaevd_body.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/scratch.h"

namespace {

using heig::cx;
using ht::at;
using qt::es;
using ht::quad;

// ---------------------------------------------------------------- helpers

// The plain pivot scan of every pair, as the driver's definition states it.
template <class R> class FullScan {
 public:
  FullScan(int n, const cx<R> *a, std::ptrdiff_t lda) : n_(n), a_(a), lda_(lda) {}
  void changed_pair(int, int) {}
  void changed_entry(int, int) {}
  void changed_all() {}
  R find(int &p, int &q) {
    R m = R(-1);
    p = q = -1;
    for (int j = 1; j < n_; ++j)
      for (int i = 0; i < j; ++i) {
        const R w = heig::modulus(a_[i + j * lda_]);
        if (w > m || (w == m && heig::out_of_order(a_[i + i * lda_].re, a_[j + j * lda_].re))) {
          m = w;
          p = i;
          q = j;
        }
      }
    return m;
  }

 private:
  int n_;
  const cx<R> *a_;
  std::ptrdiff_t lda_;
};

// A search whose largest modulus is a NaN.
template <class R> struct NanSearch {
  NanSearch(int, const cx<R> *, std::ptrdiff_t) {}
  void changed_pair(int, int) {}
  void changed_entry(int, int) {}
  void changed_all() {}
  R find(int &p, int &q) {
    p = 0;
    q = 1;
    return std::numeric_limits<R>::quiet_NaN();
  }
};

// One call of the driver body: the arrays after it, S, INFO, the messages
// (channel 0) and the IEEE flags it raised (inexact aside).
template <class R> struct Outcome {
  std::vector<cx<R>> a, u;
  int s = 0, info = 0;
  std::string msg;
  int flags = 0;
};

template <class R, class Search = heig::ColumnPivots<R>>
Outcome<R> drive(int job, int n, std::vector<cx<R>> a, int lda, std::vector<cx<R>> u, int ldu,
             int s, int info) {
  Outcome<R> r;
  r.a = std::move(a);
  r.u = std::move(u);
  r.s = s;
  r.info = info;
  cx<R> *up = r.u.empty() ? nullptr : r.u.data();
  r.msg = qt::capture_fd(2, [&] {
    std::feclearexcept(FE_ALL_EXCEPT);
    heig::jaevd_body<R, Search>(job, n, r.a.data(), lda, up, ldu, r.s, r.info);
    r.flags = std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT);
  });
  return r;
}

template <class R> std::string bytes(const std::vector<cx<R>> &v) {
  return std::string(reinterpret_cast<const char *>(v.data()), v.size() * sizeof(cx<R>));
}

std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

template <class R> constexpr R eps() { return std::numeric_limits<R>::epsilon() / 2; }

template <class R> class HeigDriver : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(HeigDriver, Reals);

// ---------------------------------------------------------------- ?JAEV2

TYPED_TEST(HeigDriver, WrappersDiagonaliseAsLapackDoes) {
  using R = TypeParam;
  const R big = std::numeric_limits<R>::max() / 8, small = std::numeric_limits<R>::min() * 4;
  struct Case {
    cx<R> a, b, c;
  };
  const Case cases[] = {
      {{2, 0}, {1, 0}, {2, 0}},           {{1, 0}, {R(0.25), R(-0.5)}, {-3, 0}},
      {{-1, 0}, {3, 4}, {R(0.5), 0}},     {{1, 0}, {0, 0}, {2, 0}},
      {{big, 0}, {big, big}, {-big, 0}},  {{small, 0}, {small, -small}, {0, 0}},
      {{R(1e-3), 0}, {R(1e-20), R(3e-20)}, {R(-2e-3), 0}},
      {{5, 0}, {0, R(1e-8)}, {5, 0}},     {{-0.0, 0}, {R(-7), 0}, {R(1e10), 0}}};
  for (const Case &k : cases) {
    const bool real = k.b.im == 0;
    R rt1, rt2, cs;
    cx<R> sn{};
    if (real) {
      heig::jaev2(k.a.re, k.b.re, k.c.re, rt1, rt2, cs, sn.re);
    } else {
      heig::jaev2(k.a, k.b, k.c, rt1, rt2, cs, sn);
    }
    SCOPED_TRACE(testing::Message() << qt::show(k.a.re) << " " << qt::show(k.b.re) << ","
                                    << qt::show(k.b.im) << " " << qt::show(k.c.re));
    // R^H M R = diag(RT1, RT2) with R = [[c, -conj(s)], [s, c]], in binary128.
    const quad a = k.a.re, c = k.c.re, br = k.b.re, bi = k.b.im, sr = sn.re, si = sn.im;
    const quad scale = fmaxq(fmaxq(fabsq(a), fabsq(c)), fmaxq(fabsq(br), fabsq(bi)));
    // Column 1 of M R: (a c + b s, conj(b) c + C s); the entries of R^H M R.
    const quad m1r = a * cs + (br * sr - bi * si), m1i = br * si + bi * sr;
    const quad m2r = br * cs + c * sr, m2i = -bi * cs + c * si;
    const quad d11 = cs * m1r + (sr * m2r + si * m2i);
    const quad d21r = -(sr * m1r - si * m1i) + cs * m2r, d21i = -(sr * m1i + si * m1r) + cs * m2i;
    const quad tol = 8 * eps<R>() * scale;
    EXPECT_LE(fabsq(d11 - rt1), tol);
    EXPECT_LE(sqrtq(d21r * d21r + d21i * d21i), tol);
    EXPECT_LE(fabsq(quad(cs) * cs + sr * sr + si * si - 1), 8 * eps<R>());
    // RT1 continues A: RT1 - A has the sign of A - C.
    EXPECT_GE((quad(rt1) - a) * (a - c), 0);
    // The same eigenvalues as LAPACK's ?LAEV2, as a set.
    R l1, l2, lc;
    cx<R> ls{};
    if (real)
      heig::laev2(k.a.re, k.b.re, k.c.re, l1, l2, lc, ls.re);
    else
      heig::laev2(k.a, k.b, k.c, l1, l2, lc, ls);
    const R hi = rt1 > rt2 ? rt1 : rt2, lo = rt1 > rt2 ? rt2 : rt1;
    EXPECT_LE(fabsq(quad(hi) - (l1 > l2 ? l1 : l2)), tol);
    EXPECT_LE(fabsq(quad(lo) - (l1 > l2 ? l2 : l1)), tol);
  }
}

TYPED_TEST(HeigDriver, WrapperFailureGivesTheIdentity) {
  using R = TypeParam;
  const R nan = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
  const cx<R> cases[][3] = {{{nan, 0}, {1, 1}, {1, 0}},
                            {{1, 0}, {inf, 1}, {1, 0}},
                            {{1, 0}, {1, -inf}, {1, 0}},
                            {{1, 0}, {1, 1}, {nan, 0}},
                            {{1, R(1e-30)}, {1, 1}, {1, 0}},
                            {{1, 0}, {1, 1}, {1, nan}}};
  for (const auto &k : cases) {
    R rt1 = 7, rt2 = 7, cs = 7;
    cx<R> sn{7, 7};
    heig::jaev2(k[0], k[1], k[2], rt1, rt2, cs, sn);
    EXPECT_TRUE(cs == 1 && rt1 == 0 && rt2 == 0 && sn.re == 0 && sn.im == 0);
  }
  R rt1 = 7, rt2 = 7, cs = 7, sn = 7;
  heig::jaev2(R(1), nan, R(2), rt1, rt2, cs, sn);
  EXPECT_TRUE(cs == 1 && rt1 == 0 && rt2 == 0 && sn == 0);
}

// ---------------------------------------------------------------- checks

TEST(HeigDriverChecks, ArgumentsFromTheLastToTheFirst) {
  struct Case {
    int job, n, lda, ldu, info;
  };
  const Case cases[] = {{0, 3, 3, 2, -6}, {0, 3, 2, 2, -6}, {1, 3, 2, 3, -4},
                        {0, -1, 0, 0, -2}, {16, 3, 3, 3, -1}, {-1, 3, 3, 3, -1},
                        {16, -2, 3, 3, -2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " " << c.n << " " << c.lda << " " << c.ldu);
    const auto a0 = ht::random_hermitian<double>(3, 1), u0 = ht::random_hermitian<double>(3, 2);
    const Outcome<double> r = drive<double>(c.job, c.n, a0, c.lda, u0, c.ldu, -1, 5);
    EXPECT_EQ(r.info, c.info);
    EXPECT_EQ(r.s, -1);
    EXPECT_EQ(bytes(r.a), bytes(a0));
    EXPECT_EQ(bytes(r.u), bytes(u0));
    EXPECT_EQ(r.msg, "");
  }
}

TYPED_TEST(HeigDriver, EntryChecks) {
  using R = TypeParam;
  const R nan = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
  // Order 0: nothing, S kept.  Order 1: -0 passes as +0, a NaN real part
  // passes, any imaginary part fails.
  Outcome<R> r = drive<R>(1, 0, {}, 0, {}, 0, 7, 0);
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.s, 7);
  r = drive<R>(1, 1, {{nan, -R(0)}}, 1, {{5, 5}}, 1, -1, 0);
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.s, 0);
  EXPECT_TRUE(std::isnan(r.a[0].re) && r.a[0].im == 0 && !std::signbit(r.a[0].im));
  EXPECT_TRUE(r.u[0].re == 1 && r.u[0].im == 0);
  r = drive<R>(0, 1, {{2, std::numeric_limits<R>::denorm_min()}}, 1, {}, 1, -1, 0);
  EXPECT_EQ(r.info, -3);
  EXPECT_EQ(r.s, -1);
  EXPECT_NE(r.msg, "");
  r = drive<R>(1, 1, {{2, 0}}, 1, {{inf, 0}}, 1, 0, -1);
  EXPECT_EQ(r.info, -5);
  EXPECT_EQ(r.msg, "");

  // Order 3: a non-finite part above the diagonal, a diagonal entry with an
  // imaginary part, a given U with a NaN; the diagnostic only with a
  // channel; A and S untouched.
  const auto a0 = ht::random_hermitian<R>(3, 3);
  struct Case {
    int i, j;
    cx<R> v;
    int job, s, f, info;
  };
  const Case cases[] = {{0, 2, {inf, 0}, 0, -1, 0, -3},  {1, 2, {0, nan}, 1, 0, 0, -3},
                        {1, 1, {1, R(0.5)}, 0, -1, 0, -3}, {2, 2, {nan, 0}, 0, -1, 0, -3},
                        {2, 0, {nan, 0}, 8, -1, 0, -3},  {2, 0, {nan, 0}, 0, -1, 0, 1},
                        {-1, -1, {0, 0}, 1, -1, -1, -5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << " " << c.j << " job " << c.job);
    auto a = a0;
    std::vector<cx<R>> u(9, cx<R>{1, 0});
    if (c.i >= 0)
      a[at(c.i, c.j, 3)] = c.v;
    else
      u[4] = {0, nan};
    const Outcome<R> w = drive<R>(c.job, 3, a, 3, u, 3, c.s, c.f);
    if (c.info > 0) {
      EXPECT_GT(w.info, 0);  // the lower triangle is not read
    }
    if (c.info < 0) {
      EXPECT_EQ(w.info, c.info);
      EXPECT_EQ(w.s, c.s);
      if (c.job < 8) {
        EXPECT_EQ(bytes(w.a), bytes(a));
      }
      EXPECT_EQ(w.msg.empty(), c.s == 0 || c.info == -5) << w.msg;
    }
  }
}

TEST(HeigDriverChecks, StepLimit) {
  EXPECT_EQ(heig::step_limit(0), INT_MAX);
  EXPECT_EQ(heig::step_limit(-1), INT_MAX);
  EXPECT_EQ(heig::step_limit(INT_MIN), INT_MAX);
  EXPECT_EQ(heig::step_limit(3), 3);
  EXPECT_EQ(heig::step_limit(-4), 3);
  EXPECT_EQ(heig::step_limit(INT_MAX), INT_MAX);

  // Three steps, then S = -E; the same three steps as the full run.
  const int n = 6;
  const auto a = ht::random_hermitian<double>(n, 4);
  const Outcome<double> part = drive<double>(1, n, a, n, std::vector<cx<double>>(n * n), n, -1, 3);
  const Outcome<double> full = drive<double>(1, n, a, n, std::vector<cx<double>>(n * n), n, -1, 0);
  EXPECT_EQ(part.info, 3);
  EXPECT_EQ(part.s, full.s);
  EXPECT_GT(full.info, 3);
  const auto pl = lines(part.msg), fl = lines(full.msg);
  ASSERT_GE(fl.size(), pl.size());
  EXPECT_TRUE(std::equal(pl.begin(), pl.end(), fl.begin()));

  // INFO = -1: no limit, and the rotations multiply the given U: the
  // result is U0 times the U of a run from the identity.
  const Outcome<double> given = drive<double>(1, n, a, n, full.u, n, 0, -1);
  EXPECT_EQ(given.info, full.info);
  EXPECT_EQ(bytes(given.a), bytes(full.a));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      quad re = 0, im = 0;
      for (int k = 0; k < n; ++k) {
        const cx<double> x = full.u[at(i, k, n)], y = full.u[at(k, j, n)];
        re += quad(x.re) * y.re - quad(x.im) * y.im;
        im += quad(x.re) * y.im + quad(x.im) * y.re;
      }
      EXPECT_LE(fabsq(re - given.u[at(i, j, n)].re) + fabsq(im - given.u[at(i, j, n)].im),
                64 * n * eps<double>());
    }
}

// ---------------------------------------------------------------- steps

// One step on a pair found in order rotates the rest of rows and columns p
// and q and the columns of U: U^H (2^-S A) U equals the returned A.
TYPED_TEST(HeigDriver, PairInOrderRotatesTheRest) {
  using R = TypeParam;
  const int n = 3;
  std::vector<cx<R>> a = {{4, 0}, {1, -1}, {R(0.5), 0},  {1, 1},    {3, 0},
                          {0, R(-0.25)}, {R(0.5), 0}, {0, R(0.25)}, {1, 0}};
  for (int job : {1, 3}) {
    SCOPED_TRACE(job);
    const Outcome<R> r = drive<R>(job, n, a, n, std::vector<cx<R>>(n * n), n, -1, 1);
    ASSERT_EQ(r.info, 1);
    const auto tl = lines(r.msg);
    ASSERT_EQ(tl.size(), 2u) << r.msg;
    EXPECT_EQ(tl[1].substr(0, 16), "       1,  1,  2");
    EXPECT_NE(tl[1].find(",T,F,"), std::string::npos) << tl[1];
    // The third column and U changed...
    const R k = std::ldexp(R(1), -r.s);
    EXPECT_NE(r.a[at(0, 2, n)].re, a[at(0, 2, n)].re * k);
    EXPECT_NE(r.a[at(1, 2, n)].im, a[at(1, 2, n)].im * k);
    EXPECT_NE(r.u[at(1, 0, n)].re, 0);
    EXPECT_TRUE(r.u[at(2, 2, n)].re == 1 && r.u[at(2, 2, n)].im == 0);
    // ... as U^H A U.
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i) {
        quad re = 0, im = 0;
        for (int p = 0; p < n; ++p)
          for (int q = 0; q < n; ++q) {
            // conj(U(p,i)) A(p,q) U(q,j)
            const cx<R> x = r.u[at(p, i, n)], y = a[at(p, q, n)], z = r.u[at(q, j, n)];
            const quad tr = quad(x.re) * y.re + quad(x.im) * y.im;
            const quad ti = quad(x.re) * y.im - quad(x.im) * y.re;
            re += (tr * z.re - ti * z.im) * k;
            im += (tr * z.im + ti * z.re) * k;
          }
        EXPECT_LE(fabsq(re - r.a[at(i, j, n)].re) + fabsq(im - r.a[at(i, j, n)].im),
                  32 * eps<R>() * 4 * k)
            << i << "," << j;
      }
  }
}

// The messages: census, the trace line's fields, a clearing of an
// underflowing quotient with JOB bit 4, a swap, and error -7.
TEST(HeigDriverMessages, CensusTraceClearingSwap) {
  using R = double;
  // [[2, 1], [1, 2]] scaled by 2^1018: the kernel's rotation by 45 degrees
  // gives RT1 = 3 2^1018, RT2 = 2^1018 exactly.
  Outcome<R> r = drive<R>(0, 2, {{2, 0}, {1, 0}, {1, 0}, {2, 0}}, 2, {}, 2, -1, 0);
  auto l = lines(r.msg);
  ASSERT_EQ(l.size(), 3u) << r.msg;
  EXPECT_EQ(l[0], "[INFO] Scaling A by 2** 1018");
  EXPECT_EQ(l[1], "[INFO] A is real");
  const std::string m = es(std::ldexp(1.0, 1018), 25, 17, 3);
  const std::string head = "       1,  1,  2," + m + ",T,T," +
                           es(std::ldexp(3.0, 1018), 25, 17, 3) + "," + m + ",";
  EXPECT_EQ(l[2].substr(0, head.size()), head);
  ASSERT_EQ(l[2].size(), head.size() + 3 * 26 - 1);
  EXPECT_EQ(l[2].substr(head.size() + 2 * 26), es(0.0, 25, 17, 3));
  EXPECT_NEAR(std::stod(l[2].substr(head.size(), 25)), std::sqrt(0.5), 3e-16);  // 1/RN(sqrt 2)
  EXPECT_EQ(r.info, 2);
  EXPECT_EQ(r.s, -1018);

  // Imaginary off-diagonal: the complex kernel for the first pivot.
  r = drive<R>(0, 2, {{1, 0}, {0, -1}, {0, 1}, {2, 0}}, 2, {}, 2, -1, 0);
  l = lines(r.msg);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[1], "[INFO] off-diagonal of A is imaginary");
  EXPECT_NE(l[2].find(",F,F,"), std::string::npos) << l[2];

  // 2|A(1,2)| / |A(1,1) - A(2,2)| underflows: JOB 4 clears, JOB 0 rotates
  // the smallest normal pivot.
  const R t = std::numeric_limits<R>::min();
  const std::vector<cx<R>> a = {{0x1p1019, 0}, {t, 0}, {t, 0}, {-0x1p1019, 0}};
  r = drive<R>(4, 2, a, 2, {}, 2, -1, 0);
  EXPECT_EQ(r.msg,
            "[INFO] Scaling A by 2**    0\n[INFO] A is real\n[INFO] Clearing A(  1,  2)\n");
  EXPECT_EQ(r.info, 2);
  r = drive<R>(0, 2, a, 2, {}, 2, -1, 0);
  EXPECT_EQ(lines(r.msg).size(), 3u);
  EXPECT_EQ(lines(r.msg)[2].substr(0, 16), "       1,  1,  2");

  // A zero pivot out of order is swapped; +0 after -0 is out of order.
  r = drive<R>(1, 2, {{-0.0, 0}, {0, 0}, {0, 0}, {0.0, 0}}, 2, std::vector<cx<R>>(4), 2, -1, 0);
  EXPECT_EQ(r.msg, "[INFO] A is a nul-matrix\n");
  r = drive<R>(1, 3, {{-0.0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0.0, 0}},
               3, std::vector<cx<R>>(9), 3, -1, 0);
  EXPECT_EQ(r.info, 3);
  EXPECT_NE(r.msg.find("[INFO] A is diagonal\n[INFO] Swapping   1 and   3\n"
                       "[INFO] Swapping   1 and   2\n"),
            std::string::npos)
      << r.msg;
  EXPECT_TRUE(r.a[0].re > 0 && r.a[4].re == 0 && !std::signbit(r.a[4].re) && r.a[8].re == 0 &&
              std::signbit(r.a[8].re));
  EXPECT_TRUE(r.u[at(1, 0, 3)].re == 1 && r.u[at(2, 1, 3)].re == 1 && r.u[at(0, 2, 3)].re == 1);

  // A largest modulus that is not finite: -7, S the scaling exponent.
  r = drive<R, NanSearch<R>>(0, 2, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 2, {}, 2, -1, 0);
  EXPECT_EQ(r.info, -7);
  EXPECT_EQ(r.s, 1019);
  ASSERT_EQ(lines(r.msg).size(), 3u);
  EXPECT_NE(lines(r.msg)[2].find("NaN"), std::string::npos);
}

// Two more kinds of pivot are negligible with either kernel family and
// either test: a pivot of modulus m between equal diagonal entries d with
// d + m and d - m rounding to d (a quarter of an ulp of d, real or complex;
// one ulp is rotated), and a subnormal pivot (cleared when the pair is in
// order, else swapped).
TEST(HeigDriverMessages, FlatPairAndSubnormalPivotsAreNegligible) {
  using R = double;
  const R d = 0x1.8p1019, t = std::numeric_limits<R>::denorm_min();
  const std::string head = "[INFO] Scaling A by 2**    0\n";
  const std::string cleared = "[INFO] Clearing A(  1,  2)\n";
  const struct {
    R a11, a22;
    cx<R> b;
    std::string msg;  // after the Scaling message
    int info;
  } cases[] = {
      {d, d, {0x1p965, 0}, "[INFO] A is real\n" + cleared, 2},
      {d, d, {0x1p964, -0x1p964}, cleared, 2},
      {d, d, {0x1p967, 0}, "[INFO] A is real\n       1,  1,  2,", 2},
      {d, -d, {3 * t, t}, cleared, 2},
      {-d, d, {3 * t, t}, "[INFO] Swapping   1 and   2\n", 2},
  };
  for (const auto &c : cases)
    for (int job : {1, 3, 5, 7}) {
      SCOPED_TRACE(testing::Message() << qt::show(c.a11) << " " << qt::show(c.b.re) << ","
                                      << qt::show(c.b.im) << " job " << job);
      const Outcome<R> r = drive<R>(job, 2, {{c.a11, 0}, {c.b.re, -c.b.im}, c.b, {c.a22, 0}}, 2,
                                    std::vector<cx<R>>(4), 2, -1, 0);
      EXPECT_EQ(r.msg.substr(0, head.size() + c.msg.size()), head + c.msg);
      EXPECT_EQ(r.info, c.info);
      if (c.msg.find("Clearing") != std::string::npos) {
        EXPECT_TRUE(r.a[0].re == c.a11 && r.a[3].re == c.a22 && r.a[2].re == 0 && r.a[2].im == 0);
        EXPECT_TRUE(r.u[0].re == 1 && r.u[1].re == 0 && r.u[2].re == 0 && r.u[3].re == 1);
      }
      if (c.msg.find("Swapping") != std::string::npos) {
        EXPECT_TRUE(r.a[0].re == c.a22 && r.a[3].re == c.a11);
        EXPECT_TRUE(r.u[1].re == 1 && r.u[2].re == 1);
      }
    }
}

// ---------------------------------------------------------------- pivot search

// The column summaries choose the pivots of the plain scan: the same
// bytes of A (its lower triangle and rows beyond N untouched) and U, the
// same S, INFO, messages and IEEE flags, on matrices full of ties, with a
// wide spread of magnitudes, and with subnormal parts.
TYPED_TEST(HeigDriver, ColumnSummariesAgreeWithThePlainScan) {
  using R = TypeParam;
  const R tiny = std::numeric_limits<R>::denorm_min();
  const int top = heig::kind<R>::target - 3;  // 5 * 2^top has the target exponent
  std::mt19937_64 g(7);
  int cases = 0;
  for (int n : {2, 3, 4, 5, 7, 9, 12, 31}) {
    for (int variant = 0; variant < 4; ++variant) {
      auto a = ht::tie_hermitian<R>(n, 100 * n + variant);
      // Variant 1: parts scaled by powers of two across 2^60; 2: no
      // scaling (the largest part has the target exponent), a third of the
      // parts subnormal, the others far below the diagonal; 3: rows beyond
      // N and the lower-triangle input.
      if (variant == 2) {
        for (int j = 0; j < n; ++j) a[at(j, j, n)].re = std::ldexp(a[at(j, j, n)].re, top);
        a[0].re = std::ldexp(R(5), top);
      }
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < j; ++i) {
          cx<R> &z = a[at(i, j, n)];
          if (variant == 1) {
            const int e = static_cast<int>(g() % 60) - 30;
            z = {std::ldexp(z.re, e), std::ldexp(z.im, e)};
          } else if (variant == 2) {
            if (g() % 3 == 0)
              z = {z.re * tiny, z.im * tiny * 3};
            else
              z = {std::ldexp(z.re, top - 40), std::ldexp(z.im, top - 41)};
          }
          a[at(j, i, n)] = {z.re, -z.im};
        }
      const int lda = variant == 3 ? n + 2 : n;
      std::vector<cx<R>> al(static_cast<std::size_t>(lda) * n, cx<R>{R(9), R(-9)});
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) al[at(i, j, lda)] = a[at(i, j, n)];
      for (int job : {0, 1, 3, 5, 7, 9, 15}) {
        if (job >= 8 && variant != 3) continue;
        SCOPED_TRACE(testing::Message() << "n " << n << " variant " << variant << " job " << job);
        std::vector<cx<R>> u((job & 1) ? static_cast<std::size_t>(n) * n : 0);
        // A step limit far above what these runs take, so that a cycle
        // fails the test instead of hanging it.
        const Outcome<R> x = drive<R>(job, n, al, lda, u, n, -1, 20000);
        const Outcome<R> y = drive<R, FullScan<R>>(job, n, al, lda, u, n, -1, 20000);
        ASSERT_GE(x.info, 1);
        ASSERT_LT(x.info, 20000);
        EXPECT_EQ(x.info, y.info);
        EXPECT_EQ(x.s, y.s);
        EXPECT_EQ(bytes(x.a), bytes(y.a));
        EXPECT_EQ(bytes(x.u), bytes(y.u));
        EXPECT_EQ(x.msg, y.msg);
        EXPECT_EQ(qt::flagstr(x.flags), qt::flagstr(y.flags));
        for (int j = 0; j < n; ++j)
          for (int i = 0; i < lda; ++i)
            if (i > j) {
              ASSERT_TRUE(qt::same(x.a[at(i, j, lda)], al[at(i, j, lda)]));
            }
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 100);
}

}  // namespace
