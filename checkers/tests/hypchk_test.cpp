// Tests of the positioned binary layer, the GSVD probe (lapgprobe) and the
// GSVD and hyperbolic-SVD residual checkers (dchkpair, zchkpair, dchkhyp,
// zchkhyp): the layer's sizes and short reads, the probe against the
// generator's values, exact fixtures, a known perturbation and a random
// residual against MPFR, the partial output and label of every failure, and
// the two roads that end in these programs.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "pbio.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/textrun.h"
#include "pair/chkpair.h"
#include "probes/lapgprobe.h"

namespace {

using i64 = std::int64_t;
using qt::RunResult;
using Scratch = qt::TextScratch;

template <class T>
std::vector<T> v(std::initializer_list<T> x) {
  return std::vector<T>(x);
}

i64 file_size(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<i64>(st.st_size) : -1;
}

std::vector<double> iota(std::size_t n, double start = 1) {
  std::vector<double> a(n);
  for (std::size_t k = 0; k < n; ++k) a[k] = start + static_cast<double>(k);
  return a;
}

// ------------------------------------------------------------ the layer

TEST(Pbio, OpenSizesAndClose) {
  Scratch s("pbioopen");
  const std::string x200(200, 'x');
  s.write_text("a", x200);
  s.write_text("d", x200);
  // RW with a size cuts or extends the file and keeps SZ; -1 reports it.
  i64 sz = 80, fd = -7;
  chk_common::BOPEN_RW(s.path("a") + "   ", sz, fd);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(sz, 80);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(fd, 0);
  EXPECT_EQ(s.text("a"), std::string(80, 'x'));
  sz = 80;
  chk_common::BOPEN_RW(s.path("b"), sz, fd);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(s.text("b"), std::string(80, '\0'));
  struct stat st;
  ASSERT_EQ(::stat(s.path("b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  sz = -1;
  chk_common::BOPEN_RW(s.path("c"), sz, fd);
  EXPECT_EQ(sz, 0);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(file_size(s.path("c")), 0);
  // WO never sizes the file: a write of 10 values keeps bytes 81 to 200.
  sz = 0;
  chk_common::BOPEN_WO(s.path("d"), sz, fd);
  EXPECT_EQ(sz, 200);
  i64 nb = 0;
  const std::vector<double> ten = iota(10);
  probe_lapg::BWRITE1(fd, ten.data(), 10, nb);
  EXPECT_EQ(nb, 80);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(s.text("d").substr(80), x200.substr(80));
  EXPECT_EQ(s.read<double>("d")[9], 10.0);
  // RO: a missing file gives a negative descriptor; an open one its size.
  chk_common::BOPEN_RO(s.path("missing"), sz, fd);
  EXPECT_LT(fd, 0);
  chk_common::BOPEN_RO(s.path("a"), sz, fd);
  EXPECT_EQ(sz, 80);
  // BCLOSEN closes the last first; each entry gets its own status.
  i64 fds[3] = {fd, -1, -1};
  chk_common::BOPEN_RO(s.path("b"), sz, fds[1]);
  chk_common::BOPEN_RO(s.path("c"), sz, fds[2]);
  chk_common::BCLOSEN(fds, 3);
  EXPECT_EQ(std::vector<i64>(fds, fds + 3), (std::vector<i64>{0, 0, 0}));
  i64 none = -1;
  chk_common::BCLOSE(none);
  EXPECT_EQ(none, -3);
  chk_common::BCLOSEN(fds, 0);
  EXPECT_EQ(fds[0], 0);
}

TEST(Pbio, WholeAndColumnReads) {
  Scratch s("pbioread");
  const std::vector<double> data = iota(12);
  s.write("long", iota(12 + 13));
  s.write("short", iota(11));
  std::string b = s.text("long").substr(0, 90);
  s.write_text("b90", b);
  i64 sz = 0, fd = -1, nb = -1, info = -1;
  auto open = [&](const char *name) { chk_common::BOPEN_RO(s.path(name), sz, fd); };
  // One piece: a longer file gives its first 8MN bytes; a short one INFO 1.
  std::vector<double> a(12);
  open("long");
  probe_lapg::BREAD2(fd, a.data(), 3, 4, nb, info);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nb, 96);
  EXPECT_EQ(a, data);
  open("short");
  probe_lapg::BREAD2(fd, a.data(), 3, 4, nb, info);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(info, 1);
  // Column by column: M = 3, N = 4 on 90 bytes reads three columns and
  // 18 bytes of the fourth; INFO 4, NB 96.
  std::fill(a.begin(), a.end(), 0.0);
  open("b90");
  chk_pair::BREAD2(fd, a.data(), 3, 4, nb, info);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(info, 4);
  EXPECT_EQ(nb, 96);
  EXPECT_EQ(std::vector<double>(a.begin(), a.begin() + 9), iota(9));
  // Complex: 2 x 3 on 90 bytes: column 3 gets 26 of 32 bytes.
  std::vector<qzt::cx<double>> z(6);
  open("b90");
  chk_pair::BREAD2(fd, z.data(), 2, 3, nb, info);
  chk_common::BCLOSE(fd);
  EXPECT_EQ(info, 3);
  EXPECT_EQ(nb, 96);
  EXPECT_EQ(z[3].im, 8.0);
  // A vector: N = 0 reads nothing; a short file gives INFO 1.
  open("short");
  chk_pair::BREAD1(fd, a.data(), 0, nb, info);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(info, 0);
  chk_pair::BREAD1(fd, a.data(), 12, nb, info);
  EXPECT_EQ(nb, 96);
  EXPECT_EQ(info, 1);
  chk_common::BCLOSE(fd);
}

// ------------------------------------------------------------ the probe

TEST(Lapgprobe, ValuesOfTheGeneratedPair) {
  Scratch s("lapg");
  struct {
    const char *args;
    i64 n;
  } pairs[] = {{"1 1 2 1 20 P 0.05 1 0.05 1 0.1 1", 20}, {"1 1 2 2 40 P 0.05 2 0.05 1 0.1 -3", 40}};
  const std::regex line("DTGSJA took [ 0-9]{8}\\.[0-9]{6} s for [ 0-9]{3} cycles\\.\n");
  for (const auto &c : pairs) {
    ASSERT_EQ(s.run("dmkpair", c.args).err, "");
    std::vector<double> ref = s.read<double>("P.SS");
    std::sort(ref.begin(), ref.end(), std::greater<double>());
    const RunResult r = s.run("lapgprobe", std::to_string(c.n) + " " + std::to_string(c.n) + " P");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::regex_match(r.out, line)) << r.out;
    const std::vector<double> ss = s.read<double>("P.SS");
    ASSERT_EQ(static_cast<i64>(ss.size()), c.n);
    EXPECT_TRUE(std::is_sorted(ss.begin(), ss.end(), std::greater<double>()));
    for (i64 i = 0; i < c.n; ++i) EXPECT_NEAR(ss[i], ref[i], 1e-14 * ref[i]) << c.args << " " << i;
  }
  // Y = diag(2, 1), W = diag(0, 1): the values 2/0 and 1/1; the zero BETA
  // gives +Infinity, which the decreasing sort puts first.
  s.write("Z.Y", v<double>({2, 0, 0, 1}));
  s.write("Z.W", v<double>({0, 0, 0, 1}));
  const RunResult r = s.run("lapgprobe", "2 2 Z");
  EXPECT_EQ(r.err, "");
  const std::vector<double> ss = s.read<double>("Z.SS");
  ASSERT_EQ(ss.size(), 2u);
  EXPECT_EQ(ss[0], INFINITY);
  EXPECT_NEAR(ss[1], 1.0, 4e-16);
}

TEST(Lapgprobe, LabelsAndSizes) {
  Scratch s("lapglabels");
  ASSERT_EQ(s.run("dmkpair", "1 1 2 1 10 Q 0.1 1 0.1 1 0.1 1").err, "");
  s.write("S.Y", iota(5));
  s.write("S.W", iota(6));
  s.write("O.Y", iota(6));
  s.write("O.W", iota(5));
  s.write("N.Y", iota(6));
  const std::string y = s.text("Q.Y"), w = s.text("Q.W");
  for (const char *p : {"D", "L"}) {
    s.write_text(std::string(p) + ".Y", y + std::string(100, 'y'));
    s.write_text(std::string(p) + ".W", w);
  }
  ASSERT_EQ(::mkdir(s.path("D.SS").c_str(), 0700), 0);
  s.write_text("L.SS", std::string(1000, 's'));
  const std::string l253(253, '7');
  const struct {
    std::string args, err;
  } cases[] = {
      {"8 5", "lapgprobe.exe M N FN\n"},
      {"8 5 T x", "lapgprobe.exe M N FN\n"},
      {"0 1 T", " 1 READCL\n"},
      {"3 4 T", " 2 READCL\n"},
      {"3 0 T", " 2 READCL\n"},
      {"3 2 '  '", " 3 READCL\n"},
      {"3 2 " + l253, "-3 READCL\n"},
      {l253 + " 2 T", "-1 READCL\n"},
      {"3 " + l253 + " T", "-2 READCL\n"},
      {"3 2 nofile", "BOPEN_Y_RO\n"},
      {"3 2 S", "BREAD_Y\n"},
      {"3 2 O", "BREAD_W\n"},
      {"3 2 N", "BOPEN_W_RO\n"},
      {"10 10 D", "BOPEN_SS_RW\n"},
  };
  for (const auto &c : cases) {
    const RunResult r = s.run("lapgprobe", c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  // A longer FILE.Y is read in its first 8MN bytes; FILE.SS is cut to 8N.
  const RunResult r = s.run("lapgprobe", "10 10 L");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file_size(s.path("L.SS")), 80);
  EXPECT_EQ(s.run("lapgprobe", "10 10 D").out.substr(0, 12), "DTGSJA took ");
  EXPECT_EQ(s.run("lapgprobe", "x 2 T").status, 2);
  // A missing FILE.Y is found before any array is allocated.
  EXPECT_EQ(s.run("lapgprobe", "4611686018427387904 2 nofile").err, "BOPEN_Y_RO\n");
  if (qt::kAddressSanitizer) return;
  EXPECT_EQ(s.run("lapgprobe", "4611686018427387904 2 L").status, 6);
}

// ------------------------------------------------------------ the checkers

const char *const kNormY = "|| Y ||_F =";
const char *const kNormW = "|| W ||_F =";
const char *const kResY = "|| Y - (YU * SY) * ZZ ||_F             =";
const char *const kRatY = "|| Y - (YU * SY) * ZZ ||_F / || Y ||_F =";
const char *const kResW = "|| W - (WV * SW) * ZZ ||_F             =";
const char *const kRatW = "|| W - (WV * SW) * ZZ ||_F / || W ||_F =";

// The data sets of a decomposition under prefix p: Y = YU diag(SY) ZZ and
// the pair's W = WV diag(SW) ZZ (real: every second value of a complex
// set).
struct Sets {
  std::vector<double> y, w, sy, yu, sw, wv, zz;
};
void put_sets(const Scratch &s, const std::string &p, const Sets &d) {
  const std::pair<const char *, const std::vector<double> *> sets[] = {
      {".Y", &d.y}, {".W", &d.w}, {".SY", &d.sy}, {".YU", &d.yu},
      {".SW", &d.sw}, {".WV", &d.wv}, {".ZZ", &d.zz}};
  for (const auto &x : sets) s.write(p + x.first, *x.second);
}

std::string zero_line(const char *label) {
  return std::string(label) + " 0.00000000000000000E+000\n";
}

TEST(Chkpair, ExactFixtures) {
  Scratch s("chkexact");
  // YU = Y, SY = 1, ZZ = I (3 x 2); W likewise: every residual exactly 0,
  // the norms sqrt(25) and sqrt(49).
  const std::vector<double> y = {1, 2, 2, 0, 4, 0}, w = {2, 0, -3, 6, 0, 0};
  put_sets(s, "R", {y, w, {1, 1}, y, {1, 1}, w, {1, 0, 0, 1}});
  // Complex: Y = YU with SY = 1, ZZ = I as complex data; |Y|^2 = 49.
  const std::vector<double> yz = {1, 2, -2, 4, 0, 0, 4, 0, 0, 2, 2, 0};
  put_sets(s, "C", {yz, yz, {1, 1}, yz, {1, 1}, yz, {1, 0, 0, 0, 0, 0, 1, 0}});
  const std::string five = " 5.00000000000000000E+000\n", seven = " 7.00000000000000000E+000\n";
  RunResult r = s.run("dchkpair", "R 3 2");
  EXPECT_EQ(r.out, kNormY + five + kNormW + seven + zero_line(kResY) + zero_line(kRatY) +
                       zero_line(kResW) + zero_line(kRatW));
  EXPECT_EQ(r.err, "");
  r = s.run("dchkhyp", "R 3 2");
  EXPECT_EQ(r.out, kNormY + five + zero_line(kResY) + zero_line(kRatY));
  r = s.run("zchkpair", "C 3 2");
  EXPECT_EQ(r.out, kNormY + seven + kNormW + seven + zero_line(kResY) + zero_line(kRatY) +
                       zero_line(kResW) + zero_line(kRatW));
  r = s.run("zchkhyp", "C 3 2");
  EXPECT_EQ(r.out, kNormY + seven + zero_line(kResY) + zero_line(kRatY));
  // A zero Y with a zero residual: ||Y|| 0 and the ratio NaN; W goes on.
  const std::vector<double> z6(6, 0.0);
  put_sets(s, "Z", {z6, w, {1, 1}, z6, {1, 1}, w, {1, 0, 0, 1}});
  r = s.run("dchkpair", "Z 3 2");
  EXPECT_EQ(r.out, zero_line(kNormY) + kNormW + seven + zero_line(kResY) + kRatY +
                       "                      NaN\n" + zero_line(kResW) + zero_line(kRatW));
  EXPECT_EQ(r.err, "");
  // M = 1, N = 1: |y - yu sy zz| / |y| = |3 - 2 * 0.5 * 2| / 3; M < N too.
  put_sets(s, "O", {{3}, {3}, {0.5}, {2}, {0.5}, {2}, {2}});
  r = s.run("dchkhyp", "O 1 1");
  EXPECT_EQ(r.out, kNormY + std::string(" 3.00000000000000000E+000\n") + kResY +
                       " 1.00000000000000000E+000\n" + kRatY + " 3.33333333333333333E-001\n");
  put_sets(s, "M", {{1, 2}, {1, 2}, {1, 1}, {1, 2}, {1, 1}, {1, 2}, {1, 0, 0, 1}});
  r = s.run("zchkpair", "M 1 1");
  EXPECT_EQ(r.err, "");
  r = s.run("dchkpair", "M 1 2");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(r.out.size() - 66), zero_line(kRatW));
}

// Y = YU diag(SY) ZZ + delta e_3 e_1^T: the residual is delta, the ratio
// delta / sqrt(5 + delta^2), in every printed digit.
TEST(Chkpair, KnownPerturbation) {
  Scratch s("chkdelta");
  const double delta = 0x1p-30;
  const std::vector<double> y = {2, 0, delta, 0, 1, 0}, yu = {1, 0, 0, 0, 1, 0};
  put_sets(s, "D", {y, y, {2, 1}, yu, {2, 1}, yu, {1, 0, 0, 1}});
  qt::Mp d(delta, 600), nrm(600), rat(600);
  mpfr_sqr(nrm.v, d.v, MPFR_RNDN);
  mpfr_add_ui(nrm.v, nrm.v, 5, MPFR_RNDN);
  mpfr_sqrt(nrm.v, nrm.v, MPFR_RNDN);
  mpfr_div(rat.v, d.v, nrm.v, MPFR_RNDN);
  const std::string n = qt::es_text(nrm.v, 25, 17, 3), r = qt::es_text(d.v, 25, 17, 3),
                    q = qt::es_text(rat.v, 25, 17, 3);
  EXPECT_EQ(s.run("dchkhyp", "D 3 2").out,
            kNormY + n + "\n" + kResY + r + "\n" + kRatY + q + "\n");
  EXPECT_EQ(s.run("dchkpair", "D 3 2").out, kNormY + n + "\n" + kNormW + n + "\n" + kResY + r +
                                                "\n" + kRatY + q + "\n" + kResW + r + "\n" +
                                                kRatW + q + "\n");
}

// A random complex pair against MPFR at 600 bits: every printed digit.
TEST(Chkpair, ComplexPairAgainstMpfr) {
  Scratch s("chkmpfr");
  const int m = 4, n = 3;
  std::mt19937_64 g(2024);
  std::uniform_real_distribution<double> uni(-1, 1);
  auto random = [&](std::size_t k) {
    std::vector<double> a(k);
    for (double &x : a) x = uni(g);
    return a;
  };
  Sets d{random(2 * m * n), random(2 * m * n), random(n), random(2 * m * n),
         random(n),         random(2 * m * n), random(2 * n * n)};
  put_sets(s, "X", d);
  auto at = [](const std::vector<double> &a, int k) { return qt::Hi(a[2 * k], a[2 * k + 1]); };
  qt::Mp t(600);
  auto add_abs2 = [&](qt::Mp &sum, const qt::Hi &z) {
    mpfr_sqr(t.v, z.re, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
    mpfr_sqr(t.v, z.im, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, t.v, MPFR_RNDN);
  };
  // The three lines of one matrix a = u diag(sv) zz + residual.
  auto lines = [&](const char *nl, const char *rl, const char *ql, const std::vector<double> &a,
                   const std::vector<double> &u, const std::vector<double> &sv) {
    qt::Mp num(600), den(600);
    mpfr_set_ui(num.v, 0, MPFR_RNDN);
    mpfr_set_ui(den.v, 0, MPFR_RNDN);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        qt::Hi res = at(a, i + j * m);
        add_abs2(den, res);
        for (int l = 0; l < n; ++l)
          res = res - at(u, i + l * m) * qt::Hi(sv[l], 0.0) * at(d.zz, l + j * n);
        add_abs2(num, res);
      }
    mpfr_sqrt(den.v, den.v, MPFR_RNDN);
    mpfr_sqrt(num.v, num.v, MPFR_RNDN);
    std::vector<std::string> out{nl + qt::es_text(den.v, 25, 17, 3) + "\n",
                                 rl + qt::es_text(num.v, 25, 17, 3) + "\n"};
    mpfr_div(num.v, num.v, den.v, MPFR_RNDN);
    out.push_back(ql + qt::es_text(num.v, 25, 17, 3) + "\n");
    return out;
  };
  const auto ly = lines(kNormY, kResY, kRatY, d.y, d.yu, d.sy);
  const auto lw = lines(kNormW, kResW, kRatW, d.w, d.wv, d.sw);
  EXPECT_EQ(s.run("zchkpair", "X 4 3").out, ly[0] + lw[0] + ly[1] + ly[2] + lw[1] + lw[2]);
  EXPECT_EQ(s.run("zchkhyp", "X 4 3").out, ly[0] + ly[1] + ly[2]);
}

// Every stop: the status and label on standard error, the lines written
// before it on standard output, exit status 0.
TEST(Chkpair, FailuresAndTheirPartialOutput) {
  Scratch s("chkfail");
  const std::vector<double> m6 = iota(6), v2 = {1, 1}, i2 = {1, 0, 0, 1};
  const Sets full{m6, m6, v2, m6, v2, m6, i2};
  const char *pair_sfx[] = {"Y", "W", "SY", "YU", "SW", "WV", "ZZ"};
  for (const char *p : {"dchkpair", "dchkhyp"}) {
    const bool pair = std::string(p) == "dchkpair";
    for (const char *sfx : pair_sfx) {
      const std::string x(sfx);
      if (!pair && (x == "W" || x == "SW" || x == "WV")) continue;
      // Lines before the failing set: the norms of the sets read before it.
      const std::size_t lines = x == "Y" ? 0 : (pair && x != "W") ? 2 : 1;
      for (const char *kind : {"missing", "short"}) {
        const std::string pre = std::string(kind) + x;
        put_sets(s, pre, full);
        const std::string name = s.path(pre + "." + x);
        if (std::string(kind) == "missing") std::remove(name.c_str());
        else qt::put(name, qt::slurp(name).substr(0, qt::slurp(name).size() - 1));
        const RunResult r = s.run(p, pre + " 3 2");
        EXPECT_EQ(r.status, 0) << p << " " << pre;
        EXPECT_EQ(r.err, (std::string(kind) == "missing" ? "BOPEN_" + x + "_RO" : "BREAD_" + x) +
                             "\n")
            << p << " " << pre;
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), lines)
            << p << " " << pre;
      }
    }
  }
  // Only Y, SY, YU and ZZ are opened by the hyperbolic checkers.
  put_sets(s, "H", full);
  std::remove(s.path("H.W").c_str());
  std::remove(s.path("H.WV").c_str());
  EXPECT_EQ(s.run("zchkhyp", "H 3 1").err, "");
  // The argument reader.
  const std::string l253(253, 'x');
  const struct {
    const char *prog;
    std::string args, err;
  } cases[] = {
      {"dchkpair", "H 3", "dchkpair.exe FN M N\n"},
      {"zchkpair", "H 3 2 1", "zchkpair.exe FN M N\n"},
      {"dchkhyp", "H", "dchkhyp.exe FN M N\n"},
      {"zchkhyp", "H 3 2 1", "zchkhyp.exe FN M N\n"},
      {"dchkpair", "'' 3 2", " 1 READCL\n"},
      {"zchkhyp", "'  ' 3 2", " 1 READCL\n"},
      {"dchkhyp", "H 0 2", " 2 READCL\n"},
      {"zchkpair", "H 3 -1", " 3 READCL\n"},
      {"dchkhyp", l253 + " 3 2", "-1 READCL\n"},
      {"dchkpair", "H " + l253 + " 2", "-2 READCL\n"},
      {"zchkhyp", "H 3 " + l253, "-3 READCL\n"},
  };
  for (const auto &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
    EXPECT_EQ(r.out, "") << c.prog << " " << c.args;
  }
  // A malformed number is a run-time error; so is an array no memory holds.
  EXPECT_EQ(s.run("dchkhyp", "H three 2").status, 2);
  if (qt::kAddressSanitizer) return;
  const RunResult r = s.run("zchkpair", "H 4611686018427387904 4611686018427387904");
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.err.rfind("Run-time error 6:", 0), 0u) << r.err;
}

