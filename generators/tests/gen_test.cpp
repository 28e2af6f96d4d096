// Tests of the seeds, spectra, generator frame and the eigenproblem and SVD
// generators (smkeig ... zmksing): argument and failure tables, the refusals
// of EPS, SCALE and non-finite spectrum values, the random spectra against
// the test-matrix generator's stream, the constructions' checks,
// determinism, and the spectra of the written matrices against LAPACK.
#include <fenv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "eig/gendat.h"
#include "svd/gendat.h"
#include "svd/gensv.h"
#include "seeds.h"
#include "genlam.h"
#include "gen_util.h"

namespace {

using namespace gent;

// The block that dmkeig is expected to print: its own command line, the shared lines, then its two
// data sets. kLambdaUsage is defined earlier in this translation unit, so it is already
// constructed when this string is built from it.
const std::string kEigUsage = " dmkeig.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]\n" +
                              kLambdaUsage +
                              " FILE.A  : double precision(N,N); a symmetric matrix A\n"
                              " FILE.L  : double precision(N); \\Lambda_A as read/generated\n";

// Written out in full because the SVD family has its own arguments: M is added before N, codes 1
// and 3 are the listed distributions, and the name limit is 253 characters, not 252.
const char *const kSingUsage =
    " zmksing.exe SIGMA SEEDIX M N FILE [ EPS SCALE ]\n"
    " >> COMMAND LINE (INPUT) ARGUMENTS <<\n"
    " SIGMA : \\Sigma; 1=uniform(0,1), 3=abs(normal(0,1)), or FNAME\n"
    "  FNAME: max 253 chars, >= N lines [each line = a positive value]\n"
    " SEEDIX: index of hard-coded pRNG seed (see seedix); 1 or 2\n"
    " M     : number of rows of the output matrix: >= N\n"
    " N     : number of columns order of the output matrix: > 0\n"
    " FILE  : output file name prefix: max 253 chars\n"
    "  EPS  : \\sigma'_i survives iff |\\sigma'_i| > EPS\n"
    "  SCALE: final \\sigma_i = \\sigma'_i * SCALE\n"
    " << OUTPUT DATASETS >>\n"
    " FILE.S: double precision(N); \\Sigma\n"
    " FILE.G: double complex(M,N); G = U \\Sigma V^H\n";

// The two families report differently: dmkeig is expected to put its block on standard error ahead
// of the status, zmksing to put it on standard output with the status alone on standard error.
// Both still exit with 0.
TEST(Generators, UsageBlocks) {
  Scratch s("usage");
  RunResult r = s.run("dmkeig", "1 1 5");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(kEigUsage) + free_status(1) + "\nREADCL\n");
  r = s.run("zmksing", "");
  EXPECT_EQ(r.out, kSingUsage);
  EXPECT_EQ(r.err, " 1 READCL\n");
  // The first and output lines of the other members.
  struct {
    // line1 must open the printed text, while line13 may stand anywhere in it, so an entry can
    // stop in the middle of a line.
    const char *prog, *line1, *line13;
  } lines[] = {
      {"smkeig", " smkeig.exe LAMBDA", " FILE.a  : real(N,N); a symmetric matrix A\n FILE.l  : real(N); "},
      {"cmkeig", " cmkeig.exe LAMBDA", " FILE.a  : complex(N,N); a Hermitian matrix A\n FILE.l  : real(N)"},
      {"zmkeig", " zmkeig.exe LAMBDA", " FILE.A  : double complex(N,N); a Hermitian matrix A\n"},
      {"smksing", " smksing.exe SIGMA", " FILE.S: real(N); \\Sigma\n FILE.G: real(M,N); G = U \\Sigma V^T\n"},
      {"dmksing", " dmksing.exe SIGMA", " FILE.G: double precision(M,N); G = U \\Sigma V^T\n"},
      {"cmksing", " cmksing.exe SIGMA", " FILE.S: real(N); \\Sigma\n FILE.G: complex(M,N); G = U \\Sigma V^H\n"},
  };
  for (const auto &l : lines) {
    r = s.run(l.prog, "");
    // Joining the two streams lets one check serve both families, whichever stream carries the
    // block. The rfind call with position 0 can match nowhere but at the start, so it is a prefix
    // test.
    const std::string block = r.out + r.err;
    EXPECT_EQ(block.rfind(l.line1, 0), 0u) << l.prog;
    EXPECT_NE(block.find(l.line13), std::string::npos) << l.prog;
  }
}

