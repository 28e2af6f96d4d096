// Tests of the skew-symmetric generators dmkasym and zmkasym and of their
// spectrum and construction routines: the usage block, one table of the
// argument, K, NK and pairing rules, the exact skew symmetry of the written
// matrices, and their spectra against LAPACK (DGESVD, ZHEEV).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lapack64.h"
#include "qzt/testing/scratch.h"
#include "gen_util.h"
#include "asym/gendat.h"
#include "asym/lambda.h"

namespace {

using namespace gent;
using zd = qzt::cx<double>;

// A free-form line of 64-bit integers: each a blank, then the value in 20.
std::string free_ints(std::initializer_list<i64> v) {
  std::string s;
  for (i64 x : v) {
    const std::string t = std::to_string(x);
    s += std::string(21 - t.size(), ' ') + t;
  }
  return s + "\n";
}

const char *const kUsage =
    " dmkasym.exe LAMBDA SEEDIX N K FILE [ LAMBDA_PARAMS ]\n"
    " >> COMMAND LINE (INPUT) ARGUMENTS <<\n"
    " LAMBDA  : \\Lambda_S; 1, 2, 3, or FILENAME\n"
    " IDIST123: 1 [uniform (0,1)], 2 [uniform(-1,1)], or 3 [normal(0,1)]\n"
    " FILENAME: LAMBDA.txt: max 253 chars [each line = one real value]\n"
    " SEEDIX  : index of hard-coded pRNG seed (see seedix); 1 or 2\n"
    " N       : order of the output matrix: > 0\n"
    " K       : rank of the output matrix: >= 0, even, <= N\n"
    " FILE    : output file name prefix: max 253 chars\n"
    " LAMBDA  ; LAMBDA_PARAMS if LAMBDA is IDIST123\n"
    "  EPS    : \\lambda'_i survives iff |\\lambda'_i| > EPS\n"
    "  SCALE  : final \\lambda_i = \\lambda'_i * SCALE\n"
    " << OUTPUT DATASETS >>\n"
    " FILE.S  : double precision(N,N); a skew-symmetric matrix S\n"
    " FILE.L  : double precision(N); \\Lambda_S as read/generated\n";

TEST(Skew, UsageBlocks) {
  Scratch s("asymuse");
  RunResult r = s.run("dmkasym", "1 1 5 4");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kUsage);
  EXPECT_EQ(r.err, free_ints({1}) + "READCL\n");
  r = s.run("zmkasym", "");
  std::string z = kUsage;
  for (auto [from, to] : {std::pair<std::string, std::string>{"dmkasym", "zmkasym"},
                          {">= 0, even, <= N", "0 <= K <= N"},
                          {"double precision(N,N); a skew-symmetric", "double complex(N,N); a skew-Hermitian"}})
    z.replace(z.find(from), from.size(), to);
  EXPECT_EQ(r.out, z);
  EXPECT_EQ(r.err, free_ints({1}) + "READCL\n");
}

struct Case {
  std::string prog, args, err;  // err: the whole of standard error
};

