// Tests of the hyperbolic-SVD and GSVD pair generators (dmkhyp, zmkhyp,
// dmkpair, zmkpair): usage blocks, argument and failure tables, the worked
// examples, the count line and the sign vector, and the spectra of what they
// write, formed in binary128 and compared with LAPACK.
#include <fenv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qzt/testing/sanitizer.h"
#include "qzt/testing/scratch.h"
#include "gen_util.h"
#include "hyp/gendat.h"

namespace {

using namespace gent;

// ------------------------------------------------------------ helpers

// An n x n Hermitian matrix in binary128: real parts, and imaginary parts
// (empty for a real matrix).
struct QMat {
  i64 n;
  std::vector<quad> re, im;
};

// The binary64 data set a (n x n, complex when cx) widened.
QMat widened(const std::vector<double> &a, i64 n, bool cx) {
  QMat m{n, std::vector<quad>(n * n), cx ? std::vector<quad>(n * n) : std::vector<quad>()};
  for (i64 k = 0; k < n * n; ++k) {
    m.re[k] = cx ? a[2 * k] : a[k];
    if (cx) m.im[k] = a[2 * k + 1];
  }
  return m;
}

// sum_l conj(P(l,i)) d(l) Q(l,k) over the columns (cols) or, with rows,
// sum_l P(i,l) d(l) conj(Q(k,l)): the Gram-like products of the tests, every
// operation in binary128.
QMat product(const QMat &p, const QMat &q, const std::vector<quad> &d, bool rows) {
  const i64 n = p.n;
  const bool cx = !p.im.empty();
  QMat r{n, std::vector<quad>(n * n), cx ? std::vector<quad>(n * n) : std::vector<quad>()};
  for (i64 k = 0; k < n; ++k)
    for (i64 i = 0; i < n; ++i)
      for (i64 l = 0; l < n; ++l) {
        const i64 a = rows ? i + l * n : l + i * n, b = rows ? k + l * n : l + k * n;
        // conj(x) y for the columns, x conj(y) for the rows.
        const quad xr = p.re[a], xi = cx ? (rows ? p.im[a] : -p.im[a]) : 0;
        const quad yr = q.re[b], yi = cx ? (rows ? -q.im[b] : q.im[b]) : 0;
        r.re[i + k * n] += d[l] * (xr * yr - xi * yi);
        if (cx) r.im[i + k * n] += d[l] * (xr * yi + xi * yr);
      }
  return r;
}

// Eigenvalues, ascending, of a Hermitian matrix held in binary128, rounded to
// binary64: a complex one through its real embedding [Re -Im; Im Re], whose
// eigenvalues are those of the matrix, each twice.
std::vector<double> eigenvalues(const QMat &a) {
  const i64 n = a.n;
  if (a.im.empty()) {
    std::vector<double> d(a.re.begin(), a.re.end());
    return sym_eigenvalues(d, n);
  }
  const i64 m = 2 * n;
  std::vector<double> e(m * m);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < n; ++i) {
      const double re = static_cast<double>(a.re[i + j * n]);
      const double im = static_cast<double>(a.im[i + j * n]);
      e[i + j * m] = e[(i + n) + (j + n) * m] = re;
      e[(i + n) + j * m] = im;
      e[i + (j + n) * m] = -im;
    }
  const std::vector<double> w = sym_eigenvalues(e, m);
  std::vector<double> v;
  for (i64 k = 0; k < m; k += 2) v.push_back(w[k]);
  return v;
}

// Expects the ascending values w to be the values v in some order, within
// tol times the largest |v|.
void expect_same_values(const std::vector<double> &w, std::vector<double> v, double tol) {
  ASSERT_EQ(w.size(), v.size());
  std::sort(v.begin(), v.end());
  double big = 0;
  for (double x : v) big = std::max(big, std::fabs(x));
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(w[i], v[i], tol * big) << i;
}

// ------------------------------------------------------------ hyperbolic SVD

