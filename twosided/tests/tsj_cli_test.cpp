// The six two-sided eigensolver programs: command line and stop labels,
// report line, FILE.V, FILE.L, dumps and the convergence trace, and the
// accuracy of their results against LAPACK, the binary128 program and MPFR.
#include <gtest/gtest.h>
#include <quadmath.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qzt/testing/matrix.h"
#include "qzt/testing/names.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"
#include "rt.h"

using namespace qt;

extern "C" {
void dsyev_(const char *jobz, const char *uplo, const std::int64_t *n, double *a,
            const std::int64_t *lda, double *w, double *work, const std::int64_t *lwork,
            std::int64_t *info, std::size_t, std::size_t);
void zheev_(const char *jobz, const char *uplo, const std::int64_t *n, double *a,
            const std::int64_t *lda, double *w, double *work, const std::int64_t *lwork,
            double *rwork, std::int64_t *info, std::size_t, std::size_t);
void dpotrf_(const char *uplo, const std::int64_t *n, double *a, const std::int64_t *lda,
             std::int64_t *info, std::size_t);
}

namespace {

// Runs prog with the blank-separated words of args in the scratch folder.
RunResult run(const Scratch &s, const std::string &prog, const std::string &args) {
  return s.run(prog, qt::words(args));
}

// The program's element size and data-set suffix.
struct Prog {
  const char *name;
  bool cplx;
  int bytes;  // of a real part
  const char *sfx() const { return bytes == 16 ? ".AX" : ".A"; }
};
const Prog kProgs[] = {{"stsdrv", false, 4},  {"dtsdrv", false, 8}, {"ctsdrv", true, 4},
                       {"ztsdrv", true, 8},   {"xtsdrv", false, 16}, {"wtsdrv", true, 16}};

// Writes the Hermitian matrix re + i im (binary128, rounded once to the
// program's type) as base + the program's input suffix.
void write_input(const Scratch &s, const Prog &p, const std::string &base, const QMat &re,
                 const QMat *im = nullptr) {
  const QMat zero(re.m, re.n);
  const QMat &i = im ? *im : zero;
  const std::string name = base + p.sfx();
  if (p.bytes == 4) p.cplx ? s.write(name, round_to_cplx<float>(re, i)) : s.write(name, round_to<float>(re));
  if (p.bytes == 8) p.cplx ? s.write(name, round_to_cplx<double>(re, i)) : s.write(name, round_to<double>(re));
  if (p.bytes == 16) p.cplx ? s.write(name, round_to_cplx<quad>(re, i)) : s.write(name, round_to<quad>(re));
}

// The eigenvalues of FILE.L, as binary128.
std::vector<quad> read_l(const Scratch &s, const std::string &base) {
  std::vector<quad> l;
  const std::string t = slurp(s.path(base + ".L"));
  std::size_t at = 0;
  while (at < t.size()) {
    const std::size_t e = t.find('\n', at);
    l.push_back(strtoflt128(t.substr(at, e - at).c_str(), nullptr));
    at = e + 1;
  }
  return l;
}

// The report line's fields: INFO, S, count, residual text.
struct Report {
  int info = 0, s = 0;
  long long count = 0;
  std::string res;
};
Report report(const std::string &out) {
  Report r;
  std::vector<std::string> f;
  std::size_t at = 0;
  for (std::size_t c; (c = out.find(',', at)) != std::string::npos; at = c + 1) f.push_back(out.substr(at, c - at));
  f.push_back(out.substr(at, out.find('\n', at) - at));
  auto num = [](const std::string &t) { return t.find('*') == std::string::npos ? std::stoll(t) : -1; };
  if (f.size() == 4) {
    r.info = static_cast<int>(num(f[0]));
    r.s = static_cast<int>(num(f[1]));
    r.count = num(f[2]);
    r.res = f[3];
  }
  return r;
}

// The first three report fields: I2, I6, I11 (digits, blanks, a minus sign
// or asterisks), each followed by a comma.
bool head_fields(const std::string &out) {
  if (out.size() < 22) return false;
  for (int at : {2, 9, 21})
    if (out[at] != ',') return false;
  for (int i = 0; i < 21; ++i)
    if (i != 2 && i != 9 && std::string(" 0123456789-*").find(out[i]) == std::string::npos) return false;
  return true;
}

QMat sym(int n, Lcg &g) {
  QMat a(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) a(i, j) = a(j, i) = g.uni();
  return a;
}

// Positive definite (diagonally dominant), as a mixed signature needs.
QMat spd(int n, Lcg &g) {
  QMat a = sym(n, g);
  for (int i = 0; i < n; ++i) a(i, i) += n;
  return a;
}

// ------------------------------------------------------------ stop labels

struct StopCase {
  const char *prog, *args, *label;
};
// The program, the label (the usage line as "usage") and the arguments.
std::string stop_name(const ::testing::TestParamInfo<StopCase> &info) {
  const StopCase &c = info.param;
  const bool usage = std::string(c.label).find(".exe") != std::string::npos;
  std::vector<std::string> parts{c.prog, usage ? "usage" : c.label};
  for (const std::string &a : qt::words(c.args)) parts.push_back(a);
  return qt::case_name(parts);
}

class TsjStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(TsjStop, StopsWithLabel) {
  const StopCase &c = GetParam();
  Scratch s("tsjstop");
  Lcg g(1);
  const QMat a3 = sym(3, g);
  for (const Prog &p : kProgs) write_input(s, p, "f", a3);
  s.write("s.A", std::vector<double>(8, 1.0));
  s.write("s.AX", std::vector<quad>(8, 1));
  write_input(s, kProgs[1], "f5", sym(5, g));
  write_input(s, kProgs[1], "F", sym(100, g));
  write_input(s, kProgs[1], "o", a3);
  ::mkdir(s.path("o.V").c_str(), 0700);
  write_input(s, kProgs[1], "w", a3);
  (void)::symlink("/dev/full", s.path("w.V").c_str());
  write_input(s, kProgs[1], "l", a3);
  ::mkdir(s.path("l.L").c_str(), 0700);
  const RunResult r = run(s, c.prog, c.args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.last_err(), c.label) << c.prog << " " << c.args;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TsjStop,
    ::testing::Values(
        StopCase{"dtsdrv", "", "dtsdrv.exe N JPOS OPTS FILE"},
        StopCase{"stsdrv", "1 2 3", "stsdrv.exe N JPOS OPTS FILE"},
        StopCase{"wtsdrv", "3 0 0 f x", "wtsdrv.exe N JPOS OPTS FILE"},
        StopCase{"dtsdrv", "0 x y f", "N"}, StopCase{"ztsdrv", "-2147483648 0 0 f", "N"},
        StopCase{"dtsdrv", "3 0 12 f", "OPTS"}, StopCase{"stsdrv", "3 0 8 f", "OPTS"},
        StopCase{"xtsdrv", "3 0 8 f", "OPTS"}, StopCase{"ztsdrv", "3 0 -1 f", "OPTS"},
        StopCase{"dtsdrv", "3 0 0 '   '", "FILE"},
        StopCase{"dtsdrv", "3 4 0 nothing", "OPEN(A)"}, StopCase{"wtsdrv", "3 0 0 nothing", "OPEN(AX)"},
        StopCase{"dtsdrv", "3 0 0 s", "READ(A)"}, StopCase{"xtsdrv", "3 0 0 s", "READ(AX)"},
        StopCase{"dtsdrv", "3 4 0 f", "JPOS"}, StopCase{"ctsdrv", "3 -5 0 f", "JPOS"},
        StopCase{"dtsdrv", "3 -2147483648 0 f", "JPOS"},
        StopCase{"dtsdrv", "5 0 8 f5", "JSWEEP"}, StopCase{"dtsdrv", "100 0 8 F", "JSWEEP"},
        StopCase{"ztsdrv", "3 0 10 f", "JSWEEP"}, StopCase{"dtsdrv", "3 0 4 o", "OPEN(V)"},
        StopCase{"dtsdrv", "3 0 4 w", "WRITE(V)"}, StopCase{"dtsdrv", "3 0 4 l", "OPEN(L)"}),
    stop_name);

// A FILE longer than the 256 characters that hold it would name other data
// sets: refused.
TEST(TsjCli, LongFileRefused) {
  Scratch s("tsjlong");
  const std::string f(257, 'f');
  write_input(s, kProgs[1], f.substr(0, 256), QMat(1, 1));
  EXPECT_EQ(run(s, "dtsdrv", "1 0 0 " + f).last_err(), "FILE");
}

// A stop after the report fields leaves the line without its residual (the
// run time ends the line at the stop).
TEST(TsjCli, StopAfterReportKeepsTheFields) {
  Scratch s("tsjrep");
  Lcg g(2);
  write_input(s, kProgs[1], "w", sym(3, g));
  (void)::symlink("/dev/full", s.path("w.V").c_str());
  const RunResult r = run(s, "dtsdrv", "3 0 4 w");
  EXPECT_EQ(r.last_err(), "WRITE(V)");
  EXPECT_TRUE(head_fields(r.out)) << r.out;
  EXPECT_EQ(r.out.size(), 23u);
  EXPECT_EQ(r.out.substr(21), ",\n");
}

// ------------------------------------------------------------ closed forms

// [[2, 1], [1, 2]]: 3 and 1 for J = I, sqrt 3 twice for JPOS = 1, in every
// program and with both cyclic drivers.
TEST(TsjCli, TwoByTwo) {
  QMat a(2, 2);
  a(0, 0) = a(1, 1) = 2;
  a(1, 0) = a(0, 1) = 1;
  for (const Prog &p : kProgs)
    for (const char *opts : {"0", "5"})
      for (int jpos : {0, 1}) {
        Scratch s("tsj22");
        write_input(s, p, "t", a);
        const RunResult r = run(s, p.name, "2 " + std::to_string(jpos) + " " + opts + " t");
        const Report rep = report(r.out);
        EXPECT_EQ(rep.info, 2) << p.name << r.out << r.err;
        EXPECT_EQ(rep.count, 1);
        const std::vector<quad> l = read_l(s, "t");
        ASSERT_EQ(l.size(), 2u);
        const double tol = p.bytes == 4 ? 1e-6 : 1e-15;
        EXPECT_NEAR(static_cast<double>(l[0]), jpos ? std::sqrt(3.0) : 3.0, tol) << p.name;
        EXPECT_NEAR(static_cast<double>(l[1]), jpos ? std::sqrt(3.0) : 1.0, tol) << p.name;
        EXPECT_LT(std::fabs(std::stod(rep.res)), p.bytes == 4 ? 1e-6 : 1e-15);
      }
}

// A diagonal input: OPTS 0 leaves V = I with no transformation and a zero
// residual; OPTS 4 orders each block by magnitude (V a permutation), also
// with a zero residual; a negative JPOS sorts each block by value at every
// sweep (JPOS = -1: one block, JPOS = -(N+1): J = I); N = 1 gives its single
// entry.  FILE.L and FILE.V replace older files; data beyond N*N elements of
// FILE.A are ignored.
TEST(TsjCli, DiagonalInput) {
  const double d[5] = {1, -5, 2.5, 3, -4};
  QMat a(5, 5);
  for (int i = 0; i < 5; ++i) a(i, i) = d[i];
  QMat id(5, 5);
  for (int i = 0; i < 5; ++i) id(i, i) = 1;
  struct Case {
    const char *args;
    double want[5];
  };
  const Case cases[] = {{"5 2 0 g", {1, -5, 2.5, 3, -4}},
                        {"5 2 4 g", {-5, 1, -4, 3, 2.5}},
                        {"5 -1 0 g", {3, 2.5, 1, -4, -5}},
                        {"5 -6 0 g", {3, 2.5, 1, -4, -5}},
                        {"5 -3 0 g", {1, -5, 3, 2.5, -4}}};
  for (const Prog &p : kProgs)
    for (const Case &c : cases) {
      Scratch s("tsjdiag");
      write_input(s, p, "g", a);
      const std::string in = slurp(s.path(std::string("g") + p.sfx()));
      qt::put(s.path(std::string("g") + p.sfx()), in + std::string(3 * p.bytes, '\x7f'));
      qt::put(s.path("g.L"), std::string(4000, 'x') + "\n");
      qt::put(s.path("g.V"), std::string(10000, 'x'));
      const Report r = report(run(s, p.name, c.args).out);
      EXPECT_EQ(r.info, 1) << p.name << " " << c.args;
      EXPECT_EQ(r.count, 0);
      EXPECT_EQ(std::stod(r.res), 0.0);
      EXPECT_EQ(r.res.find_first_not_of(" 0.E+"), std::string::npos);
      const std::vector<quad> l = read_l(s, "g");
      ASSERT_EQ(l.size(), 5u);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<double>(l[i]), c.want[i]) << p.name << c.args;
      const std::string v = slurp(s.path("g.V"));
      EXPECT_EQ(v.size(), 25u * p.bytes * (p.cplx ? 2 : 1));
      if (std::string(c.args) == "5 2 0 g") {
        write_input(s, p, "i", id);
        EXPECT_EQ(v, slurp(s.path(std::string("i") + p.sfx())));
      }
    }
  for (const Prog &p : kProgs) {
    Scratch s("tsjone");
    QMat one(1, 1);
    one(0, 0) = -0.75;
    write_input(s, p, "h", one);
    const Report r1 = report(run(s, p.name, "1 1 4 h").out);
    EXPECT_EQ(r1.info, 1);
    EXPECT_EQ(static_cast<double>(read_l(s, "h")[0]), -0.75);
    if (p.bytes != 8) continue;
    // The table-driven driver with an empty table: no step (OPTS 8), or one
    // step without a pair (OPTS 10); one sweep and its dump either way.
    for (const char *opts : {"8", "10"}) {
      const Report rt = report(run(s, p.name, std::string("1 0 ") + opts + " h").out);
      EXPECT_EQ(rt.info, 1) << p.name << " " << opts;
      EXPECT_EQ(rt.count, 0);
      EXPECT_EQ(static_cast<double>(read_l(s, "h")[0]), -0.75);
      EXPECT_TRUE(exists(s.path(std::string(1, p.name[0]) + (opts[1] ? "001-01.txt" : "001_01.txt"))));
    }
  }
}