// The argument reader's statuses, the K rules of the two programs, the
// spectrum step's line (status and NK) with the count and pairing rules of
// the text files, and the runs that pass; every stop ends with exit status 0.
TEST(Skew, StatusAndLabelTable) {
  Scratch s("asymtab");
  s.write_text("ones.txt", "1\n0.5\n0\n0\n");      // NK = 4 with N = 6
  s.write_text("late.txt", "0\n1\n0\n0\n0\n");     // 1 would pair positions 2 and 3
  s.write_text("inf.txt", "1\ninf\n0\n");          // not finite at position 3
  s.write_text("z.txt", "1\n0\n-2\n");             // zmkasym: NK = 2
  const std::string readcl = "READCL\n", lambda = "LAMBDA\n";
  const std::string long_arg(254, 'x');
  const Case cases[] = {
      {"dmkasym", "1 1 5 3 T 0 1", free_ints({-4}) + readcl},   // K odd
      {"dmkasym", "1 1 5 6 T 0 1", free_ints({-4}) + readcl},   // K above N
      {"dmkasym", "1 1 5 -2 T 0 1", free_ints({-4}) + readcl},
      {"zmkasym", "1 1 5 6 T 0 1", free_ints({-4}) + readcl},
      {"zmkasym", "1 1 5 3 T 0 1", ""},                         // K odd is fine here
      {"dmkasym", "1 1 5 4 T 0 1", ""},
      {"dmkasym", "1 1 5 0 T 0 1", ""},
      {"dmkasym", long_arg + " 1 5 4 T 0 1", free_ints({-1}) + readcl},
      {"dmkasym", "1 0 5 4 T 0 1", free_ints({-2}) + readcl},
      {"dmkasym", "1 1 0 0 T 0 1", free_ints({-3}) + readcl},
      {"dmkasym", "1 1 5 4 " + long_arg + " 0 1", free_ints({-5}) + readcl},
      {"dmkasym", "1 1 5 4 T", free_ints({-6}) + readcl},       // a code needs EPS
      {"dmkasym", "1 1 5 4 T 0", free_ints({-7}) + readcl},
      {"dmkasym", "1 1 5 4 T -1 1", free_ints({-6}) + readcl},
      {"zmkasym", "2 1 5 4 T 1 1", free_ints({-6}) + readcl},   // no draw could survive
      {"zmkasym", "3 1 5 4 T inf 1", free_ints({-6}) + readcl},
      {"dmkasym", "1 1 5 4 T 0 0", free_ints({-7}) + readcl},
      {"zmkasym", "1 1 5 4 T 0 -inf", free_ints({-7}) + readcl},
      {"dmkasym", "1 1 5 4 T 0 -1", ""},
      {"zmkasym", "3 3 5 4 T 0 1", free_ints({-1}) + "SEEDIX\n"},
      // spectrum text files: the status, then NK
      {"dmkasym", "missing 1 6 4 T", free_ints({-1, 0}) + lambda},
      {"dmkasym", "ones.txt 1 6 2 T", free_ints({0, 4}) + lambda},     // NK different from K
      {"dmkasym", "ones.txt 1 6 4 T", ""},
      {"dmkasym", "ones.txt 1 3 2 T", free_ints({3, 2}) + lambda},     // 0.5 at position N
      {"dmkasym", "late.txt 1 6 2 T", free_ints({2, 0}) + lambda},     // 1 at an even position
      {"dmkasym", "inf.txt 1 6 4 T", free_ints({3, 2}) + lambda},
      {"zmkasym", "z.txt 1 3 3 T", free_ints({0, 2}) + lambda},
      {"zmkasym", "z.txt 1 3 2 T", ""},
      {"zmkasym", "late.txt 1 5 1 T", ""},                             // no pairs in zmkasym
  };
  for (const Case &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.out, "") << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
  }
  // A blank FILE names the data sets by their suffixes alone.
  ASSERT_EQ(s.run("dmkasym", "2 1 4 2 '' 0 1").err, "");
  EXPECT_EQ(s.read<double>(".S").size(), 16u);
  EXPECT_EQ(s.read<double>(".L").size(), 4u);
  // A text file that ends early is a run-time error; nothing is written.
  const RunResult r = s.run("dmkasym", "ones.txt 1 8 4 U");
  EXPECT_EQ(r.status, 5);
  EXPECT_FALSE(qt::exists(s.path("U.S")));
}

// Every S(j,i) is -S(i,j) (complex: -conj(S(i,j))) bit for bit, and the
// diagonal (its real part) is +0; R is binary64 or binary128, a complex
// element two R.
template <class R>
bool same_bits(R x, R y) {
  return std::memcmp(&x, &y, sizeof(R)) == 0;
}
template <class R>
void expect_skew(const std::vector<R> &a, i64 n, bool complex) {
  const i64 c = complex ? 2 : 1;
  ASSERT_EQ(static_cast<i64>(a.size()), c * n * n);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = j; i < n; ++i) {
      const R *x = &a[c * (i + j * n)], *y = &a[c * (j + i * n)];
      if (i == j) {
        EXPECT_TRUE(same_bits(x[0], R(0))) << i;
        continue;
      }
      EXPECT_TRUE(same_bits(y[0], R(-x[0]))) << i << " " << j;
      if (complex) {
        EXPECT_TRUE(same_bits(y[1], x[1])) << i << " " << j;
      }
    }
}