const std::string kHypUsage = " dmkhyp.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]\n" +
                              kLambdaUsage +
                              " FILE.Y  : double precision(N,N); a factor F (A = F^T J F)\n"
                              " FILE.J  : integer*8(N); diagonal of the sign matrix J\n"
                              " FILE.LY : double precision(N); \\Lambda_A as read/generated\n";

TEST(HypGen, UsageBlocks) {
  Scratch s("hypusage");
  RunResult r = s.run("dmkhyp", "1 1 5");
  EXPECT_EQ(r.out, kHypUsage);
  EXPECT_EQ(r.err, free_status(1) + "\nREADCL\n");
  EXPECT_EQ(r.status, 0);
  r = s.run("zmkhyp", "");
  std::string z = kHypUsage;
  z.replace(z.find("dmkhyp"), 6, "zmkhyp");
  z.replace(z.find("double precision(N,N); a factor F (A = F^T"), 42,
            "double complex(N,N); a factor F (A = F^H");
  EXPECT_EQ(r.out, z);
}

TEST(HypGen, StatusAndLabelTable) {
  Scratch s("hyplabels");
  s.write_text("inf.txt", "1\ninf\n3\n");
  s.write_text("r2.txt", "1\n0\n");
  s.write_text("r3.txt", "0\n0\n1\n");
  const std::string st = "\nREADCL\n";
  expect_errors(s, {
      {"dmkhyp", "1 1 5 T", free_status(-5) + st},
      {"dmkhyp", "1 1 5 T -1 1", free_status(-5) + st},
      {"dmkhyp", "2 1 5 T 1 1", free_status(-5) + st},
      {"dmkhyp", "1 1 5 T 0 0", free_status(-6) + st},
      {"zmkhyp", "3 1 5 T 0 inf", free_status(-6) + st},
      {"dmkhyp", "1 1 0 T 0 1", free_status(-3) + st},
      {"dmkhyp", "1 0 5 T 0 1", free_status(-2) + st},
      {"zmkhyp", std::string(253, 'x') + " 1 3 T", free_status(-1) + st},
      {"dmkhyp", "1 7 5 T 0 1", free_status(-1) + "\nSEEDIX\n"},
      {"dmkhyp", "missing 1 3 T", free_status(-1) + "\nLAMBDA\n"},
      {"zmkhyp", "inf.txt 1 3 T", free_status(2) + "\nLAMBDA\n"},
  });
  EXPECT_FALSE(qt::exists(s.path("T.J")));
  // A rank from 1 to N-1: the count line, its rank as the status, no data set.
  struct {
    const char *prog, *args, *label;
    i64 rank, nplus;
  } deficient[] = {{"dmkhyp", "r2.txt 1 2 R", "DGENDAT", 1, 1},
                   {"zmkhyp", "r3.txt 2 3 R", "ZGENDAT", 2, 2}};
  for (const auto &c : deficient) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.out, free_ints({c.rank, c.nplus, 0}) + "\n") << c.prog;
    EXPECT_EQ(r.err, free_status(c.rank) + "\n" + c.label + "\n") << c.prog;
    EXPECT_FALSE(qt::exists(s.path("R.J")));
  }
  // A failing data set: the ones before it stay complete.
  ASSERT_EQ(::mkdir(s.path("D.Y").c_str(), 0700), 0);
  expect_errors(s, {{"dmkhyp", "2 1 3 D 0 1", "BIO_OPEN    :Is a directory\n" + free_status(21) +
                                                  "\nBIO_OPEN(Y)\n"},
                    {"zmkhyp", "1 1 3 nodir/T 0 1", "BIO_OPEN    :No such file or directory\n" +
                                                        free_status(2) + "\nBIO_OPEN(J)\n"}});
  EXPECT_EQ(s.read<i64>("D.J").size(), 3u);
  // A malformed number is a run-time error; so is an order no memory holds.
  EXPECT_EQ(s.run("dmkhyp", "1 1 5x T 0 1").status, 2);
  EXPECT_EQ(s.run("zmkhyp", "1 1 5 T 0.1.1 1").status, 3);
  if (qt::kAddressSanitizer) return;
  const RunResult r = s.run("dmkhyp", "1 1 4611686018427387904 T 0 1");
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.err.rfind("Run-time error 6:", 0), 0u) << r.err;
}