// Reading a data set as characters makes later comparisons bit for bit and sizes count in bytes,
// whatever the element type of the file.
std::vector<char> bytes(const Scratch &s, const std::string &name) { return s.read<char>(name); }

// One run and its expected standard error, compared for equality and not searched, so blanks and
// line ends in err matter.
struct Case {
  std::string prog, args;
  std::string err;  // the whole of standard error
};

// A negative READCL status is the position of the refused argument. EPS is the fifth argument of
// the eigenproblem programs, giving -5, but the sixth of the SVD programs, giving -6, because M
// comes before N there.
TEST(Generators, StatusAndLabelTable) {
  Scratch s("labels");
  { std::ofstream(s.path("three.txt")) << "1\n2.5 7\n-3\n"; }
  { std::ofstream(s.path("inf.txt")) << "1\ninf\n3\n"; }
  { std::ofstream(s.path("zero.txt")) << "1\n2\n0\n4\n"; }
  const std::string eps = free_status(-5) + "\nREADCL\n", scale = free_status(-6) + "\nREADCL\n";
  // The nan rows expect this line between the status and its label, so the status line ends early:
  // "-6", the warning, then " READCL" in the SVD family.
  const std::string inv = "Warning: IEEE_INVALID_FLAG is signaling\n";
  // One character more than the 252 that the eigenproblem usage block allows for a file name, so
  // the refusal comes from READCL as argument 1 and not from LAMBDA as a file that cannot be
  // opened.
  const std::string long_arg(253, 'x');
  // Some rows turn on a detail. "01" is not taken as code 1 and ends like the missing file. 1e39
  // is a finite double but exceeds the largest float, about 3.4e38, so smkeig refuses it. With
  // three.txt as the spectrum, EPS and SCALE of 9 do no harm, although 9 exceeds the magnitude of
  // each value in the file.
  const Case cases[] = {
      // eigenproblem family: a free-form status line, then the label
      {"dmkeig", "1 1 5 T", eps},
      {"dmkeig", "1 1 5 T 0", scale},
      {"dmkeig", "1 1 5 T -0.5 1", eps},
      {"dmkeig", "1 1 5 T 0 0", scale},
      {"dmkeig", "1 0 5 T 0 1", "                   -2\nREADCL\n"},
      {"dmkeig", "1 1 0 T 0 1", "                   -3\nREADCL\n"},
      {"dmkeig", "1 3 5 T 0 1", "                   -1\nSEEDIX\n"},
      {"dmkeig", "missing 1 3 T", "                   -1\nLAMBDA\n"},
      {"zmkeig", "01 1 3 T 0 1", "                   -1\nLAMBDA\n"},
      {"smkeig", long_arg + " 1 3 T", "                   -1\nREADCL\n"},
      // refused EPS and SCALE: no survivor possible, not finite
      {"dmkeig", "1 1 5 T 1 1", eps},
      {"cmkeig", "2 1 5 T 1.5 1", eps},
      {"dmkeig", "1 1 5 T inf 1", eps},
      {"zmkeig", "1 1 5 T 0 inf", scale},
      {"dmkeig", "1 1 5 T 0 nan", scale},
      {"smkeig", "1 1 5 T 0 1e39", scale},
      {"dmkeig", "1 1 5 T nan 1", free_status(-5) + "\n" + inv + "READCL\n"},
      // spectrum text files: a value that is not finite gives its position
      {"dmkeig", "inf.txt 1 3 T", "                    2\nLAMBDA\n"},
      {"smkeig", "three.txt 1 3 T 9 9", ""},
      // SVD family: status in a field of 2 or 11 characters, label after it
      {"dmksing", "1 1 5 4 T", "-6 READCL\n"},
      {"dmksing", "1 1 5 4 T 0", "-7 READCL\n"},
      {"dmksing", "1 1 5 4 T 0 -1", "-7 READCL\n"},
      {"dmksing", "1 1 4 5 T 0 1", "-4 READCL\n"},
      {"dmksing", "1 1 5 4 '' 0 1", "-5 READCL\n"},
      {"smksing", "1 0 5 4 T 0 1", "-2 READCL\n"},
      {"smksing", "1 1 0 4 T 0 1", "-3 READCL\n"},
      {"cmksing", "1 3 5 4 T 0 1", "-1 SEEDIX\n"},
      {"zmksing", "2 1 5 4 T 0 1", "         -1 SIGMA\n"},
      {"dmksing", "1 1 5 4 T 1 1", "-6 READCL\n"},
      {"dmksing", "1 1 5 4 T 0 inf", "-7 READCL\n"},
      {"dmksing", "1 1 5 4 T nan 1", "-6\n" + inv + " READCL\n"},
      {"dmksing", "zero.txt 1 5 4 T", "          3 SIGMA\n"},
      {"smksing", "inf.txt 1 5 3 T", "          2 SIGMA\n"},
      {"cmksing", "three.txt 1 5 3 T", "          3 SIGMA\n"},
  };
  // A refusal shows in the text alone: the exit status stays 0, unlike the run-time errors tested
  // further down.
  for (const Case &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
  }
}