TEST(Skew, RealFromAFixedList) {
  Scratch s("asym108");
  ASSERT_EQ(s.run("mkfixed", "").status, 0);
  const RunResult r = s.run("dmkasym", "108-10.txt 1 108 10 T");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const i64 n = 108;
  std::vector<double> l(n, 0.0);
  for (int p = 0; p < 5; ++p) {
    l[2 * p] = std::ldexp(1.0, -p);
    l[2 * p + 1] = -l[2 * p];
  }
  EXPECT_EQ(s.read<double>("T.L"), l);
  const std::vector<double> a = s.read<double>("T.S");
  expect_skew(a, n, false);
  // Singular values 1, 1/2, ..., 1/16 twice each, the others of rounding size.
  const std::vector<double> sv = singular_values(a, n, n);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(sv[k], std::ldexp(1.0, -(k / 2)), 1e-14) << k;
  for (i64 k = 10; k < n; ++k) EXPECT_LT(sv[k], 1e-14) << k;
  // The same command writes the same bytes; the other seed another matrix.
  ASSERT_EQ(s.run("dmkasym", "108-10.txt 1 108 10 U").status, 0);
  ASSERT_EQ(s.run("dmkasym", "108-10.txt 2 108 10 V").status, 0);
  EXPECT_EQ(s.read<double>("U.S"), a);
  EXPECT_NE(s.read<double>("V.S"), a);
}

TEST(Skew, RandomSpectra) {
  Scratch s("asymrand");
  // SCALE -1 flips the signs of the drawn pairs and of the matrix.
  ASSERT_EQ(s.run("dmkasym", "2 1 7 4 A 0.1 1").err, "");
  ASSERT_EQ(s.run("dmkasym", "2 1 7 4 B 0.1 -1").err, "");
  const std::vector<double> la = s.read<double>("A.L"), lb = s.read<double>("B.L");
  const std::vector<double> sa = s.read<double>("A.S"), sb = s.read<double>("B.S");
  ASSERT_EQ(la.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(lb[i], -la[i]) << i;
    if (i < 4) EXPECT_GT(std::fabs(la[i]), 0.1) << i;
    else EXPECT_EQ(la[i], 0) << i;
    if (i % 2 == 1 && i < 4) {
      EXPECT_EQ(la[i], -la[i - 1]) << i;
    }
  }
  for (std::size_t k = 0; k < sa.size(); ++k) EXPECT_EQ(sb[k], -sa[k]) << k;
  expect_skew(sa, 7, false);
  // K = 0: a zero matrix and N zeros.
  ASSERT_EQ(s.run("dmkasym", "3 2 6 0 Z 0 1").err, "");
  for (double v : s.read<double>("Z.S")) EXPECT_EQ(v, 0);
  EXPECT_EQ(s.read<double>("Z.L"), std::vector<double>(6, 0.0));
}

TEST(Skew, ComplexEigenvaluesAgainstZheev) {
  Scratch s("asymz");
  const i64 n = 12;
  ASSERT_EQ(s.run("zmkasym", "3 2 12 9 Z 0.05 2").err, "");
  const std::vector<double> a = s.read<double>("Z.S"), l = s.read<double>("Z.L");
  expect_skew(a, n, true);
  ASSERT_EQ(static_cast<i64>(l.size()), n);
  // -iS is Hermitian with the eigenvalues lambda: -i (x + iy) = y - ix exactly.
  std::vector<zd> h(n * n);
  for (i64 k = 0; k < n * n; ++k) h[k] = zd{a[2 * k + 1], -a[2 * k]};
  std::vector<double> w(n), rwork(3 * n);
  i64 lwork = 64 * n, info = 0;
  std::vector<zd> work(lwork);
  zheev_("N", "L", &n, h.data(), &n, w.data(), work.data(), &lwork, rwork.data(), &info, 1, 1);
  ASSERT_EQ(info, 0);
  std::vector<double> sorted = l;
  std::sort(sorted.begin(), sorted.end());
  for (i64 i = 0; i < n; ++i) EXPECT_NEAR(w[i], sorted[i], 1e-13) << i;
  EXPECT_EQ(std::count(l.begin(), l.end(), 0.0), 3);
  for (i64 i = 0; i < 9; ++i) EXPECT_GT(std::fabs(l[i]), 0.1) << i;
}