TEST(HypGen, WorkedExamples) {
  Scratch s("hypex");
  s.write_text("four.txt", "4\n");
  s.write_text("m9.txt", "-9\n");
  s.write_text("three.txt", "1\n2\n-3\n");
  s.write_text("zero.txt", "0\n0\n0\n0\n");
  // A 1 x 1 pivot d gives J = sign(d) and the entry sign(d) sqrt(|d|) in the
  // real factorisation, (sqrt(|d|), 0) in the Hermitian one.
  struct {
    const char *prog, *args;
    std::vector<double> g;
    i64 j, nplus;
  } ones[] = {{"dmkhyp", "four.txt 1 1 F", {2}, 1, 1},
              {"dmkhyp", "m9.txt 2 1 F", {-3}, -1, 0},
              {"zmkhyp", "four.txt 1 1 F", {2, 0}, 1, 1},
              {"zmkhyp", "m9.txt 2 1 F", {3, 0}, -1, 0}};
  for (const auto &c : ones) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.out, free_ints({1, c.nplus, 0}) + "\n") << c.prog << " " << c.args;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(s.read<double>("F.Y"), c.g) << c.prog << " " << c.args;
    EXPECT_EQ(s.read<i64>("F.J"), std::vector<i64>{c.j});
  }
  RunResult r = s.run("dmkhyp", "three.txt 1 3 T");
  EXPECT_EQ(r.out.substr(0, 42), free_ints({3, 2}));
  EXPECT_EQ(s.read<i64>("T.J"), (std::vector<i64>{1, 1, -1}));
  EXPECT_EQ(s.read<double>("T.LY"), (std::vector<double>{1, 2, -3}));
  // The zero spectrum: rank 0, everything zero, a normal end.
  for (const char *prog : {"dmkhyp", "zmkhyp"}) {
    r = s.run(prog, "zero.txt 2 4 Z");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, free_ints({0, 0, 0}) + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(s.read<i64>("Z.J"), std::vector<i64>(4, 0));
    const std::vector<double> y = s.read<double>("Z.Y");
    EXPECT_EQ(y.size(), std::string(prog) == "dmkhyp" ? 16u : 32u);
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == 0; }));
    EXPECT_EQ(s.read<double>("Z.LY"), std::vector<double>(4, 0));
  }
  // Code 2 with EPS 0.1: NPLUS counts the positive values, J holds them first.
  r = s.run("zmkhyp", "2 1 5 T 0.1 1");
  const std::vector<double> ly = s.read<double>("T.LY");
  ASSERT_EQ(ly.size(), 5u);
  const i64 pos = std::count_if(ly.begin(), ly.end(), [](double v) { return v > 0; });
  for (double v : ly) EXPECT_TRUE(std::fabs(v) > 0.1 && std::fabs(v) < 1) << v;
  EXPECT_EQ(r.out.substr(0, 42), free_ints({5, pos}));
  std::vector<i64> j(5, -1);
  std::fill(j.begin(), j.begin() + pos, 1);
  EXPECT_EQ(s.read<i64>("T.J"), j);
  // A negative SCALE: every value negative, J all -1.
  r = s.run("dmkhyp", "1 2 6 N 0 -2");
  EXPECT_EQ(r.out.substr(0, 42), free_ints({6, 0}));
  EXPECT_EQ(s.read<i64>("N.J"), std::vector<i64>(6, -1));
  for (double v : s.read<double>("N.LY")) EXPECT_LT(v, 0);
}