TEST(Generators, DataSetFailures) {
  Scratch s("sets");
  // A directory that bears the name of an output file makes its opening fail with "Is a
  // directory". This does not depend on permissions, so it also works when the tests run as root.
  for (const char *d : {"D.L", "E.l", "F.l", "G.S"}) ASSERT_EQ(::mkdir(s.path(d).c_str(), 0700), 0);
  const std::string nofile = "BIO_OPEN    :No such file or directory\n";
  const std::string isdir = "BIO_OPEN    :Is a directory\n";
  // The numbers are the system's error codes, 2 for a missing path and 21 for a directory. The
  // letter in the label names the data set, and its case differs between programs: smkeig reports
  // (L) for E.l, cmkeig (l) for F.l.
  const Case cases[] = {
      {"dmkeig", "1 1 3 nodir/T 0 1", nofile + free_status(2) + "\nBIO_OPEN(A)\n"},
      {"dmkeig", "1 1 3 D 0 1", isdir + free_status(21) + "\nBIO_OPEN(L)\n"},
      {"smkeig", "1 1 3 E 0 1", isdir + free_status(21) + "\nBIO_OPEN(L)\n"},
      {"cmkeig", "1 1 3 F 0 1", isdir + free_status(21) + "\nBIO_OPEN(l)\n"},
      {"dmksing", "1 1 3 2 nodir/T 0 1", nofile + "          2 BIO_OPEN(G)\n"},
      {"zmksing", "1 1 3 2 G 0 1", isdir + "         21 BIO_OPEN(S)\n"},
  };
  for (const Case &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
    // The eigenproblem programs print their spectrum on standard output when they succeed, so an
    // empty output shows that nothing was printed before the failure.
    EXPECT_EQ(r.out, "") << c.prog;
  }
  // The data sets written before the failing one stay complete.
  EXPECT_EQ(bytes(s, "D.A").size(), 72u);
  // Sizes are rows times columns times element size: 3*3*8 = 72 for D.A, 3*3*4 = 36 for this file,
  // and 3*2*16 = 96 for the double complex G.G.
  EXPECT_EQ(bytes(s, "E.a").size(), 36u);
  EXPECT_EQ(bytes(s, "G.G").size(), 96u);
}

// Input that cannot be read as numbers ends the program with a nonzero exit status, in contrast to
// the refusals above, which exit with 0 and a label.
TEST(Generators, RunTimeErrors) {
  Scratch s("rterr");
  { std::ofstream(s.path("two.txt")) << "1\n2\n"; }
  struct {
    const char *prog, *args;
    int status;
  } cases[] = {
      {"dmkeig", "1 x 5 T 0 1", 2},        // malformed integer
      {"dmksing", "1 1 5 4 T 0.5q 1", 3},  // malformed real
      {"dmkeig", "two.txt 1 3 T", 5},      // the file ends early
      {"zmksing", "two.txt 1 3 3 T", 5},
  };
  for (const auto &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, c.status) << c.prog << " " << c.args;
    EXPECT_NE(r.err.find("Run-time error"), std::string::npos) << c.args;
    // The runs share the prefix T and one folder, so a matrix left by an earlier dmkeig row would
    // also show up here.
    EXPECT_FALSE(qt::exists(s.path("T.A")));
  }
}