// ------------------------------------------------------------ accuracy

// dtsdrv, ztsdrv (and the single-precision programs, looser) against DSYEV
// and ZHEEV on a well-conditioned random matrix, every driver.
TEST(TsjCli, AgainstLapack) {
  const int n = 24;
  Lcg g(7);
  QMat re = sym(n, g), im(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = j + 1; i < n; ++i) {
      im(i, j) = g.uni();
      im(j, i) = -im(i, j);
    }
  for (int i = 0; i < n; ++i) re(i, i) += 3;  // spread the spectrum
  for (const bool cx : {false, true}) {
    std::vector<double> a = cx ? round_to_cplx<double>(re, im) : round_to<double>(re), w(n);
    const std::int64_t nn = n, lwork = 64 * n;
    std::int64_t info = 0;
    std::vector<double> work(2 * lwork), rwork(3 * n);
    if (cx)
      zheev_("N", "L", &nn, a.data(), &nn, w.data(), work.data(), &lwork, rwork.data(), &info, 1, 1);
    else
      dsyev_("N", "L", &nn, a.data(), &nn, w.data(), work.data(), &lwork, &info, 1, 1);
    ASSERT_EQ(info, 0);
    for (const Prog &p : kProgs) {
      if (p.cplx != cx || p.bytes == 16) continue;
      for (const char *opts : {"0", "3", "4", "7", "9", "10"}) {
        if (p.bytes == 4 && std::stoi(opts) >= 8) continue;
        Scratch s("tsjlap");
        write_input(s, p, "r", re, cx ? &im : nullptr);
        const RunResult r = run(s, p.name, std::to_string(n) + " " + std::to_string(n) + " " + opts + " r");
        std::vector<quad> l = read_l(s, "r");
        ASSERT_EQ(l.size(), static_cast<std::size_t>(n)) << r.err;
        std::sort(l.begin(), l.end());
        const double tol = p.bytes == 4 ? 2e-5 : 1e-13;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(l[i]), w[i], tol * 10) << p.name << " " << opts;
        EXPECT_LT(std::stod(report(r.out).res), p.bytes == 4 ? 1e-5 : 1e-14);
      }
    }
  }
}