// G J G^T (G J G^H) formed in binary128 from FILE.Y and FILE.J has the
// eigenvalues of FILE.LY, to the rounding of G, relative to ||A||.
TEST(HypGen, FactorAndSignsReproduceTheSpectrum) {
  Scratch s("hypspec");
  struct {
    const char *prog, *args;
    i64 n;
  } runs[] = {{"dmkhyp", "2 1 40 H 0.1 1", 40}, {"zmkhyp", "3 2 24 H 0.05 2", 24}};
  for (const auto &c : runs) {
    const RunResult r = s.run(c.prog, c.args);
    ASSERT_EQ(r.status, 0);
    const bool cx = std::string(c.prog) == "zmkhyp";
    const std::vector<i64> j = s.read<i64>("H.J");
    const std::vector<double> ly = s.read<double>("H.LY");
    ASSERT_EQ(static_cast<i64>(j.size()), c.n);
    const i64 np = std::count_if(ly.begin(), ly.end(), [](double v) { return v > 0; });
    EXPECT_EQ(r.out, free_ints({c.n, np}) + r.out.substr(42)) << c.prog;
    EXPECT_TRUE(gen_hyp::signs_partitioned(c.n, c.n, np, j.data()));
    const QMat g = widened(s.read<double>("H.Y"), c.n, cx);
    const std::vector<quad> d(j.begin(), j.end());
    expect_same_values(eigenvalues(product(g, g, d, true)), ly, 1e-13);
  }
}

TEST(HypGen, SameCommandSameBytes) {
  Scratch s("hypdet");
  for (const char *prog : {"dmkhyp", "zmkhyp"}) {
    ASSERT_EQ(s.run(prog, "3 1 9 A 0.1 2").status, 0);
    ASSERT_EQ(s.run(prog, "3 1 9 B 0.1 2").status, 0);
    ASSERT_EQ(s.run(prog, "3 2 9 C 0.1 2").status, 0);
    for (const char *sfx : {".Y", ".J", ".LY"}) {
      EXPECT_EQ(s.text(std::string("A") + sfx), s.text(std::string("B") + sfx)) << prog << sfx;
      if (std::string(sfx) != ".J") {
        EXPECT_NE(s.text(std::string("A") + sfx), s.text(std::string("C") + sfx)) << prog << sfx;
      }
    }
  }
}

TEST(HypGen, ConstructionStatuses) {
  const i64 n = 3;
  std::vector<quad> d = quads({1, NAN, 2}), aq(n * n), w(2 * n);
  std::vector<qcx> az(n * n), wz(2 * n);
  std::vector<double> g(n * n);
  std::vector<qzt::cx<double>> gz(n * n);
  std::vector<i64> j(n), iw(3 * n);
  i64 info = 0;
  // A non-finite value stops the factorisation: -2 after the count line.
  i64 seed[4] = {2741, 1223, 1987, 541};
  std::string out = qt::capture_fd(1, [&] {
    gen_hyp::DGENDAT(n, seed, d.data(), aq.data(), g.data(), j.data(), iw.data(), w.data(), info);
  });
  EXPECT_EQ(info, -2);
  EXPECT_EQ(out.size(), 64u) << out;
  i64 seedz[4] = {2741, 1223, 1987, 541};
  out = qt::capture_fd(1, [&] {
    gen_hyp::ZGENDAT(n, seedz, d.data(), az.data(), gz.data(), j.data(), iw.data(), wz.data(),
                    info);
  });
  EXPECT_EQ(info, -2);
  EXPECT_EQ(out.size(), 64u) << out;
  // N < 0 and a bad seed: nothing built or printed.
  i64 bad[4] = {1, 2, 3, 4};
  out = qt::capture_fd(1, [&] {
    gen_hyp::DGENDAT(n, bad, d.data(), aq.data(), g.data(), j.data(), iw.data(), w.data(), info);
  });
  EXPECT_EQ(info, -2);
  EXPECT_EQ(out, "");
  gen_hyp::DGENDAT(-1, seed, d.data(), aq.data(), g.data(), j.data(), iw.data(), w.data(), info);
  EXPECT_EQ(info, -1);
  // The sign vector rule that guards the rounding.
  const struct {
    std::vector<i64> j;
    i64 rank, nplus;
    bool ok;
  } signs[] = {{{1, 1, -1}, 3, 2, true},  {{1, -1, 1}, 3, 2, false}, {{1, 1, -1}, 3, 1, false},
               {{0, 0, 0}, 0, 0, true},   {{1, -1, 0}, 2, 1, true},  {{1, -1, -1}, 2, 1, false},
               {{-1, -1, -1}, 3, 0, true}, {{1, 1, 1}, 3, 4, false}};
  for (const auto &c : signs)
    EXPECT_EQ(gen_hyp::signs_partitioned(3, c.rank, c.nplus, c.j.data()), c.ok)
        << c.rank << " " << c.nplus;
}