TEST(Seeds, IndexAndValidity) {
  // The sevens and the 9 are marks that no successful call leaves behind: they show whether SEEDIX
  // wrote its outputs.
  i64 iseed[4] = {7, 7, 7, 7}, info = 9;
  for (i64 ix : {0, 3, -1}) {
    gen_common::SEEDIX(ix, iseed, info);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(iseed[0], 7);
  }
  gen_common::SEEDIX(2, iseed, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(std::vector<i64>(iseed, iseed + 4), (std::vector<i64>{3281, 123, 456, 333}));
  // A seed is valid when its entries lie in 0..4095 and the last is odd. The status is minus the
  // position of the offending entry: {0, 0, 0, 2} is in range but even at the end, hence -4.
  struct {
    i64 s[4], info;
  } ok[] = {{{0, 0, 0, 1}, 0},    {{4096, 0, 0, 1}, -1}, {{0, 4096, 0, 1}, -2},
            {{0, 0, -3, 1}, -3},  {{0, 0, 0, 4096}, -4}, {{0, 0, 0, 2}, -4},
            {{-1, 0, 0, 1}, -1},  {{4095, 4095, 4095, 4095}, 0}};
  for (const auto &c : ok) {
    gen_common::SEEDOK(c.s, info);
    EXPECT_EQ(info, c.info) << c.s[0] << " " << c.s[3];
  }
}

TEST(Spectra, RandomDraws) {
  // npos and info start at values that a successful call cannot return, so an output left unset is
  // noticed.
  i64 seed[4] = {2741, 1223, 1987, 541}, npos = -1, info = 9;
  std::vector<double> l(50);
  gen_common::DGENLAM(50, seed, 1, 0.5, 1.0, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(npos, 50);
  for (double v : l) EXPECT_TRUE(v > 0.5 && v < 1) << v;

  // SCALE -2 on code 2: values in (-2, 2); NPOS counts before the sign change.
  i64 s2[4] = {2741, 1223, 1987, 541};
  gen_common::DGENLAM(50, s2, 2, 0.0, -2.0, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  // NPOS counts positive values before scaling, and the factor -2 turns exactly those negative, so
  // the negative entries of the result are counted here.
  EXPECT_EQ(npos, std::count_if(l.begin(), l.end(), [](double v) { return v < 0; }));

  // The argument checks, in order, leave the outputs untouched.
  struct {
    // The status is minus the argument's position in the call: N is 1, the distribution 3, EPS 4
    // and SCALE 5. The row {3, 2, 1, 1} is refused because no uniform(-1,1) draw has a magnitude
    // above 1. Position 2, the seed, is tested separately below.
    i64 n, idist;
    double eps, scale;
    i64 info;
  } bad[] = {{-1, 1, 0, 1, -1}, {3, 4, 0, 1, -3}, {3, 1, -1, 1, -4}, {3, 2, 1, 1, -4},
             {3, 3, NAN, 1, -4}, {3, 1, 0, 0, -5}, {3, 1, 0, INFINITY, -5}};
  for (const auto &c : bad) {
    i64 s[4] = {1, 2, 3, 5}, np = -7;
    feclearexcept(FE_ALL_EXCEPT);
    gen_common::DGENLAM(c.n, s, c.idist, c.eps, c.scale, l.data(), np, info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(np, -7);
  }
  i64 badseed[4] = {1, 2, 3, 4};
  gen_common::DGENLAM(3, badseed, 1, 0.0, 1.0, l.data(), npos, info);
  EXPECT_EQ(info, -2);

  // Normal draws above an EPS no draw reaches: the draw limit ends the loop
  // with the slot's position (here with a limit of 1000 draws).
  i64 s3[4] = {1, 2, 3, 5};
  // Without a draw limit this call would go on drawing, since normal draws do not get near 100.
  // Status 1 is the first slot, which was never filled.
  gen_common::genlam<double>(3, s3, 3, 100.0, 1.0, l.data(), npos, info, 1000);
  EXPECT_EQ(info, 1);
  std::vector<float> sf(3);
  gen_svd::gensv<float>(3, s3, 3, 100.0f, 1.0f, sf.data(), info, 1000);
  EXPECT_EQ(info, 1);
  // SCALE overflowing a value: its position.
  i64 s4[4] = {1, 2, 3, 5};
  gen_common::SGENLAM(3, s4, 1, 0.0f, 1e38f, sf.data(), npos, info);
  EXPECT_EQ(info, 0);
  // A survivor has a magnitude above 2, so its product with 3e38 exceeds 6e38 and overflows a
  // float at slot 1, whatever the seed. The uniform call before it stays below 1e38 and fits.
  gen_common::SGENLAM(3, s4, 3, 2.0f, 3e38f, sf.data(), npos, info);
  EXPECT_EQ(info, 1);
}

// The random spectra against the test-matrix generator's own stream, drawn
// here one value at a time: a rejected draw is overwritten by the next one
// and still advances the seed, SCALE multiplies the survivors (2 exactly, 1
// not at all), and N = 0 draws nothing.
TEST(Spectra, SurvivorsOfTheGeneratorsStream) {
  const i64 start[4] = {2741, 1223, 1987, 541};
  const i64 n = 25;
  // The first n draws above eps (their magnitudes when `magnitude`).
  auto survivors = [&](i64 idist, double eps, bool magnitude, bool single, i64 *ref) {
    // Restarting ref from the common seed makes each reference stream independent of the earlier
    // ones. On return ref holds the state after the last draw, ready to be compared with the
    // generator's seed.
    std::copy(start, start + 4, ref);
    std::vector<double> v;
    while (static_cast<i64>(v.size()) < n) {
      const double x = single ? slarnd_(&idist, ref) : dlarnd_(&idist, ref);
      // The comparison is strict, and the magnitude is tested even when the signed value is kept,
      // so -0.4 survives an EPS of 0.3 and 0.3 itself does not.
      if (std::fabs(x) > eps) v.push_back(magnitude ? std::fabs(x) : x);
    }
    return v;
  };
  i64 ref[4], seed[4], npos = -1, info = 9;

  const std::vector<double> d = survivors(2, 0.3, false, false, ref);
  std::vector<double> l(n);
  std::copy(start, start + 4, seed);
  gen_common::DGENLAM(n, seed, 2, 0.3, -2.0, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  // Exact equality is right here: doubling and changing sign do not round in binary floating
  // point.
  for (i64 i = 0; i < n; ++i) EXPECT_EQ(l[i], -2 * d[i]) << i;
  EXPECT_EQ(npos, std::count_if(d.begin(), d.end(), [](double x) { return x > 0; }));
  // Equal final seeds show that both sides used the same number of draws, rejected ones included.
  // Equal values alone would not reveal an extra draw at the end.
  EXPECT_EQ(std::vector<i64>(seed, seed + 4), std::vector<i64>(ref, ref + 4));

  const std::vector<double> f = survivors(1, 0.5, false, true, ref);
  std::vector<float> lf(n);
  std::copy(start, start + 4, seed);
  gen_common::SGENLAM(n, seed, 1, 0.5f, 1.0f, lf.data(), npos, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(npos, n);
  // Single-precision draws were widened to double without loss in the helper, so converting back
  // restores the same float and equality can be exact.
  for (i64 i = 0; i < n; ++i) EXPECT_EQ(lf[i], static_cast<float>(f[i])) << i;
  EXPECT_EQ(std::vector<i64>(seed, seed + 4), std::vector<i64>(ref, ref + 4));

  // The SVD family: magnitudes of normal draws above 0.5, doubled.
  const std::vector<double> s = survivors(3, 0.5, true, false, ref);
  std::copy(start, start + 4, seed);
  // Here the sign is dropped before scaling, so the results are positive and the reference list
  // holds magnitudes.
  gen_svd::DGENSV(n, seed, 3, 0.5, 2.0, l.data(), info);
  EXPECT_EQ(info, 0);
  for (i64 i = 0; i < n; ++i) EXPECT_EQ(l[i], 2 * s[i]) << i;
  EXPECT_EQ(std::vector<i64>(seed, seed + 4), std::vector<i64>(ref, ref + 4));

  std::copy(start, start + 4, seed);
  npos = -1;
  gen_common::DGENLAM(0, seed, 3, 0.0, 1.0, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(npos, 0);
  EXPECT_EQ(std::vector<i64>(seed, seed + 4), std::vector<i64>(start, start + 4));
}

// The argument and seed checks of the eigenproblem and SVD constructions,
// which the programs never fail: the status, nothing touched (the seed
// neither); the eigenproblem's N = 0 is QLAGSY's refusal of K = -1.
TEST(Constructions, ArgumentAndSeedChecks) {
  const i64 good[4] = {2741, 1223, 1987, 541};
  const struct {
    i64 m, n, s1, s4, info;
  } cases[] = {
      {2, -1, 2741, 541, -1},   // eigen: N < 0 (m unused)
      {2, 2, 4096, 541, -2},    // eigen: a seed entry above 4095
      {2, 2, 2741, 540, -2},    // eigen: an even last entry
      {-1, 0, 2741, 541, -1},   // SVD: M < 0
      {2, 3, 2741, 541, -2},    // SVD: N > M
      {2, -1, 2741, 541, -2},   // SVD: N < 0
      {3, 2, 2741, 540, -3},    // SVD: bad seed
  };
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const auto &k = cases[c];
    i64 seed[4] = {k.s1, good[1], good[2], k.s4}, info = 9;
    std::vector<quad> d(4, 1), aq(16, 7);
    std::vector<double> a(16, 7.0), sv(4, 1.0);
    std::vector<quad> w(12, 7);
    // The first three rows belong to the eigenproblem construction and the rest to the SVD one. A
    // row added for the former must go before index 3, and this bound must grow with it.
    if (c < 3)
      gen_eig::DGENDAT(k.n, seed, d.data(), aq.data(), a.data(), w.data(), info);
    else
      gen_svd::DGENDAT(k.m, k.n, seed, sv.data(), aq.data(), a.data(), w.data(), info);
    EXPECT_EQ(info, k.info) << c;
    EXPECT_EQ(seed[0], k.s1) << c;
    EXPECT_EQ(seed[3], k.s4) << c;
    EXPECT_EQ(a, std::vector<double>(16, 7.0)) << c;
    // The work matrix was filled with 7 and must still hold it, which shows that the checks come
    // before any computation.
    EXPECT_TRUE(std::all_of(aq.begin(), aq.end(), [](quad x) { return x == 7; })) << c;
  }
  i64 seed[4] = {good[0], good[1], good[2], good[3]}, info = 9;
  quad d0[1] = {1}, aq0[1] = {7}, w0[2];
  float a0[1] = {7};
  // The message goes to standard output, so descriptor 1 is captured around the call. That keeps
  // it out of the test log and allows an exact comparison.
  const std::string out =
      qt::capture_fd(1, [&] { gen_eig::SGENDAT(0, seed, d0, aq0, a0, w0, info); });
  EXPECT_EQ(info, -2);
  EXPECT_EQ(out, " ** On entry to QLAGSY parameter number  2 had an illegal value\n");
  EXPECT_EQ(a0[0], 7);
}

TEST(Spectra, TextFiles) {
  Scratch s("txt");
  { std::ofstream(s.path("l.txt")) << "0.25 7\n-1\n2.5E-3\n1\n2\n3\n4\n5\nx\n"; }
  std::vector<double> l(3);
  i64 npos = -1, info = 9;
  // The blanks appended to the name must be ignored, or the file would not be found. The 7 after
  // 0.25 is skipped, as one value is taken from a line, and the x on the ninth line does no harm
  // because reading stops after N = 3 values.
  gen_common::DTXTLAM(s.path("l.txt") + "   ", 3, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(npos, 2);
  EXPECT_EQ(l, (std::vector<double>{0.25, -1, 2.5e-3}));
  // Both arguments are bad here and the status is -1, so the file is opened before N is checked.
  // With a file that exists, the same N gives -2.
  gen_common::DTXTLAM(s.path("nofile"), -3, l.data(), npos, info);
  EXPECT_EQ(info, -1);
  gen_common::DTXTLAM(s.path("l.txt"), -3, l.data(), npos, info);
  EXPECT_EQ(info, -2);
  gen_common::DTXTLAM(s.path("l.txt"), 0, l.data(), npos, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(npos, 0);
  // The SVD reader wants positive values: -1 on line 2.
  gen_svd::DTXTSV(s.path("l.txt"), 3, l.data(), info);
  EXPECT_EQ(info, 2);
}


TEST(Generators, Deterministic) {
  Scratch s("det");
  for (const char *prog : {"dmkeig", "zmksing"}) {
    const std::string base = std::string(prog) == "dmkeig" ? "3 1 12 " : "3 1 9 6 ";
    const std::string tail = std::string(prog) == "dmkeig" ? " 0.1 2" : " 0.1 2";
    ASSERT_EQ(s.run(prog, base + "A" + tail).status, 0);
    ASSERT_EQ(s.run(prog, base + "B" + tail).status, 0);
    std::string b2 = base;
    // Index 2 of both base strings is the SEEDIX digit: "3 1 12 " becomes "3 2 12 ". A change in
    // the layout of base must keep it there.
    b2[2] = '2';
    ASSERT_EQ(s.run(prog, b2 + "C" + tail).status, 0);
    for (const char *sfx : {".A", ".L", ".G", ".S"}) {
      // The programs write different suffixes, so absent ones are skipped. The folder is shared by
      // both passes, so dmkeig's files are still there and are compared again during the zmksing
      // pass.
      if (!qt::exists(s.path(std::string("A") + sfx))) continue;
      EXPECT_EQ(bytes(s, std::string("A") + sfx), bytes(s, std::string("B") + sfx)) << prog << sfx;
      EXPECT_NE(bytes(s, std::string("A") + sfx), bytes(s, std::string("C") + sfx)) << prog << sfx;
    }
  }
}

TEST(Eigen, SpectrumOfTheMatrixAndPrintedValues) {
  Scratch s("eig");
  const i64 n = 40;
  const RunResult r = s.run("dmkeig", "3 1 40 T 0 1");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<double> l = s.read<double>("T.L");
  ASSERT_EQ(static_cast<i64>(l.size()), n);
  // The reference values are compared in ascending order, while the file keeps the order of
  // generation, hence the sorted copy. The list l itself stays unsorted for the round trip below.
  const std::vector<double> w = sym_eigenvalues(s.read<double>("T.A"), n);
  std::vector<double> sorted = l;
  std::sort(sorted.begin(), sorted.end());
  double big = 0;
  for (double v : l) big = std::max(big, std::fabs(v));
  // The tolerance scales with the largest magnitude because the errors of a symmetric eigensolver
  // are bounded relative to the norm of the matrix, not to each eigenvalue. Small eigenvalues
  // would fail a relative test of their own.
  for (i64 i = 0; i < n; ++i) EXPECT_NEAR(w[i], sorted[i], 1e-13 * big) << i;
  // The standard output is a spectrum text file of the same values.
  { std::ofstream(s.path("T.txt")) << r.out; }
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), n);
  EXPECT_EQ(r.out.find('\n'), 25u);
  ASSERT_EQ(s.run("dmkeig", "T.txt 2 40 U").status, 0);
  // Equality after the round trip means that the printed digits are enough to restore each double
  // exactly. The second run uses seed 2, which must not affect a spectrum read from a file.
  EXPECT_EQ(s.read<double>("U.L"), l);
}

// R is the real type of the file, where an element is a pair of real and imaginary parts stored by
// columns. Element (i, j) therefore starts at 2 * (i + j * n): with n = 9, (1, 1) starts at 20.
template <class R>
void expect_hermitian(const Scratch &s, const std::string &name, i64 n) {
  const std::vector<R> a = s.read<R>(name);
  ASSERT_EQ(static_cast<i64>(a.size()), 2 * n * n);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < n; ++i) {
      const R re = a[2 * (i + j * n)], im = a[2 * (i + j * n) + 1];
      const R ret = a[2 * (j + i * n)], imt = a[2 * (j + i * n) + 1];
      EXPECT_EQ(re, ret);
      if (i == j) {
        EXPECT_EQ(im, 0);
        // Negative zero compares equal to zero, so the sign bit needs a check of its own to
        // require +0 on the diagonal.
        EXPECT_FALSE(std::signbit(im));
      } else {
        EXPECT_EQ(im, -imt);
      }
    }
}

TEST(Eigen, ComplexMatricesExactlyHermitian) {
  Scratch s("herm");
  ASSERT_EQ(s.run("zmkeig", "2 1 9 Z 0 1").status, 0);
  expect_hermitian<double>(s, "Z.A", 9);
  ASSERT_EQ(s.run("cmkeig", "3 2 7 C 0 1").status, 0);
  expect_hermitian<float>(s, "C.a", 7);
  EXPECT_EQ(s.read<float>("C.l").size(), 7u);
  // The trace is the sum of the eigenvalues.
  const std::vector<double> a = s.read<double>("Z.A"), l = s.read<double>("Z.L");
  double tr = 0, sum = 0;
  // Only the real parts are added, as expect_hermitian has already required the imaginary parts of
  // the diagonal to be zero.
  for (int i = 0; i < 9; ++i) tr += a[2 * (i + i * 9)];
  for (double v : l) sum += v;
  EXPECT_NEAR(tr, sum, 1e-14);
  // N = 1: the matrix is the eigenvalue.
  ASSERT_EQ(s.run("smkeig", "1 1 1 S 0 1").status, 0);
  EXPECT_EQ(s.read<float>("S.a"), s.read<float>("S.l"));
}

TEST(Sing, SingularValuesOfTheMatrix) {
  Scratch s("sing");
  const i64 m = 30, n = 20;
  ASSERT_EQ(s.run("dmksing", "3 1 30 20 T 0.01 2").status, 0);
  std::vector<double> sv = s.read<double>("T.S");
  ASSERT_EQ(static_cast<i64>(sv.size()), n);
  // Survivors exceed EPS = 0.01 before scaling, so SCALE = 2 puts the written values above 0.02.
  for (double v : sv) EXPECT_GT(v, 0.02);
  std::sort(sv.begin(), sv.end(), std::greater<double>());
  const std::vector<double> w = singular_values(s.read<double>("T.G"), m, n);
  for (i64 i = 0; i < n; ++i) EXPECT_NEAR(w[i], sv[i], 1e-14 * sv[0]) << i;
  // Complex: ||G||_F^2 is the sum of the squared singular values.
  ASSERT_EQ(s.run("zmksing", "1 2 12 5 Z 0 1").status, 0);
  const std::vector<double> z = s.read<double>("Z.G"), zs = s.read<double>("Z.S");
  double f = 0, t = 0;
  // The loop runs over real and imaginary parts alike, and their squares add up to the squared
  // moduli. Multiplying by unitary factors does not change this norm, so no complex SVD is needed
  // for the check.
  for (double v : z) f += v * v;
  for (double v : zs) t += v * v;
  EXPECT_NEAR(f, t, 1e-14 * t);
  // Sizes of the single-precision members.
  ASSERT_EQ(s.run("smksing", "1 1 7 3 S 0 1").status, 0);
  ASSERT_EQ(s.run("cmksing", "1 1 7 3 C 0 1").status, 0);
  EXPECT_EQ(bytes(s, "S.G").size(), 4u * 21);
  EXPECT_EQ(bytes(s, "C.G").size(), 8u * 21);
  // Singular values are real even for a complex matrix, so they take 4 bytes each here and not 8.
  EXPECT_EQ(bytes(s, "C.S").size(), 4u * 3);
  // M = N = 1: |G(1,1)| = sigma(1).
  ASSERT_EQ(s.run("dmksing", "1 1 1 1 O 0 1").status, 0);
  // For a 1 by 1 real matrix U and V are each 1 or -1, so G may carry either sign and its
  // magnitude is compared.
  EXPECT_EQ(std::fabs(s.read<double>("O.G")[0]), s.read<double>("O.S")[0]);
}

}  // namespace