// ------------------------------------------------------------ the roads

// dmkhyp -> dosdrv with the sign vector -> dchkhyp (and the complex twins):
// the solver's factors reproduce the generated factor.
TEST(Roads, HyperbolicSvdOfAGeneratedFactor) {
  Scratch s("roadhyp");
  for (const char *d : {"d", "z"}) {
    const std::string p(d);
    ASSERT_EQ(s.run(p + "mkhyp", "2 1 20 H 0.1 1").err, "");
    const RunResult sv = s.run(p + "osdrv", "20 20 -1 0 H");
    ASSERT_EQ(sv.status, 0) << sv.err;
    const RunResult r = s.run(p + "chkhyp", "H 20 20");
    ASSERT_EQ(r.err, "");
    const std::string last = r.out.substr(r.out.rfind('=') + 1);
    EXPECT_LT(std::stod(last), 1e-13) << r.out;
  }
}

// dmkpair -> lapgprobe -> gsvdev: the generator's references against
// LAPACK's values; SY and SW compare equal.
TEST(Roads, GsvdProbeAgainstTheReferences) {
  Scratch s("roadpair");
  ASSERT_EQ(s.run("dmkpair", "1 1 2 1 16 P 0 1 0 1 0.1 1").err, "");
  for (const char *sfx : {".Y", ".W", ".LX", ".SS", ".SW", ".SY"})
    s.write_text(std::string("R") + sfx, s.text(std::string("P") + sfx));
  ASSERT_EQ(s.run("lapgprobe", "16 16 P").err, "");
  const RunResult r = s.run("gsvdev", "16 R P");
  ASSERT_EQ(r.err, "");
  const std::string zeros =
      ", 0.00000000000000000E+000, 0.00000000000000000E+000, 0.00000000000000000E+000,"
      " 0.00000000000000000E+000, 0.00000000000000000E+000, 0.00000000000000000E+000\n";
  const std::size_t ss = r.out.find("\"SS\"");
  ASSERT_NE(ss, std::string::npos);
  EXPECT_EQ(r.out.substr(ss - 2 * (4 + zeros.size()), 4 + zeros.size()), "\"SY\"" + zeros);
  EXPECT_EQ(r.out.substr(ss - (4 + zeros.size())), "\"SW\"" + zeros + r.out.substr(ss));
  // The largest relative error of the SS row.
  const std::string row = r.out.substr(ss);
  const double maxre = std::stod(row.substr(row.size() - 52, 25));
  EXPECT_LT(maxre, 1e-14) << row;
}

}  // namespace