// ------------------------------------------------------------ GSVD pairs

const char *const kPairUsage =
    " dmkpair.exe SIGMA_F SIGMA_G LAMBDA_X SEEDIX N FILE [ SIG|LAM_PARAMS ]\n"
    " >> COMMAND LINE (INPUT) ARGUMENTS <<\n"
    " SIGMA_F : \\Sigma_F; 1, 3, or FILENAME\n"
    " SIGMA_G : \\Sigma_G; 1, 3, or FILENAME\n"
    " LAMBDA_X: \\Lambda_X; 1, 2, 3, or FILENAME\n"
    " IDIST123: 1 [uniform (0,1)], 2 [uniform(-1,1)], or 3 [normal(0,1)]\n"
    " FILENAME: SIG|LAM.txt: max 252 chars, >= N lines [each line = one real value]\n"
    " SEEDIX  : index of hard-coded pRNG seed (see seedix); 1 or 2\n"
    " N       : order of the output matrix: > 0\n"
    " FILE    : output file name prefix: max 252 chars\n"
    " SIG|LAM ; SIG|LAM_PARAMS if SIG|LAM is IDIST123\n"
    "  EPS_F  : \\sigma'_i survives iff |\\sigma'_i| > EPS_F\n"
    "  SCALE_F: final \\sigma_i = \\sigma'_i * SCALE_F\n"
    "  EPS_G  : \\sigma'_i survives iff |\\sigma'_i| > EPS_G\n"
    "  SCALE_G: final \\sigma_i = \\sigma'_i * SCALE_G\n"
    "  EPS_X  : \\lambda'_i survives iff |\\lambda'_i| > EPS_X\n"
    "  SCALE_X: final \\lambda_i = \\lambda'_i * SCALE_X\n"
    " << OUTPUT DATASETS >>\n"
    " FILE.SY : double precision(N); \\Sigma_F normalized: \\sigma_F^2 + \\sigma_G^2 = 1\n"
    " FILE.SW : double precision(N); \\Sigma_G normalized: \\sigma_F^2 + \\sigma_G^2 = 1\n"
    " FILE.SS : double precision(N); \\Sigma: \\sigma_F / \\sigma_G\n"
    " FILE.LX : double precision(N); \\Lambda_X as read/generated\n"
    " FILE.Y  : double precision(N,N); F = U_F \\Sigma_F X\n"
    " FILE.W  : double precision(N,N); G = U_G \\Sigma_G X\n";

TEST(PairGen, UsageBlocks) {
  Scratch s("pairusage");
  RunResult r = s.run("dmkpair", "1 1 1 1 3");
  EXPECT_EQ(r.out, kPairUsage);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 24);
  EXPECT_EQ(r.err, free_status(1) + "\nREADCL\n");
  r = s.run("zmkpair", "");
  std::string z = kPairUsage;
  z.replace(z.find("dmkpair"), 7, "zmkpair");
  for (int k = 0; k < 2; ++k) z.replace(z.find("double precision(N,N)"), 21, "double complex(N,N)");
  EXPECT_EQ(r.out, z);
}

