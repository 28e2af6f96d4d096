// The numerical kernel test programs run as a user runs them: exact texts
// and exit statuses for hand-computed cases, and the printed rotations and
// eigenvalues checked against the matrix they belong to.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "prog_util.h"

namespace {

using progt::Case;

const std::string Z25 = " 0.00000000000000000E+000";
const std::string MZ25 = "-0.00000000000000000E+000";
const std::string ONE25 = " 1.00000000000000000E+000";

using progt::numbers;

TEST(ProgNum, UsageAndArgumentCounts)
{
  qt::Scratch s("prog_num");
  const std::vector<Case> cases = {
      {"qzt_cr_test", "x", "", "", progt::no_args("qzt_cr_test"), 1},
      {"qzt_nrm_test", "x y", "", "", progt::no_args("qzt_nrm_test"), 1},
      {"qzt_zmm2_test", "x", "", "", progt::no_args("qzt_zmm2_test"), 1},
      {"qzt_ljv2_test", "1 2", "", "", progt::usage("qzt_ljv2_test", "a11 a22 a21r [a21i]"), 1},
      {"qzt_ljv2_test", "1 2 3 4 5", "", "", progt::usage("qzt_ljv2_test", "a11 a22 a21r [a21i]"), 1},
      {"qzt_ljev2_test", "", "", "", progt::usage("qzt_ljev2_test", "a11 a22 a21r [a21i]"), 1},
      {"qzt_det_test", "S 1 2 3", "", "", progt::usage("qzt_det_test", "(S|D) a b c d"), 1},
      {"qzt_zfma_test", "1 2 3", "", "", progt::usage("qzt_zfma_test", "ar ai br bi [cr ci]"), 1},
      {"qzt_zfma_test", "1 2 3 4 5", "", "", progt::usage("qzt_zfma_test", "ar ai br bi [cr ci]"), 1},
      // A first letter other than S or D ends silently.
      {"qzt_det_test", "x 1 2 3 4", "", "", "", 1},
      {"qzt_det_test", "'' 1 2 3 4", "", "", "", 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

TEST(ProgNum, FixedInputs)
{
  qt::Scratch s("prog_num");
  const std::vector<Case> cases = {
      {"qzt_nrm_test", "", "", "expected = 4.472136\ncomputed = 4.472136\n", "", 0},
      {"qzt_zmm2_test", "", "",
       "expected:\n( 4.0,-2.0) (-4.0,-8.0)\n(-4.0, 2.0) ( 4.0, 8.0)\n"
       "computed (zmma2):\n( 4.0,-2.0) (-4.0,-8.0)\n(-4.0, 2.0) ( 4.0, 8.0)\n"
       "computed (zmm2):\n( 4.0,-2.0) (-4.0,-8.0)\n(-4.0, 2.0) ( 4.0, 8.0)\n",
       "", 0},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// Fourteen labelled addresses, 18 characters each, all different.
TEST(ProgNum, CrAddresses)
{
  const qt::RunResult r = qt::run("qzt_cr_test", {});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const char *labels[] = {"cr_hypotf ", "cr_powf   ", "cr_rsqrtf ", "cr_sincosf", "cr_hypot  ",
                          "cr_pow    ", "cr_rsqrt  ", "cr_sincos ", "cr_hypotl ", "cr_powl   ",
                          "cr_rsqrtl ", "cr_hypotq ", "cr_rsqrtq ", "cr_sqrtq  "};
  std::istringstream in(r.out);
  std::set<std::string> seen;
  std::string line;
  for (const char *l : labels) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.substr(0, 11), std::string(l) + "=") << line;
    ASSERT_EQ(line.size(), 29u) << line;
    EXPECT_TRUE(std::regex_match(line.substr(11), std::regex(" *0x[0-9a-f]+"))) << line;
    seen.insert(line.substr(11));
  }
  EXPECT_FALSE(std::getline(in, line));
  EXPECT_EQ(seen.size(), 14u);
}

TEST(ProgNum, Ljv2Texts)
{
  qt::Scratch s("prog_num");
  const std::string I = "[" + ONE25 + "," + Z25 + "]\n[" + Z25 + "," + ONE25 + "]\n";
  const std::string CI = "[(" + ONE25 + "," + Z25 + "),(" + Z25 + "," + MZ25 + ")]\n[(" + Z25 +
                         "," + Z25 + "),(" + ONE25 + "," + Z25 + ")]\n";
  const std::string four = " 4.00000000000000000E+000";
  const std::vector<Case> cases = {
      // a21 = 0: the identity, es 0.
      {"qzt_ljv2_test", "4 1 0", "",
       "qzt_dljv2 = 0, es = 0\nA =\n[" + four + "," + Z25 + "]\n[" + Z25 + "," + ONE25 + "]\nV =\n" + I,
       "", 0},
      // The complex form prints the upper element conjugated: -0 for +0.
      {"qzt_ljv2_test", "4 1 0 0", "",
       "qzt_zljv2 = 0, es = 0\nA =\n[(" + four + "," + Z25 + "),(" + Z25 + "," + MZ25 + ")]\n[(" +
           Z25 + "," + Z25 + "),(" + ONE25 + "," + Z25 + ")]\nV =\n" + CI,
       "", 0},
      // A numeric prefix counts, a text without one is 0.
      {"qzt_ljv2_test", "4x 1e0junk 0", "",
       "qzt_dljv2 = 0, es = 0\nA =\n[" + four + "," + Z25 + "]\n[" + Z25 + "," + ONE25 + "]\nV =\n" + I,
       "", 0},
      // A non-finite input: the result line, then exit status 1.
      {"qzt_ljv2_test", "4 inf 1", "", "qzt_dljv2 = -2, es = 0\n", "", 1},
      {"qzt_ljv2_test", "1 2 3 nan", "", "qzt_zljv2 = -4, es = 0\n", "", 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// A hyperbolic rotation V = [ch, conj(sh); sh, ch] with ch^2 - |sh|^2 = 1
// makes the (2,1) entry of V^H A V zero.
TEST(ProgNum, Ljv2Rotations)
{
  using C = std::complex<long double>;
  for (const char *args : {"4 1 1", "4 1 1 1", "3 2 -1.5", "1e300 3e299 -2e299 1e299"}) {
    SCOPED_TRACE(args);
    const qt::RunResult r = qt::run("qzt_ljv2_test", qt::words(args));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> w = qt::words(args);
    const bool cplx = w.size() == 4;
    const std::size_t v0 = r.out.find("V =\n");
    ASSERT_NE(v0, std::string::npos);
    const std::vector<double> a = numbers(r.out.substr(0, v0)), v = numbers(r.out.substr(v0));
    // A rows: 4 (real) or 8 (complex) numbers after "= r, es = e".
    ASSERT_EQ(a.size(), cplx ? 10u : 6u);
    ASSERT_EQ(v.size(), cplx ? 8u : 4u);
    const long double a11 = std::strtod(w[0].c_str(), nullptr), a22 = std::strtod(w[1].c_str(), nullptr);
    const C a21(std::strtod(w[2].c_str(), nullptr), cplx ? std::strtod(w[3].c_str(), nullptr) : 0.0);
    const long double ch = v[0];
    const C sh = cplx ? C(v[4], v[5]) : C(v[2], 0.0L);
    EXPECT_EQ(cplx ? v[2] : v[3], cplx ? v[4] : ch) << "V is symmetric";
    EXPECT_NEAR(double(ch * ch - std::norm(sh)), 1.0, 1e-15);
    // (V^H A V)(2,1) = a11 ch sh + conj(a21) sh^2 + a21 ch^2 + a22 ch sh.
    const long double scale = std::fabs(double(a11 + a22)) * ch * ch;
    const C off = a11 * ch * sh + std::conj(a21) * sh * sh + a21 * ch * ch + a22 * ch * sh;
    EXPECT_LE(std::abs(off), 4e-16L * scale) << r.out;
    EXPECT_GT(ch, 1.0L);
  }
}

TEST(ProgNum, Ljev2Texts)
{
  qt::Scratch s("prog_num");
  const std::string nan25 = " NAN" + std::string(21, ' ');
  auto lines = [](const std::string &a11, const std::string &a22, const std::string &a21r,
                  const std::string &a21i, const std::string &cs, const std::string &snr,
                  const std::string &sni, const std::string &l1, const std::string &l2) {
    return "a11  = " + a11 + "\na22  = " + a22 + "\na21r = " + a21r + "\na21i = " + a21i +
           "\ncs   = " + cs + "\nsnr  = " + snr + "\nsni  = " + sni + "\nl1   = " + l1 +
           "\nl2   = " + l2 + "\n";
  };
  const std::vector<Case> cases = {
      // The zero matrix: es stays 0, so no unscaled eigenvalues follow.
      {"qzt_ljev2_test", "0 0 0", "",
       "qzt_dljev2 = 0, es = 0\n" + lines(Z25, Z25, Z25, Z25, ONE25, Z25, Z25, Z25, Z25), "", 0},
      // A failure still prints the lines, with the values set before the call.
      {"qzt_ljev2_test", "nan 1 1", "",
       "qzt_dljev2 = -1, es = 0\n" + lines(nan25, ONE25, ONE25, Z25, ONE25, Z25, Z25, Z25, Z25), "",
       0},
      {"qzt_ljev2_test", "1 1 1 inf", "",
       "qzt_zljev2 = -4, es = 0\n" +
           lines(ONE25, ONE25, ONE25, " INF" + std::string(21, ' '), ONE25, Z25, Z25, Z25, Z25),
       "", 0},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// Eigenvalues known exactly: [2 1; 1 2] has 3 and 1, [1 -i; i 1] has 2
// and 0, and a matrix at the top of the range the scaled pair.
TEST(ProgNum, Ljev2Eigenvalues)
{
  const struct {
    const char *args;
    double lo, hi;
  } cases[] = {{"2 2 1", 1.0, 3.0}, {"1 1 0 1", 0.0, 2.0}, {"1e300 1e300 1e300", 0.0, 2e300}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    const qt::RunResult r = qt::run("qzt_ljev2_test", qt::words(c.args));
    ASSERT_EQ(r.status, 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("es = (-?[0-9]+)\n")));
    const int es = std::stoi(m[1]);
    const std::vector<double> v = numbers(r.out.substr(m.position(0) + m.length(0)));
    ASSERT_EQ(v.size(), es ? 11u : 9u) << r.out;
    const double cs = v[4], snr = v[5], sni = v[6];
    EXPECT_NEAR(cs * cs + snr * snr + sni * sni, 1.0, 4e-16);
    const double l1 = es ? v[9] : v[7], l2 = es ? v[10] : v[8];
    if (es) {
      EXPECT_EQ(l1, std::ldexp(v[7], es));
      EXPECT_EQ(l2, std::ldexp(v[8], es));
    }
    EXPECT_NEAR(std::min(l1, l2), c.lo, 4e-16 * c.hi);
    EXPECT_NEAR(std::max(l1, l2), c.hi, 4e-16 * c.hi);
  }
}

TEST(ProgNum, DetTexts)
{
  qt::Scratch s("prog_num");
  const std::vector<Case> cases = {
      {"qzt_det_test", "S 1 2 3 4", "",
       "qzt_sdet=-2.000000000E+00\nQZT_SDET=-2.000000000E+00 (-5.000000000E-01,2)\n", "", 0},
      // The letter is upper-cased.
      {"qzt_det_test", "s 1 2 3 4", "",
       "qzt_sdet=-2.000000000E+00\nQZT_SDET=-2.000000000E+00 (-5.000000000E-01,2)\n", "", 0},
      {"qzt_det_test", "D 1 2 3 4", "",
       "qzt_ddet=-2.00000000000000000E+000\n"
       "QZT_DDET=-2.00000000000000000E+000 (-5.00000000000000000E-001,2)\n",
       "", 0},
      // A trailing blank makes a number 0 (0*4 - 2*3); a leading one is
      // accepted; a word starting with D selects double.
      {"qzt_det_test", "Double '1.5 ' 2 3 4", "",
       "qzt_ddet=-6.00000000000000000E+000\n"
       "QZT_DDET=-6.00000000000000000E+000 (-7.50000000000000000E-001,3)\n",
       "", 0},
      // 1 - 10^20 rounds to -10^20 = -5^20 2^20 = -(5^20/2^47) 2^67.
      {"qzt_det_test", "D 1 1e10 1e10 1", "",
       "qzt_ddet=-1.00000000000000000E+020\n"
       "QZT_DDET=-1.00000000000000000E+020 (-6.77626357803440271E-001,67)\n",
       "", 0},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
  // a*d = b*c exactly (1.5*4 - 2*3): both forms give zero, the scaled one
  // with a zero fraction.
  const qt::RunResult r = qt::run("qzt_det_test", {"D", " 1.5", "2", "3", "4"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, 97), "qzt_ddet= 0.00000000000000000E+000\n"
                                 "QZT_DDET= 0.00000000000000000E+000 (" + Z25 + ",")
      << r.out;
}

// b*c far beyond the double range and a*d far below it: the scaled form
// still carries the correctly signed difference as fraction and exponent,
// checked against MPFR.
TEST(ProgNum, DetOutOfRange)
{
  const double a = 1e-300, b = 1e300;
  const qt::RunResult r = qt::run("qzt_det_test", {"D", "1e-300", "1e300", "1e300", "1e-300"});
  ASSERT_EQ(r.status, 0);
  const std::size_t k = r.out.find("QZT_DDET=-INF");
  ASSERT_NE(k, std::string::npos) << r.out;
  const std::size_t open = r.out.find('(', k);
  ASSERT_NE(open, std::string::npos);
  char *end = nullptr;
  const double f = std::strtod(r.out.c_str() + open + 1, &end);
  ASSERT_EQ(*end, ',');
  const int e = std::atoi(end + 1);
  mpfr_t t, u;
  mpfr_inits2(4000, t, u, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(t, a, MPFR_RNDN);
  mpfr_mul_d(t, t, a, MPFR_RNDN);
  mpfr_set_d(u, b, MPFR_RNDN);
  mpfr_mul_d(u, u, b, MPFR_RNDN);
  mpfr_sub(t, t, u, MPFR_RNDN);
  long eref = 0;
  const double fref = mpfr_get_d_2exp(&eref, t, MPFR_RNDN);
  mpfr_clears(t, u, static_cast<mpfr_ptr>(nullptr));
  EXPECT_EQ(e, eref);
  EXPECT_NEAR(f, fref, 0x1p-53);
  EXPECT_LT(f, -0.5 + 0x1p-53);
}

TEST(ProgNum, ZfmaTexts)
{
  qt::Scratch s("prog_num");
  const std::string prod = "qzt_zmul=(-5.00000000000000000E+000, 1.00000000000000000E+001)\n";
  const std::string quot = "qzt_zdiv=( 4.40000000000000002E-001, 8.00000000000000017E-002)\n";
  const std::vector<Case> cases = {
      // (1+2i)(3+4i) = -5+10i, (1+2i)/(3+4i) = 0.44+0.08i.
      {"qzt_zfma_test", "1 2 3 4", "", prod + quot, "", 0},
      {"qzt_zfma_test", "1x 2 3.0abc 4", "", prod + quot, "", 0},
      {"qzt_zfma_test", "1 2 3 4 1 1", "",
       "qzt_zfma=(-4.00000000000000000E+000, 1.10000000000000000E+001)\n", "", 0},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
  // Division by zero: the quotient of the zero fraction, infinite or NaN.
  const qt::RunResult r = qt::run("qzt_zfma_test", {"1", "2", "0", "0"});
  EXPECT_EQ(r.status, 0);
  const std::size_t k = r.out.find("qzt_zdiv=(");
  ASSERT_NE(k, std::string::npos) << r.out;
  EXPECT_TRUE(std::regex_match(r.out.substr(k),
                               std::regex("qzt_zdiv=\\([ -](NAN|INF) +,[ -](NAN|INF) +\\)\n")))
      << r.out;
}

}  // namespace
