// Tests of the checkers (orthogonality, value lists, singular values, SVD
// residuals), the error statistics and the quadruple sort, and the one-sided
// LAPACK probe: the worked examples, exact fixtures, one residual against
// MPFR in every printed digit, and the argument and failure tables.
#include <fenv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "errstats.h"
#include "qzt/testing/lapack.h"
#include "qzt/testing/matrix.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/textrun.h"
#include "probes/lapjprobe.h"

namespace {

using i64 = std::int64_t;
using qt::expect_errors;
using qt::quad;
using qt::quads;
using qt::RunResult;
using qt::singular_values;
using Scratch = qt::TextScratch;

// The element type is spelled out at each call because it fixes the bytes that reach the file:
// v<float>({0, 1}) is 8 bytes, one complex binary32 value, while v<double> of the same list is 16.
template <class T>
std::vector<T> v(std::initializer_list<T> x) {
  return std::vector<T>(x);
}

// Each expected line is ||U^H U - I||_F worked by hand. U2 has the columns (1,0) and (1,1), so the
// difference is [0 1; 1 1] and the norm sqrt(3). Four ones in one column give 4 - 1 = 3. U2 read
// as 1 x 2 takes just its first two values, 1 and 0, which leaves diag(0, -1) and the norm 1.
TEST(Unichk, WorkedExamples) {
  Scratch s("uni");
  s.write("U2", v<double>({1, 0, 1, 1}));
  s.write("U2s", v<float>({1, 0, 1, 1}));
  s.write("I32", v<double>({1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));  // complex 3 x 2... as reals
  s.write("Z32", v<double>({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));  // identity columns, complex
  // One complex value, the imaginary unit. The expected 0 needs the conjugate: conj(i) i - 1 = 0,
  // whereas i i - 1 = -2 would print 2.
  s.write("i", v<float>({0, 1}));
  s.write("ones", v<double>({1, 1, 1, 1}));
  struct {
    const char *prog, *args, *out;
  } cases[] = {
      {"dunichk", "U2 2 2", " 1.73205080756887729E+000\n"},
      {"sunichk", "U2s 2 2", " 1.732050808E+00\n"},
      {"zunichk", "Z32 3 2", " 0.00000000000000000E+000\n"},
      {"cunichk", "i 1 1", " 0.000000000E+00\n"},
      {"dunichk", "ones 4 1", " 3.00000000000000000E+000\n"},
      {"dunichk", "U2 1 2", " 1.00000000000000000E+000\n"},
  };
  for (const auto &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.out, c.out) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, "") << c.prog << " " << c.args;
  }
}

// Bad arguments and unusable files, told apart by the text on standard error. The fixtures are
// small enough that a wrong type or size runs out of data: U2 holds 32 bytes, but a complex
// binary64 2 x 2 matrix needs 64.
TEST(Checkers, ArgumentAndFailureTables) {
  Scratch s("chkargs");
  s.write("U2", v<double>({1, 0, 1, 1}));
  s.write("ref", v<double>({4, 1, 2}));
  s.write("comp", quads({2.5, 4.5, 1.5}));
  s.write("G", v<double>({1, 0, 0, 1}));
  s.write("S8", v<double>({1, 1}));
  // Five values where a 3 x 2 matrix needs six. The other two short sets hold two values where N =
  // 3 asks for three. They share one prefix, since these programs add the suffix themselves.
  s.write("short.G", v<double>({1, 2, 3, 4, 5}));
  s.write("short.SY", v<double>({1, 2}));
  s.write("short.L", v<double>({1, 2}));
  const std::string nofile = "BIO_OPEN    :No such file or directory\n";
  // 253 characters is one more than the 252 that READCL of the SVD checkers accepts, so l253 tests
  // the limit itself.
  const std::string l256(256, 'x'), l253(253, 'x');
  // Each row holds a program, its arguments and the expected standard error. The dchksing rows
  // also fix the order of reading: with FNS and FNV both absent the message names FNV, so V is
  // read before S. In the last dchksing row S8 is 16 bytes, half of the two binary128 values
  // wanted.
  expect_errors(s, {
      // orthogonality checkers
      {"sunichk", "U2 2 2 2", "sunichk.exe FN M N\n"},
      {"dunichk", "U2 0 2", " 2 READCL\n"},
      {"dunichk", "U2 2 0", " 3 READCL\n"},
      {"dunichk", "'  ' 2 2", " 1 READCL\n"},
      {"dunichk", l256 + " 2 2", "-1 READCL\n"},
      {"dunichk", "nofile 2 2", nofile + "BIO_OPEN\n"},
      {"zunichk", "U2 2 2", "BIO_READ_Z2\n"},
      {"cunichk", "U2 3 2", "BIO_READ_C2\n"},
      // value-error checkers
      {"dsigdev", "3 ref", "dsigdev.exe N FTRUE FCOMP\n"},
      {"gsvdev", "1 2 3 4", "gsvdev.exe N FTRUE FCOMP\n"},
      {"dsigdev", "0 ref comp", " 1 READCL\n"},
      {"ssigdev", "-3 ref comp", " 1 READCL\n"},
      {"dspcdev", "3 '' comp", " 2 READCL\n"},
      {"gsvdev", "3 ref ' '", " 3 READCL\n"},
      {"dsigdev", "3 ref " + l253, "-3 READCL\n"},
      {"dsigdev", "3 nofile comp", nofile + "          2 BIO_OPEN(FTRUE)\n"},
      {"dsigdev", "4 ref comp", "         -1 BIO_READ_D1(FTRUE)\n"},
      {"dsigdev", "3 'ref  ' ref", "         -1 BIO_READ_Q1(FCOMP)\n"},
      {"gsvdev", "3 nofile b", nofile + " 2 BIO_OPEN(SYT)\n"},
      {"gsvdev", "3 short b", "-1 BIO_READ_D1(SYT)\n"},  // fewer than N values
      {"dspcdev", "3 short b", "-1 BIO_READ_D1(L)\n"},
      // SVD residual checkers
      {"dchksing", "2 2 G G S8", "dchksing.exe M N FNG FNU FNS FNV\n"},
      {"dchksing", "0 2 G G S8 G", " 1 READCL\n"},
      {"dchksing", "2 0 G G S8 G", " 2 READCL\n"},
      {"dchksing", "2 2 G G S8 ''", " 6 READCL\n"},
      {"dchksing", "2 2 G " + l253 + " S8 G", "-4 READCL\n"},
      {"dchksing", "2 2 G G S8 S8", "         -1 BIO_READ_D2(FNV)\n"},
      {"schksing", "2 2 nofile G S8 G", nofile + "          2 BIO_OPEN(FNG)\n"},
      {"zchksing", "2 2 G G S8 G", "         -1 BIO_READ_Z2(FNG)\n"},
      {"dchksing", "2 2 G G nofile nofile", nofile + "          2 BIO_OPEN(FNV)\n"},
      {"dchksing", "2 2 G G S8 G", "         -1 BIO_READ_Q1(FNS)\n"},
      // the probe
      {"lapjprobe", "8 5", "lapjprobe.exe M N FN\n"},
      {"lapjprobe", "3 4 T", "N > M\n"},
      {"lapjprobe", "0 0 T", "M <= 0\n"},
      {"lapjprobe", "3 0 T", "N <= 0\n"},
      {"lapjprobe", "3 2 '   '", "FN is a blank string\n"},
      {"lapjprobe", "3 2 " + std::string(257, 'y'), "lapjprobe.exe M N FN\n"},
      {"lapjprobe", "3 2 nofile", nofile + "BIO_OPEN(G)\n"},
      {"lapjprobe", "3 2 short", "BIO_READ_D2(G)\n"},
  });
  // A malformed number is a run-time error; so is an array no memory holds.
  EXPECT_EQ(s.run("dunichk", "U2 two 2").status, 2);
  EXPECT_EQ(s.run("lapjprobe", "3 x T").status, 2);
  // (AddressSanitizer's allocator reports such a request instead of failing it.)
  if (qt::kAddressSanitizer) return;
  // The product of the two sizes is 2^124, which is 0 modulo 2^64. A size computed with plain
  // 64-bit wraparound would look like an empty request and succeed, so status 6 also shows that
  // the overflow is noticed.
  const std::string big = "4611686018427387904 4611686018427387904";  // 2^62 each
  for (const std::string &cmd : {"zunichk U2 " + big, "lapjprobe " + big + " T"}) {
    // The command is split at its first blank: the program's name before it, the whole argument
    // text after it.
    const RunResult r = s.run(cmd.substr(0, cmd.find(' ')), cmd.substr(cmd.find(' ') + 1));
    EXPECT_EQ(r.status, 6) << cmd;
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // message is left open.
    EXPECT_EQ(r.err.rfind("Run-time error 6:", 0), 0u) << r.err;
  }
  const RunResult r = s.run("dchksing", big + " G G S8 G");
  EXPECT_EQ(r.status, 6);
}

// ------------------------------------------------------------ statistics

TEST(ErrStats, ExamplesInBothVersions) {
  double d[6];
  quad q[6];
  // Starts at a value other than 0, so that the check below proves INFO was written.
  i64 info = 9;
  const std::vector<double> t = {1, 2, 3}, c = {2, 4, 6};
  gen_common::ERRSTATS(3, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_EQ(info, 0);
  // The results come as MINAE, MAXAE, AVGAE, MINRE, MAXRE, AVGRE. Here the absolute errors are 1,
  // 2, 3 and the relative ones 1/1, 2/2, 3/3, which gives 1, 3, 2 and then three ones.
  EXPECT_EQ(std::vector<double>(d, d + 6), (std::vector<double>{1, 3, 2, 1, 1, 1}));
  const std::vector<quad> tq = quads({1, 2, 3}), cq = quads({2, 4, 6});
  gen_common::ERRSTATS(3, tq.data(), cq.data(), q[0], q[1], q[2], q[3], q[4], q[5], info);
  // Exact equality is fair here: the inputs and the six results are small integers, which both
  // types hold without rounding.
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(q[k] == (quad)d[k]) << k;

  // N = 0 is a valid empty list: INFO stays 0 and the six results are set to 0, not left as they
  // were.
  gen_common::ERRSTATS(0, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(std::vector<double>(d, d + 6), std::vector<double>(6, 0.0));
  // A marker value: a negative N must return with INFO = -1 before it touches the results, so the
  // 7 has to survive.
  d[0] = 7;
  gen_common::ERRSTATS(-1, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(d[0], 7);
}

// Calls ERRSTATS in this process, not through a program, so that the floating-point exception
// flags can be read afterwards. The flags are sticky: without feclearexcept before a call, one
// raised earlier would satisfy the test.
TEST(ErrStats, ZerosInfinitiesAndNaN) {
  double d[6];
  i64 info;
  // A zero true value against a nonzero one: RE infinite, divide-by-zero.
  std::vector<double> t = {0, 1}, c = {1, 1};
  feclearexcept(FE_ALL_EXCEPT);
  gen_common::ERRSTATS(2, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_TRUE(fetestexcept(FE_DIVBYZERO));
  // The relative errors are 1/0 and 0/1, so the maximum and the average are infinite while the
  // minimum stays 0.
  EXPECT_TRUE(std::isinf(d[4]) && std::isinf(d[5]));
  EXPECT_EQ(d[3], 0);
  // 0 against 0: RE = 0/0 counts as 0, invalid raised.
  t = {0}, c = {0};
  feclearexcept(FE_ALL_EXCEPT);
  gen_common::ERRSTATS(1, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_TRUE(fetestexcept(FE_INVALID));
  EXPECT_EQ(std::vector<double>(d, d + 6), std::vector<double>(6, 0.0));
  // An infinite true value: AE infinite, RE = inf/inf counts as 0.
  t = {INFINITY, 1}, c = {1, 3};
  gen_common::ERRSTATS(2, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_TRUE(std::isinf(d[1]) && std::isinf(d[2]));
  EXPECT_EQ(d[0], 2);
  EXPECT_EQ(d[3], 0);
  // The second position alone gives |1 - 3| / 1 = 2. The first counts as 0, so the infinity shows
  // in the absolute errors but not in the largest relative one.
  EXPECT_EQ(d[4], 2);
  // A NaN at one position: AVGAE NaN, extremes from the others, RE 0 there.
  t = {1, NAN, 4}, c = {2, 1, 5};
  feclearexcept(FE_ALL_EXCEPT);
  gen_common::ERRSTATS(3, t.data(), c.data(), d[0], d[1], d[2], d[3], d[4], d[5], info);
  EXPECT_TRUE(fetestexcept(FE_INVALID));
  EXPECT_TRUE(std::isnan(d[2]));
  // The absolute errors are 1, NaN, 1 and the relative ones 1, 0 (for the NaN), 1/4. The extremes
  // therefore skip the NaN, while the average absolute error has to carry it.
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], 1);
  EXPECT_EQ(d[3], 0);
  EXPECT_EQ(d[4], 1);
}

// QCCMP returns -1, 0 or 1 and ranks a NaN above the numbers. Two NaNs compare equal, and so do
// the two zeros; without a consistent answer for NaN a sort could leave the values in any order.
TEST(QuadSort, TotalOrderWithNaNLast) {
  const quad nan = __builtin_nanq(""), one = 1, zero = 0, mzero = -zero;
  feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(gen_common::QCCMP(&nan, &one), 1);
  EXPECT_TRUE(fetestexcept(FE_INVALID));
  EXPECT_EQ(gen_common::QCCMP(&one, &nan), -1);
  EXPECT_EQ(gen_common::QCCMP(&nan, &nan), 0);
  EXPECT_EQ(gen_common::QCCMP(&mzero, &zero), 0);
  EXPECT_EQ(gen_common::QCCMP(&zero, &one), -1);
  std::vector<quad> a = quads({3, 1, 2});
  gen_common::QCSORT(3, a.data());
  EXPECT_TRUE(a[0] == 1 && a[1] == 2 && a[2] == 3);
  // NaNs among many values all end up last, the rest ascending.
  std::vector<quad> b;
  // NaN stands at i = 3, 10, ..., 59, nine places. The other values are distinct, since 61 is
  // prime and i stays below it, and they arrive out of order.
  for (int i = 0; i < 60; ++i) b.push_back(i % 7 == 3 ? nan : quad((i * 37) % 61));
  feclearexcept(FE_ALL_EXCEPT);
  gen_common::QCSORT(static_cast<i64>(b.size()), b.data());
  EXPECT_TRUE(fetestexcept(FE_INVALID));
  // Only a NaN differs from itself, so this finds where the NaNs begin: position 51 when the nine
  // are gathered at the end.
  const auto firstnan = std::find_if(b.begin(), b.end(), [](quad x) { return x != x; });
  EXPECT_EQ(firstnan - b.begin(), 60 - 9);
  EXPECT_TRUE(std::all_of(firstnan, b.end(), [](quad x) { return x != x; }));
  // Only the part before the NaNs goes to is_sorted, because the < it uses is false whenever a NaN
  // takes part and would prove nothing there.
  EXPECT_TRUE(std::is_sorted(b.begin(), firstnan));
}

TEST(ValueCheckers, WorkedExamples) {
  Scratch s("val");
  s.write("ref", v<double>({4, 1, 2}));
  s.write("ref32", v<float>({4, 1, 2}));
  s.write("comp", quads({2.5, 4.5, 1.5}));
  // The lists are compared by rank, not by position: 1, 2, 4 against 1.5, 2.5, 4.5. Each absolute
  // error is 0.5; the relative ones are 0.5, 0.25 and 0.125, with the average 0.875 / 3 =
  // 0.29166... The trailing blanks in the quoted name must not keep the file from being found.
  RunResult r = s.run("dsigdev", "3 'ref  ' comp");
  EXPECT_EQ(r.out,
            " 5.00000000000000000E-001, 5.00000000000000000E-001, 5.00000000000000000E-001,"
            " 1.25000000000000000E-001, 5.00000000000000000E-001, 2.91666666666666667E-001\n");
  r = s.run("ssigdev", "3 ref32 comp");
  EXPECT_EQ(r.out,
            " 5.000000000E-01, 5.000000000E-01, 5.000000000E-01, 1.250000000E-01,"
            " 5.000000000E-01, 2.916666667E-01\n");
  s.write("zref", v<double>({0, 1, 2}));
  s.write("zcomp", quads({1, 1, 2}));
  r = s.run("dsigdev", "3 zref zcomp");
  // One pair is 1 against a true 0, so MAXRE and AVGRE are infinite. The text is right-justified
  // in the same 25 characters as a number.
  EXPECT_NE(r.out.find(",                 Infinity,                 Infinity\n"), std::string::npos)
      << r.out;
  // An absolute error of 2^-400 (exponent -121) against a zero reference:
  // three exponent digits hold it, two do not, so ssigdev prints its three
  // AE fields as 16 asterisks (the relative error is infinite, MINRE 0).
  s.write("zero", v<double>({0}));
  s.write("zero32", v<float>({0}));
  s.write("tiny", std::vector<quad>{static_cast<quad>(std::ldexp(1.0, -400))});
  const std::string tiny = " 3.87259191484931827E-121,";  // 2^-400 to 17 digits
  EXPECT_EQ(s.run("dsigdev", "1 zero tiny").out,
            tiny + tiny + tiny + " 0.00000000000000000E+000,                 Infinity,"
                                 "                 Infinity\n");
  const std::string stars = std::string(16, '*') + ",";
  // 2^-400 is far below the smallest binary32 number. Asterisks instead of a zero show that the
  // error is not rounded to the working type before it is printed.
  EXPECT_EQ(s.run("ssigdev", "1 zero32 tiny").out,
            stars + stars + stars + " 0.000000000E+00,        Infinity,        Infinity\n");

  // dspcdev: the extremes by sign (a negative zero counts as negative).
  const std::string head =
      "\"E\",\"MINLN\",\"MAXLN\",\"MINLP\",\"MAXLP\",\"MINAE\",\"MAXAE\",\"AVGAE\",\"MINRE\","
      "\"MAXRE\",\"AVGRE\"\n";
  // The six error fields of a row whose two lists agree. The text starts with a comma because it
  // is appended directly to the fields before it.
  const std::string zeros6 =
      ", 0.00000000000000000E+000, 0.00000000000000000E+000, 0.00000000000000000E+000,"
      " 0.00000000000000000E+000, 0.00000000000000000E+000, 0.00000000000000000E+000\n";
  s.write("a.L", v<double>({3, -5, 1, -2}));
  // The values of a.L in another order, so the errors are 0 only if both lists are sorted first.
  // The extremes are -5 and -2 among the negative values, 1 and 3 among the positive ones.
  s.write("a.E", v<double>({-2, 1, -5, 3}));
  r = s.run("dspcdev", "4 a a");
  EXPECT_EQ(r.out, head + "\"a\",-5.00000000000000000E+000,-2.00000000000000000E+000,"
                          " 1.00000000000000000E+000, 3.00000000000000000E+000" + zeros6);
  s.write("b.L", v<double>({1, -0.0, -1}));
  // Holds +0 where b.L holds -0.0. The two compare equal, so the errors stay 0, and the relative
  // error 0/0 counts as 0.
  s.write("b.E", v<double>({1, 0, -1}));
  r = s.run("dspcdev", "3 b b");
  EXPECT_EQ(r.out, head + "\"b\",-1.00000000000000000E+000,-0.00000000000000000E+000,"
                          " 1.00000000000000000E+000, 1.00000000000000000E+000" + zeros6);
  s.write("c.L", v<double>({-2}));
  s.write("c.E", v<double>({-2}));
  r = s.run("dspcdev", "1 c c");
  // The list has no positive value, and both positive extremes then print as negative zero.
  EXPECT_EQ(r.out, head + "\"c\",-2.00000000000000000E+000,-2.00000000000000000E+000,"
                          "-0.00000000000000000E+000,-0.00000000000000000E+000" + zeros6);
  // A missing FCOMP.E: the unfinished line stays on standard output (the
  // run time ends it at the stop).
  r = s.run("dspcdev", "1 c nofile");
  // The four extremes come from c.L alone and are already written when the second data set fails
  // to open, so the row stops after them.
  EXPECT_EQ(r.out, head + "\"nofile\",-2.00000000000000000E+000,-2.00000000000000000E+000,"
                          "-0.00000000000000000E+000,-0.00000000000000000E+000\n");
  EXPECT_EQ(r.err, "BIO_OPEN    :No such file or directory\n 2 BIO_OPEN(E)\n");

  // gsvdev: permuted lists compare equal; a missing FCOMP.SW after the SY line.
  for (const char *sfx : {"SY", "SW", "SS"}) {
    s.write(std::string("t.") + sfx, v<double>({1, 2, 3}));
    s.write(std::string("u.") + sfx, v<double>({3, 1, 2}));
  }
  // Prefix w gets its SY set only, so the first row is complete and the next set to be opened is
  // the one that fails.
  s.write("w.SY", v<double>({2, 3, 1}));
  r = s.run("gsvdev", "3 t u");
  const std::string ghead = "\"Sx\",\"MINAE\",\"MAXAE\",\"AVGAE\",\"MINRE\",\"MAXRE\",\"AVGRE\"\n";
  EXPECT_EQ(r.out, ghead + "\"SY\"" + zeros6 + "\"SW\"" + zeros6 + "\"SS\"" + zeros6);
  r = s.run("gsvdev", "3 t w");
  EXPECT_EQ(r.out, ghead + "\"SY\"" + zeros6);
  EXPECT_EQ(r.err, "BIO_OPEN    :No such file or directory\n 2 BIO_OPEN(SWC)\n");
}

// ------------------------------------------------------------ SVD residuals

TEST(Chksing, ExactFixturesAndKnownPerturbation) {
  // Matrices are stored column by column, so the six values of G are the columns (2,0,0) and
  // (0,1,0).
  Scratch s("chk");
  // G = U diag(S) V^T exactly: U the first two columns of I3, V = I2.
  s.write("G", v<double>({2, 0, 0, 0, 1, 0}));
  s.write("U", v<double>({1, 0, 0, 0, 1, 0}));
  s.write("V", v<double>({1, 0, 0, 1}));
  // S is binary128 whatever the working type, which is why dchksing and schksing below share this
  // one file while G, U and V are written again in binary32.
  s.write("S", quads({2, 1}));
  RunResult r = s.run("dchksing", "3 2 G U S V");
  EXPECT_EQ(r.out, " 0.00000000000000000E+000\n");
  s.write("Gs", v<float>({2, 0, 0, 0, 1, 0}));
  s.write("Us", v<float>({1, 0, 0, 0, 1, 0}));
  s.write("Vs", v<float>({1, 0, 0, 1}));
  EXPECT_EQ(s.run("schksing", "3 2 Gs Us S Vs").out, " 0.000000000E+00\n");
  // A zero G with zero U: 0/0 is not formed.
  s.write("Z", v<double>({0, 0, 0, 0, 0, 0}));
  // With U zero the product vanishes too, so both the residual and the norm of G are 0. The
  // checker must print 0 here, not the NaN that the plain quotient would give.
  EXPECT_EQ(s.run("dchksing", "3 2 Z Z S V").out, " 0.00000000000000000E+000\n");
  // A zero G with a nonzero residual is infinite; a NaN gives NaN.
  EXPECT_EQ(s.run("dchksing", "3 2 Z U S V").out, "                 Infinity\n");
  s.write("N", v<double>({2, 0, NAN, 0, 1, 0}));
  EXPECT_EQ(s.run("dchksing", "3 2 N U S V").out, "                      NaN\n");
  // delta at G(3,1): the residual is delta / sqrt(5 + delta^2).
  const double delta = 0x1p-20;
  s.write("Gd", v<double>({2, 0, delta, 0, 1, 0}));
  r = s.run("dchksing", "3 2 Gd U S V");
  // The expected value is computed with 400 bits, far more than the 113 of binary128, so its own
  // rounding cannot reach the 17 decimals that are compared.
  qt::Mp x(delta, 400), y(400);
  mpfr_sqr(y.v, x.v, MPFR_RNDN);
  mpfr_add_ui(y.v, y.v, 5, MPFR_RNDN);
  mpfr_sqrt(y.v, y.v, MPFR_RNDN);
  mpfr_div(x.v, x.v, y.v, MPFR_RNDN);
  // Width 25, 17 decimals and 3 exponent digits: the layout of the binary64 checkers' output, so
  // the strings can be compared character by character.
  EXPECT_EQ(r.out, qt::es_text(x.v, 25, 17, 3) + "\n");
  // G = diag(2, 0) against S = (2, 2^-400): the residual is 2^-400 / 2
  // exactly, whose exponent -121 fits three digits but not two, so the
  // 16-character members fill their field with asterisks.
  s.write("G0", v<double>({2, 0, 0, 0, 0, 0}));
  s.write("G0s", v<float>({2, 0, 0, 0, 0, 0}));
  s.write("Sd", std::vector<quad>{2, static_cast<quad>(std::ldexp(1.0, -400))});
  EXPECT_EQ(s.run("dchksing", "3 2 G0 U Sd V").out, " 1.93629595742465914E-121\n");
  // The ratio 2^-401 lies below the range of binary32. Asterisks, not a zero, show that it is
  // still held in a wider type when it is formatted.
  EXPECT_EQ(s.run("schksing", "3 2 G0s Us Sd Vs").out, std::string(16, '*') + "\n");
  // N > M is accepted.
  EXPECT_EQ(s.run("dchksing", "1 2 V V S V").err, "");
}

// A random complex residual against MPFR: every printed digit.
TEST(Chksing, ComplexResidualAgainstMpfr) {
  Scratch s("mpfr");
  const int m = 4, n = 3;
  // A fixed seed, so repeated runs check the same matrices.
  std::mt19937_64 g(11);
  std::uniform_real_distribution<double> uni(-1, 1);
  // Complex data as plain doubles, real and imaginary parts alternating, hence the factor 2 in
  // each length.
  std::vector<double> G(2 * m * n), U(2 * m * n), V(2 * n * n);
  std::vector<quad> S(n);
  for (double &x : G) x = uni(g);
  for (double &x : U) x = uni(g);
  for (double &x : V) x = uni(g);
  // Values between 5/3 and 7/3. The division by 3 is done in binary128 and fills digits that
  // binary64 cannot hold, so a checker that narrowed S would miss the expected digits.
  for (quad &x : S) x = static_cast<quad>(uni(g)) / 3 + 2;
  s.write("G", G);
  s.write("U", U);
  s.write("V", V);
  s.write("S", S);
  const RunResult r = s.run("zchksing", "4 3 G U S V");
  // ||G - U diag(S) V^H||_F / ||G||_F at 600 bits.
  auto at = [](const std::vector<double> &a, int k) { return qt::Hi(a[2 * k], a[2 * k + 1]); };
  qt::Mp num(600), den(600), t(600);
  mpfr_set_ui(num.v, 0, MPFR_RNDN);
  mpfr_set_ui(den.v, 0, MPFR_RNDN);
  // Adds |z|^2 to sum, using the outer t as scratch space; t holds nothing of value between calls
  // and is free for the final quotient.
  auto add_abs2 = [&](qt::Mp &sum, const qt::Hi &z) {
    mpfr_sqr(t.v, z.re, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
    mpfr_sqr(t.v, z.im, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) {
      qt::Hi res = at(G, i + j * m);
      // The norm of G is gathered here, before the products are subtracted from res.
      add_abs2(den, res);
      for (int l = 0; l < n; ++l)
        res = res - at(U, i + l * m) * qt::Hi(S[l], quad(0)) * at(V, j + l * n).conj();
      add_abs2(num, res);
    }
  // Divides the sums of squares first and takes one square root, which equals the quotient of the
  // two norms.
  mpfr_div(t.v, num.v, den.v, MPFR_RNDN);
  mpfr_sqrt(t.v, t.v, MPFR_RNDN);
  EXPECT_EQ(r.out, qt::es_text(t.v, 25, 17, 3) + "\n");
}

// ------------------------------------------------------------ the probe

TEST(Lapjprobe, LineDataSetsAndValuesAgainstDgesvd) {
  Scratch s("lapj");
  ASSERT_EQ(s.run("dmksing", "1 1 7 5 T 0 1").status, 0);
  const RunResult r = s.run("lapjprobe", "7 5 T");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // A count in braces applies to the blank before it and so allows for padding. The elapsed time
  // and the last fields may vary; the name, the sizes and the other fields must match exactly.
  const std::regex line(
      "\"T\",    7,    5,   0, {0,8}[0-9]+\\.[0-9]{6}, 1\\.00000000000000000E\\+000,"
      "    5,    5, {0,2}[0-9]+, [0-9]\\.[0-9]{17}E[-+][0-9]{3}, [0-9]\\.[0-9]{17}E[-+][0-9]{3}\n");
  EXPECT_TRUE(std::regex_match(r.out, line)) << r.out;
  // The sizes in bytes follow from M = 7, N = 5: 5 values of 16 bytes for SL, 5 x 5 of 8 bytes for
  // VL and 7 x 5 of 8 bytes for UL.
  EXPECT_EQ(s.read<char>("T.SL").size(), 80u);
  EXPECT_EQ(s.read<char>("T.VL").size(), 200u);
  EXPECT_EQ(s.read<char>("T.UL").size(), 280u);
  std::vector<quad> sl = s.read<quad>("T.SL");
  const std::vector<double> ref = singular_values(s.read<double>("T.G"), 7, 5);
  // Sorted decreasingly to line up with the reference values, since the order in the file is not
  // relied on.
  std::sort(sl.begin(), sl.end(), [](quad a, quad b) { return a > b; });
  // The tolerance is scaled by ref[0] for each value, so the small ones are held to an absolute
  // bound, not to their own relative accuracy.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR((double)sl[i], ref[i], 2e-15 * ref[0]) << i;
  // The checkers judge LAPACK's factors.
  EXPECT_EQ(s.run("dchksing", "7 5 T.G T.UL T.SL T.VL").out.size(), 26u);
  // 26 characters are one 25-character number and its newline. This shows that the checker
  // accepted the probe's files; the size of the error is not judged.
  EXPECT_EQ(s.run("dunichk", "T.VL 5 5").out.size(), 26u);
}

// The value is cut toward zero (6.9 gives 6, -2.5 gives -2) and right-justified. Asterisks fill
// the field when the digits do not fit, as for 123456 in 5 places, and for NaN and infinities.
// 1e300 exceeds any 64-bit integer, and converting such a value would be undefined in C++, so the
// range has to be tested before a conversion.
TEST(Lapjprobe, CountFields) {
  EXPECT_EQ(probe_lapj::count_field(6.9, 5), "    6");
  EXPECT_EQ(probe_lapj::count_field(-2.5, 5), "   -2");
  EXPECT_EQ(probe_lapj::count_field(123456.0, 5), "*****");
  EXPECT_EQ(probe_lapj::count_field(NAN, 3), "***");
  EXPECT_EQ(probe_lapj::count_field(1e300, 3), "***");
  EXPECT_EQ(probe_lapj::count_field(-INFINITY, 5), "*****");
}

}  // namespace