// The positional parameter pairs and every label of the spectra.
TEST(PairGen, ParameterPairsAndLabels) {
  Scratch s("pairargs");
  s.write_text("f.txt", "1\n2\n3\n");
  s.write_text("neg.txt", "1\n-2\n3\n");
  s.write_text("zero.txt", "1\n0\n3\n");
  s.write_text("inf.txt", "1\ninf\n3\n");
  const std::string st = "\nREADCL\n";
  const std::string npos2 = free_status(2) + " <" + free_status(3) + "\n";
  expect_errors(s, {
      // a pair for each code spectrum, in the order F, G, X
      {"dmkpair", "1 f.txt 2 1 3 P 0 1 0.1", free_status(-10) + st},
      {"dmkpair", "1 f.txt 2 1 3 P 0 1 0.1 1", ""},
      {"dmkpair", "f.txt 1 1 1 3 P 0 1 0", free_status(-10) + st},
      {"zmkpair", "f.txt 1 2 1 3 P 0 1 0 1", ""},
      {"dmkpair", "f.txt f.txt f.txt 1 3 P", ""},
      {"dmkpair", "f.txt f.txt 3 1 3 P 0", free_status(-8) + st},
      {"dmkpair", "1 1 1 1 3 P -0.5 1 0 1 0 1", free_status(-7) + st},
      {"dmkpair", "1 1 1 1 3 P 0 0 0 1 0 1", free_status(-8) + st},
      {"dmkpair", "1 1 1 1 3 P 0 1 1 1 0 1", free_status(-9) + st},
      {"dmkpair", "1 1 1 1 3 P 0 1 0 1 0 nan", free_status(-12) + st},
      // a GSVD has no negative sigma: SCALE_F and SCALE_G must be positive
      {"dmkpair", "1 1 1 1 3 P 0 -1 0 1 0 1", free_status(-8) + st},
      {"zmkpair", "1 1 1 1 3 P 0 1 0 -2 0 1", free_status(-10) + st},
      {"dmkpair", "f.txt 1 1 1 3 P 0 -0.5 0 1", free_status(-8) + st},
      {"dmkpair", "1 1 2 1 3 P 0 1 0 1 0 -2", ""},
      // the fixed arguments
      {"dmkpair", "1 1 1 0 3 P 0 1 0 1 0 1", free_status(-4) + st},
      {"dmkpair", "1 1 1 1 0 P 0 1 0 1 0 1", free_status(-5) + st},
      {"dmkpair", std::string(253, 'x') + " 1 1 1 3 P", free_status(-1) + st},
      {"dmkpair", "1 1 " + std::string(253, 'x') + " 1 3 P 0 1 0 1", free_status(-3) + st},
      {"dmkpair", "1 1 1 3 3 P 0 1 0 1 0 1", free_status(-1) + "\nSEEDIX\n"},
      // the spectra: "2" is a file name for F and G; every sigma positive
      {"dmkpair", "2 f.txt f.txt 1 3 P", free_status(-1) + "\nSIGMA_F\n"},
      {"dmkpair", "f.txt nofile f.txt 1 3 P", free_status(-1) + "\nSIGMA_G\n"},
      {"dmkpair", "f.txt f.txt nofile 1 3 P", free_status(-1) + "\nLAMBDA_X\n"},
      {"dmkpair", "neg.txt f.txt f.txt 1 3 P", npos2 + "SIGMA_F\n"},
      {"zmkpair", "f.txt zero.txt f.txt 1 3 P", npos2 + "SIGMA_G\n"},
      {"dmkpair", "f.txt inf.txt f.txt 1 3 P", free_status(2) + "\nSIGMA_G\n"},
      {"dmkpair", "f.txt f.txt neg.txt 1 3 P", ""},
      {"dmkpair", "3 1 1 1 8 P 0 1 0 1 0 1", free_status(5) + " <" + free_status(8) + "\nSIGMA_F\n"},
  });
  ASSERT_EQ(::mkdir(s.path("D.SS").c_str(), 0700), 0);
  expect_errors(s, {{"zmkpair", "f.txt f.txt f.txt 1 3 D", "BIO_OPEN    :Is a directory\n" +
                                                             free_status(21) + "\nBIO_OPEN(SS)\n"}});
  EXPECT_EQ(s.read<double>("D.W").size(), 18u);
  EXPECT_EQ(s.read<double>("D.LX").size(), 3u);
  EXPECT_FALSE(qt::exists(s.path("D.SY")));
  // A malformed number is a run-time error; so is an order no memory holds.
  EXPECT_EQ(s.run("dmkpair", "1 1 1 1 3 P 0 1 0 x 0 1").status, 3);
  s.write_text("two.txt", "1\n2\n");
  EXPECT_EQ(s.run("dmkpair", "f.txt f.txt two.txt 1 3 P").status, 5);
  if (qt::kAddressSanitizer) return;
  EXPECT_EQ(s.run("zmkpair", "1 1 1 1 4611686018427387904 P 0 1 0 1 0 1").status, 6);
}