// A graded positive definite D H D (D from 1 to 2^-60): dtsdrv agrees with
// xtsdrv on the widened input to about 1e-14 relative in every eigenvalue,
// where DSYEV loses the small ones.
TEST(TsjCli, GradedPositiveDefinite) {
  const int n = 12;
  Lcg g(9);
  QMat h(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) h(i, j) = h(j, i) = (i == j) ? 1 : g.uni() * 0.15Q;
  QMat a(n, n);
  for (int j = 0; j < n; ++j)  // graded in a shuffled order
    for (int i = 0; i < n; ++i) a(i, j) = h(i, j) * powq(2, -5 * ((7 * i) % n)) * powq(2, -5 * ((7 * j) % n));
  Scratch s("tsjgrad");
  const std::vector<double> ad = round_to<double>(a);
  s.write("g.A", ad);
  std::vector<quad> aq(ad.begin(), ad.end());
  s.write("g.AX", aq);
  run(s, "dtsdrv", std::to_string(n) + " " + std::to_string(n) + " 4 g");
  std::vector<quad> ld = read_l(s, "g");
  run(s, "xtsdrv", std::to_string(n) + " " + std::to_string(n) + " 4 g");
  std::vector<quad> lx = read_l(s, "g");
  ASSERT_EQ(ld.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(lx.size(), static_cast<std::size_t>(n));
  std::sort(ld.begin(), ld.end());
  std::sort(lx.begin(), lx.end());
  for (int i = 0; i < n; ++i) EXPECT_LT(fabsq((ld[i] - lx[i]) / lx[i]), 1e-14Q) << i;
  std::vector<double> b = ad, w(n), work(64 * n);
  const std::int64_t nn = n, lwork = 64 * n;
  std::int64_t info = 0;
  dsyev_("N", "L", &nn, b.data(), &nn, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_GT(fabsq((w[0] - lx[0]) / lx[0]), 1e-6Q);  // LAPACK's smallest eigenvalue
}

// A mixed signature on A = L L^T positive definite: J lambda are the
// eigenvalues of L^T J L, and V^T J V = J in binary128.
TEST(TsjCli, MixedSignature) {
  const int n = 10, jpos = 4;
  Lcg g(13);
  const QMat a = spd(n, g);
  for (const char *prog : {"dtsdrv", "xtsdrv"})
    for (const char *opts : {"1", "6", "8"}) {
      if (prog[0] == 'x' && opts[0] == '8') continue;
      Scratch s("tsjmix");
      const Prog &p = prog[0] == 'd' ? kProgs[1] : kProgs[4];
      write_input(s, p, "m", a);
      const RunResult r = run(s, prog, std::to_string(n) + " " + std::to_string(jpos) + " " + opts + " m");
      std::vector<quad> l = read_l(s, "m");
      ASSERT_EQ(l.size(), static_cast<std::size_t>(n)) << r.err;
      // L^T J L by LAPACK from the binary64 input.
      std::vector<double> c = round_to<double>(a), m(n * n, 0.0), w(n), work(64 * n);
      const std::int64_t nn = n, lwork = 64 * n;
      std::int64_t info = 0;
      dpotrf_("L", &nn, c.data(), &nn, &info, 1);
      ASSERT_EQ(info, 0);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          quad t = 0;
          for (int k = std::max(i, j); k < n; ++k) t += static_cast<quad>(c[k + i * n]) * c[k + j * n] * (k < jpos ? 1 : -1);
          m[i + j * n] = static_cast<double>(t);
        }
      dsyev_("N", "L", &nn, m.data(), &nn, w.data(), work.data(), &lwork, &info, 1, 1);
      for (int i = 0; i < n; ++i) l[i] *= (i < jpos ? 1 : -1);
      std::sort(l.begin(), l.end());
      for (int i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(l[i]), w[i], 1e-12 * n) << prog << opts;
      // V^T J V = J
      std::vector<quad> v;
      if (prog[0] == 'd') {
        const auto vd = s.read<double>("m.V");
        v.assign(vd.begin(), vd.end());
      } else {
        v = s.read<quad>("m.V");
      }
      quad err = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          quad t = 0;
          for (int k = 0; k < n; ++k) t += v[k + i * n] * v[k + j * n] * (k < jpos ? 1 : -1);
          err = fmaxq(err, fabsq(t - (i == j ? (i < jpos ? 1 : -1) : 0)));
        }
      EXPECT_LT(err, prog[0] == 'd' ? 1e-13Q : 1e-30Q) << prog << opts;
    }
}