TEST(SkewSpectra, RandomRoutines) {
  i64 seed[4] = {2741, 1223, 1987, 541}, ref[4] = {2741, 1223, 1987, 541}, info = 9;
  const i64 one = 1;
  double x[4];
  for (double &v : x) v = dlarnd_(&one, ref);
  std::vector<double> l(6, 7.0);
  gen_asym::DGENLAM(6, 4, seed, 1, 0.0, 1.0, l.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(l, (std::vector<double>{x[0], -x[0], x[1], -x[1], 0, 0}));
  i64 seed2[4] = {2741, 1223, 1987, 541};
  gen_asym::ZGENLAM(6, 4, seed2, 1, 0.0, 1.0, l.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(l, (std::vector<double>{x[0], x[1], x[2], x[3], 0, 0}));
  i64 seed3[4] = {2741, 1223, 1987, 541};
  gen_asym::DGENLAM(6, 4, seed3, 1, 0.0, -2.0, l.data(), info);
  EXPECT_EQ(l, (std::vector<double>{-2 * x[0], 2 * x[0], -2 * x[1], 2 * x[1], 0, 0}));
  // The checks in their order leave lambda untouched.
  struct {
    bool pairs;
    i64 n, k, s4, idist;
    double eps, scale;
    i64 info;
  } bad[] = {{true, -1, 0, 541, 1, 0, 1, -1}, {true, 5, 5, 541, 1, 0, 1, -2},
             {true, 5, 6, 541, 1, 0, 1, -2},  {false, 5, 6, 541, 1, 0, 1, -2},
             {false, 5, -1, 541, 1, 0, 1, -2}, {true, 5, 4, 540, 1, 0, 1, -3},
             {false, 5, 4, 541, 0, 0, 1, -4}, {true, 5, 4, 541, 1, -1, 1, -5},
             {false, 5, 4, 541, 2, 1, 1, -5}, {true, 5, 4, 541, 1, 0, 0, -6},
             {false, 5, 4, 541, 3, 0, NAN, -6}};
  for (const auto &c : bad) {
    i64 sd[4] = {1, 2, 3, c.s4};
    std::vector<double> v(6, 7.0);
    (c.pairs ? gen_asym::DGENLAM : gen_asym::ZGENLAM)(c.n, c.k, sd, c.idist, c.eps, c.scale,
                                                    v.data(), info);
    EXPECT_EQ(info, c.info) << c.pairs << " " << c.n << " " << c.k;
    EXPECT_EQ(v, std::vector<double>(6, 7.0));
  }
  // A SCALE that makes a value infinite: its position.
  i64 seed4[4] = {2741, 1223, 1987, 541};
  gen_asym::DGENLAM(6, 4, seed4, 1, 0.0, 1e308, l.data(), info);
  EXPECT_EQ(info, 0);
  gen_asym::ZGENLAM(6, 4, seed4, 3, 2.0, 1e308, l.data(), info);
  EXPECT_EQ(info, 1);
}

TEST(SkewSpectra, TextRoutines) {
  Scratch s("asymtxt");
  s.write_text("a.txt", "1\n0.5 9\n0\n0\n");
  s.write_text("b.txt", "1\n0\n-2\n");
  s.write_text("c.txt", "0\n1\n0\n0\n0\n");
  std::vector<double> l(6, 7.0);
  i64 nk = -1, info = 9;
  gen_asym::DTXTLAM(s.path("a.txt") + "  ", 6, nk, l.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nk, 4);
  EXPECT_EQ(l, (std::vector<double>{1, -1, 0.5, -0.5, 0, 0}));
  gen_asym::DTXTLAM(s.path("a.txt"), 3, nk, l.data(), info);  // 0.5 at position N
  EXPECT_EQ(info, 3);
  EXPECT_EQ(nk, 2);
  gen_asym::DTXTLAM(s.path("c.txt"), 6, nk, l.data(), info);  // 1 at position 2
  EXPECT_EQ(info, 2);
  EXPECT_EQ(nk, 0);
  gen_asym::ZTXTLAM(s.path("b.txt"), 3, nk, l.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nk, 2);
  EXPECT_EQ(std::vector<double>(l.begin(), l.begin() + 3), (std::vector<double>{1, 0, -2}));
  for (auto *f : {gen_asym::DTXTLAM, gen_asym::ZTXTLAM}) {
    f(s.path("none.txt"), 3, nk, l.data(), info);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(nk, 0);
    f(s.path("b.txt"), -1, nk, l.data(), info);
    EXPECT_EQ(info, -2);
  }
}

TEST(SkewConstruction, SmallOrdersAndChecks) {
  i64 seed[4] = {2741, 1223, 1987, 541}, info = 9;
  // Odd N: the blocks of the pairs, row and column N zero before the
  // similarity, so S has the eigenvalues +-i, +-i/2 and 0.
  const i64 n = 5;
  const std::vector<quad> lq = quads({1, -1, 0.5, -0.5, 0});
  std::vector<quad> sq(n * n), w(2 * n);
  std::vector<double> a(n * n);
  gen_asym::DGENDAT(n, seed, lq.data(), sq.data(), a.data(), w.data(), info);
  ASSERT_EQ(info, 0);
  expect_skew(a, n, false);
  // The projection makes the binary128 matrix exactly skew as well (the
  // asymmetry the similarity leaves is far below binary64's rounding).
  expect_skew(sq, n, false);
  std::vector<qcx> zq(n * n), zw(2 * n);
  std::vector<zd> za(n * n);
  gen_asym::ZGENDAT(n, seed, lq.data(), zq.data(), za.data(), zw.data(), info);
  ASSERT_EQ(info, 0);
  expect_skew(std::vector<quad>(&zq[0].re, &zq[0].re + 2 * n * n), n, true);
  expect_skew(std::vector<double>(&za[0].re, &za[0].re + 2 * n * n), n, true);
  const std::vector<double> sv = singular_values(a, n, n);
  const double ref[5] = {1, 1, 0.5, 0.5, 0};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(sv[k], ref[k], 1e-14) << k;
  // N = 1: the real matrix is 0; the complex one i lambda(1) up to rounding.
  const std::vector<quad> l1 = quads({0.75});
  quad q1[1], w1[2];
  double a1[1] = {7};
  gen_asym::DGENDAT(1, seed, l1.data(), q1, a1, w1, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(same_bits(a1[0], 0.0));
  qcx z1[1], zw1[2];
  zd s1[1];
  gen_asym::ZGENDAT(1, seed, l1.data(), z1, s1, zw1, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(same_bits(s1[0].re, 0.0));
  EXPECT_NEAR(s1[0].im, 0.75, 1e-16);
  // Checks: N < 0, a bad seed; N = 0 returns the similarity's status for
  // its leading dimension 0 (after the run time's XERBLA line).
  i64 bad[4] = {1, 2, 3, 4};
  gen_asym::DGENDAT(-1, seed, l1.data(), q1, a1, w1, info);
  EXPECT_EQ(info, -1);
  gen_asym::ZGENDAT(1, bad, l1.data(), z1, s1, zw1, info);
  EXPECT_EQ(info, -2);
  const std::string out = qt::capture_fd(1, [&] {
    gen_asym::DGENDAT(0, seed, l1.data(), q1, a1, w1, info);
  });
  EXPECT_EQ(info, -3);
  EXPECT_EQ(out, " ** On entry to QLARGE parameter number  3 had an illegal value\n");
}

}  // namespace