TEST(PairGen, NormalisedValues) {
  Scratch s("pairvals");
  s.write_text("three.txt", "3\n");
  s.write_text("four.txt", "4\n");
  s.write_text("f5.txt", "1\n2.5\n1e-3\n7\n0.25\n");
  ASSERT_EQ(s.run("dmkpair", "three.txt four.txt 1 1 1 Q 0 1").err, "");
  EXPECT_EQ(s.read<double>("Q.SS"), std::vector<double>{0.75});
  EXPECT_EQ(s.read<double>("Q.SY"), std::vector<double>{0.6});
  EXPECT_EQ(s.read<double>("Q.SW"), std::vector<double>{0.8});
  ASSERT_EQ(s.run("zmkpair", "f5.txt f5.txt f5.txt 2 5 E").err, "");
  EXPECT_EQ(s.read<double>("E.SS"), std::vector<double>(5, 1.0));
  EXPECT_EQ(s.read<double>("E.SY"), std::vector<double>(5, M_SQRT1_2));
  EXPECT_EQ(s.read<double>("E.SW"), std::vector<double>(5, M_SQRT1_2));
  EXPECT_EQ(s.read<double>("E.LX"), (std::vector<double>{1, 2.5, 1e-3, 7, 0.25}));
  // Random pairs: SY^2 + SW^2 = 1 and SS = SY / SW to rounding.
  ASSERT_EQ(s.run("dmkpair", "1 1 2 2 40 R 0.01 1 0 3 0.1 1").err, "");
  const std::vector<double> sy = s.read<double>("R.SY"), sw = s.read<double>("R.SW"),
                            ss = s.read<double>("R.SS");
  ASSERT_EQ(sy.size(), 40u);
  for (std::size_t i = 0; i < sy.size(); ++i) {
    EXPECT_NEAR(sy[i] * sy[i] + sw[i] * sw[i], 1.0, 6e-16) << i;
    EXPECT_NEAR(sy[i] / sw[i], ss[i], 6e-16 * ss[i]) << i;
    EXPECT_TRUE(sy[i] > 0 && sw[i] > 0);
  }
  // N = 1: F and G are +-SY LX and +-SW LX.
  ASSERT_EQ(s.run("dmkpair", "1 1 2 1 1 O 0 1 0 1 0.1 1").err, "");
  const double lx = s.read<double>("O.LX")[0];
  EXPECT_NEAR(std::fabs(s.read<double>("O.Y")[0]), s.read<double>("O.SY")[0] * std::fabs(lx),
              2e-16);
  EXPECT_NEAR(std::fabs(s.read<double>("O.W")[0]), s.read<double>("O.SW")[0] * std::fabs(lx),
              2e-16);
  // The same command writes the same bytes; the other seed other ones.
  for (const char *p : {"A", "B", "C"}) {
    const std::string seed = std::string(p) == "C" ? "2" : "1";
    ASSERT_EQ(s.run("zmkpair", "1 1 2 " + seed + " 6 " + p + " 0 1 0 1 0 1").err, "");
  }
  for (const char *sfx : {".Y", ".W", ".SS", ".SY", ".SW", ".LX"}) {
    EXPECT_EQ(s.text(std::string("A") + sfx), s.text(std::string("B") + sfx)) << sfx;
    EXPECT_NE(s.text(std::string("A") + sfx), s.text(std::string("C") + sfx)) << sfx;
  }
}