// A mixed signature on an input that is not positive definite: the clamped
// hyperbolic steps grow A without end; the run ends (INFO -4, ?SCALA
// refusing to lower S further) instead of sweeping for ever, and still
// writes FILE.V and FILE.L.
TEST(TsjCli, IndefiniteInputWithMixedSignatureEnds) {
  QMat a(3, 3);
  a(0, 0) = 1;
  a(1, 1) = -2;
  a(2, 2) = 3;
  a(1, 0) = a(0, 1) = 4;
  a(2, 1) = a(1, 2) = 0.5;
  for (const Prog &p : kProgs) {
    Scratch s("tsjindef");
    write_input(s, p, "i", a);
    const RunResult r = run(s, p.name, "3 1 4 i");
    EXPECT_EQ(report(r.out).info, -4) << p.name << r.out;
    // The count field shows what W(1,1) holds after the failure (here an
    // unscaled value that overflows the field).
    EXPECT_TRUE(head_fields(r.out)) << r.out;
    EXPECT_EQ(r.out.substr(0, 3), "-4,");
    EXPECT_EQ(read_l(s, "i").size(), 3u);
  }
}

// A and 2^k A give the same FILE.V and the same residual field (a positive
// definite A: the signature is mixed).
TEST(TsjCli, PowerOfTwoScalingInvariance) {
  const int n = 9;
  Lcg g(21);
  const QMat a = spd(n, g);
  for (const Prog &p : kProgs)
    for (int k : {37, -60}) {
      Scratch s("tsjscal");
      QMat b = a;
      for (auto &x : b.a) x = scalbnq(x, k);
      write_input(s, p, "a", a);
      write_input(s, p, "b", b);
      const Report ra = report(run(s, p.name, "9 3 4 a").out);
      const Report rb = report(run(s, p.name, "9 3 4 b").out);
      EXPECT_EQ(slurp(s.path("a.V")), slurp(s.path("b.V"))) << p.name << k;
      EXPECT_EQ(ra.res, rb.res);
      EXPECT_EQ(ra.s - rb.s, k);
    }
}