// F^T F + G^T G (F^H F + G^H G) = X^2 formed in binary128 has the squares of
// FILE.LX as eigenvalues; X itself is not written.
TEST(PairGen, PairGramHasTheSquaredSpectrum) {
  Scratch s("pairgram");
  struct {
    const char *prog, *args;
    i64 n;
  } runs[] = {{"dmkpair", "1 1 2 1 30 P 0.01 1 0.01 1 0.1 1", 30},
              {"zmkpair", "1 1 3 2 16 P 0 1 0.01 2 0 -1", 16}};
  for (const auto &c : runs) {
    const RunResult r = s.run(c.prog, c.args);
    ASSERT_EQ(r.err, "") << c.prog;
    EXPECT_EQ(r.out, "");
    const bool cx = std::string(c.prog) == "zmkpair";
    const QMat f = widened(s.read<double>("P.Y"), c.n, cx);
    const QMat g = widened(s.read<double>("P.W"), c.n, cx);
    const std::vector<quad> ones(c.n, quad(1));
    QMat a = product(f, f, ones, false);
    const QMat b = product(g, g, ones, false);
    for (std::size_t k = 0; k < a.re.size(); ++k) {
      a.re[k] += b.re[k];
      if (cx) a.im[k] += b.im[k];
    }
    std::vector<double> sq;
    for (double x : s.read<double>("P.LX")) sq.push_back(x * x);
    expect_same_values(eigenvalues(a), sq, 1e-13);
  }
}

// LAPACK's DGGSVD3 on (FILE.Y, FILE.W) gives the values of FILE.SS.
TEST(PairGen, Dggsvd3FindsTheGeneralizedValues) {
  Scratch s("pairgsvd");
  const i64 n = 25;
  ASSERT_EQ(s.run("dmkpair", "1 1 2 2 25 P 0.05 1 0.05 1 0.1 1").err, "");
  std::vector<double> a = s.read<double>("P.Y"), b = s.read<double>("P.W");
  std::vector<double> alpha(n), beta(n), work(1);
  std::vector<i64> iwork(n);
  i64 k = 0, l = 0, info = 0, lwork = -1;
  double dummy = 0;
  dggsvd3_("N", "N", "N", &n, &n, &n, &k, &l, a.data(), &n, b.data(), &n, alpha.data(),
           beta.data(), &dummy, &n, &dummy, &n, &dummy, &n, work.data(), &lwork, iwork.data(),
           &info, 1, 1, 1);
  lwork = static_cast<i64>(work[0]);
  work.resize(lwork);
  dggsvd3_("N", "N", "N", &n, &n, &n, &k, &l, a.data(), &n, b.data(), &n, alpha.data(),
           beta.data(), &dummy, &n, &dummy, &n, &dummy, &n, work.data(), &lwork, iwork.data(),
           &info, 1, 1, 1);
  ASSERT_EQ(info, 0);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(l, n);
  std::vector<double> q(n);
  for (i64 i = 0; i < n; ++i) q[i] = alpha[i] / beta[i];
  std::sort(q.begin(), q.end());
  std::vector<double> ss = s.read<double>("P.SS");
  std::sort(ss.begin(), ss.end());
  for (i64 i = 0; i < n; ++i) EXPECT_NEAR(q[i], ss[i], 1e-13 * ss[i]) << i;
}

}  // namespace