// OPTS 4 and 6 with JPOS 0, 1 or N visit the same pairs in the same order:
// the same FILE.V, and dumps that differ only in the separator of their
// names.
TEST(TsjCli, BlockwiseOrderMatchesPlainForDefiniteSignatures) {
  const int n = 7;
  Lcg g(5);
  const QMat a = spd(n, g);
  for (int jpos : {0, 1, n}) {
    Scratch s4("tsjo4"), s6("tsjo6");
    write_input(s4, kProgs[1], "a", a);
    write_input(s6, kProgs[1], "a", a);
    const Report r4 = report(run(s4, "dtsdrv", "7 " + std::to_string(jpos) + " 4 a").out);
    const Report r6 = report(run(s6, "dtsdrv", "7 " + std::to_string(jpos) + " 6 a").out);
    EXPECT_EQ(slurp(s4.path("a.V")), slurp(s6.path("a.V")));
    for (int k = 1; k <= r4.info; ++k) {
      const std::string num = rt::fmt_I(k, 2, 2);
      EXPECT_EQ(slurp(s4.path("d007_" + num + ".txt")), slurp(s6.path("d007-" + num + ".txt")));
      EXPECT_FALSE(exists(s4.path("d007-" + num + ".txt")));
    }
    EXPECT_EQ(r4.info, r6.info);
  }
}

// Dumps and the convergence trace of a run with N = -6: one dump per sweep
// of N lines of 25 + 26 (N - 1) characters (complex: 53 + 54 (N - 1)), and
// the csv file with its header, the opening line, N lines a sweep (N even)
// and the closing line; the column-cyclic driver names both with the
// capital letter.
TEST(TsjCli, DumpAndTraceFiles) {
  const int n = 6;
  Lcg g(8);
  const QMat a = spd(n, g);
  for (const auto &[prog, opts, letter] : {std::tuple{"dtsdrv", "4", 'd'}, std::tuple{"ztsdrv", "2", 'Z'},
                                           std::tuple{"dtsdrv", "9", 'd'}}) {
    Scratch s("tsjdump");
    write_input(s, prog[0] == 'd' ? kProgs[1] : kProgs[3], "a", a);
    const RunResult r = run(s, prog, "-6 2 " + std::string(opts) + " a");
    const Report rep = report(r.out);
    ASSERT_GT(rep.info, 1) << r.err;
    const std::size_t len = prog[0] == 'd' ? 25 + 26 * (n - 1) : 53 + 54 * (n - 1);
    const std::string stem = std::string(1, letter) + "006" + (opts[0] == '2' ? "-" : "_");
    for (int k = 1; k <= rep.info; ++k) {
      const std::string t = slurp(s.path(stem + rt::fmt_I(k, 2, 2) + ".txt"));
      ASSERT_FALSE(t.empty()) << k;
      std::size_t at = 0, lines = 0;
      for (std::size_t e; (e = t.find('\n', at)) != std::string::npos; at = e + 1, ++lines) EXPECT_EQ(e - at, len);
      EXPECT_EQ(lines, static_cast<std::size_t>(n));
    }
    EXPECT_FALSE(exists(s.path(stem + rt::fmt_I(rep.info + 1, 2, 2) + ".txt")));
    const std::string csv = slurp(s.path(std::string(1, letter) + "006.csv"));
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "\"TRANSF\", \"SWEEP\", \"off(A)\"");
    int lines = 0;
    for (char c : csv) lines += c == '\n';
    EXPECT_EQ(lines, 1 + 1 + n * rep.info + 1);
    EXPECT_EQ(r.err.substr(0, 23), "         0, 2147483647,");
  }
}

// A NaN in the lower triangle: INFO -2, and FILE.V and FILE.L are written
// all the same (V as allocated: zero, in every program), the residual NaN.
TEST(TsjCli, NaNInTheLowerTriangle) {
  for (const Prog &p : kProgs) {
    Scratch s("tsjnan");
    QMat a(3, 3);
    a(0, 0) = a(1, 1) = a(2, 2) = 1;
    a(2, 0) = nanq("");
    write_input(s, p, "n", a);
    const RunResult r = run(s, p.name, "3 0 4 n");
    const Report rep = report(r.out);
    EXPECT_EQ(rep.info, -2) << p.name;
    EXPECT_EQ(rep.count, 0);
    EXPECT_EQ(read_l(s, "n").size(), 3u);
    const std::string v = slurp(s.path("n.V"));
    EXPECT_EQ(v, std::string(9u * p.bytes * (p.cplx ? 2 : 1), '\0'));  // V starts zeroed
    EXPECT_NE(rep.res.find("NaN"), std::string::npos);
  }
}

// The residual field against an MPFR evaluation (256 bits) of
// ||A - W L W^T||_F / ||A||_F from FILE.A, FILE.V and FILE.L: within a few
// units of its last printed digit.
TEST(TsjCli, ResidualAgainstMpfr) {
  const int n = 8, jpos = 3;
  Lcg g(17);
  const QMat a = spd(n, g);
  Scratch s("tsjres");
  write_input(s, kProgs[1], "r", a);
  const Report rep = report(run(s, "dtsdrv", "8 3 4 r").out);
  const std::vector<double> ad = s.read<double>("r.A"), vd = s.read<double>("r.V");
  const std::vector<quad> l = read_l(s, "r");
  mpfr_t t, e, r, nrm, x;
  mpfr_inits2(256, t, e, r, nrm, x, (mpfr_ptr)nullptr);
  mpfr_set_zero(r, 1);
  mpfr_set_zero(nrm, 1);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      mpfr_set_d(e, ad[i + j * n], MPFR_RNDN);
      mpfr_sqr(x, e, MPFR_RNDN);
      mpfr_add(nrm, nrm, x, MPFR_RNDN);
      for (int k = 0; k < n; ++k) {  // e -= W(i,k) l_k W(j,k)
        const double wik = ((i < jpos) == (k < jpos) ? 1 : -1) * vd[i + k * n];
        const double wjk = ((j < jpos) == (k < jpos) ? 1 : -1) * vd[j + k * n];
        mpfr_set_d(t, wik, MPFR_RNDN);
        mpfr_mul_d(t, t, wjk, MPFR_RNDN);
        mpfr_mul_d(t, t, static_cast<double>(l[k]), MPFR_RNDN);
        mpfr_sub(e, e, t, MPFR_RNDN);
      }
      mpfr_sqr(x, e, MPFR_RNDN);
      mpfr_add(r, r, x, MPFR_RNDN);
    }
  mpfr_div(r, r, nrm, MPFR_RNDN);
  mpfr_sqrt(r, r, MPFR_RNDN);
  const double want = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(t, e, r, nrm, x, (mpfr_ptr)nullptr);
  const double got = std::stod(rep.res);
  ASSERT_GT(want, 0);
  const double unit = std::pow(10.0, std::floor(std::log10(want)) - 17);
  EXPECT_LT(std::fabs(got - want), 8 * unit) << rep.res << " " << want;
}

}  // namespace
