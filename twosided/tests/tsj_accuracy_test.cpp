// Accuracy of the six two-sided eigensolvers with a mixed signature on
// positive definite matrices from the test-matrix library whose spectrum
// falls geometrically from 1: hyperbolic steps with 2|a21| / (a11 + a22)
// near 1 clamp |tanh| to 0.8, and the results must stay as accurate as
// those of runs without a clamp (residual field, eigenvalues against a
// binary128 reference), with every driver and both rotation forms.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lapack64.h"
#include "qzt/cx.h"
#include "qzt/testing/matrix.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

using namespace qt;

namespace {

// A Hermitian matrix of order n with the eigenvalues 10^(-e k / (n - 1)),
// k = 0..n-1 (mode 0: the list as given), by DLATMS or ZLATMS from the
// generator state iseed, as binary128 parts (im zero for a real matrix).
void latms(int n, bool cx, double e, const std::int64_t (&seed)[4], QMat &re, QMat &im) {
  const std::int64_t nn = n, mode = 0, band = n - 1;
  std::int64_t info = 0, iseed[4] = {seed[0], seed[1], seed[2], seed[3]};
  const double cond = 1, dmax = 1;
  std::vector<double> d(n);
  for (int k = 0; k < n; ++k) d[k] = std::pow(10.0, -e * k / (n - 1));
  if (cx) {
    std::vector<qzt::cx<double>> a(n * n), w(3 * n);
    zlatms_(&nn, &nn, "S", iseed, "H", d.data(), &mode, &cond, &dmax, &band, &band, "N",
            a.data(), &nn, w.data(), &info, 1, 1, 1);
    for (int k = 0; k < n * n; ++k) {
      re.a[k] = a[k].re;
      im.a[k] = a[k].im;
    }
  } else {
    std::vector<double> a(n * n), w(3 * n);
    dlatms_(&nn, &nn, "S", iseed, "S", d.data(), &mode, &cond, &dmax, &band, &band, "N", a.data(),
            &nn, w.data(), &info, 1, 1, 1);
    for (int k = 0; k < n * n; ++k) re.a[k] = a[k];
  }
  ASSERT_EQ(info, 0);
}

// The programs with the spectrum and generator state of their matrices: 12
// decades, or 5 where rounding to binary32 would lose definiteness; states
// under which the old diagonal rule of the clamped step failed in each.
struct Prog {
  const char *name;
  bool cx;
  int bytes;       // of a real part
  int digits;      // precision in bits
  double decades;  // of the spectrum
  std::int64_t seed[4];
};
const Prog kProgs[] = {{"stsdrv", false, 4, 24, 5, {1988, 1989, 1990, 1991}},
                       {"dtsdrv", false, 8, 53, 12, {1988, 1989, 1990, 1991}},
                       {"xtsdrv", false, 16, 113, 12, {1988, 1989, 1990, 1991}},
                       {"ctsdrv", true, 4, 24, 5, {100, 200, 300, 401}},
                       {"ztsdrv", true, 8, 53, 12, {1988, 1989, 1990, 1991}},
                       {"wtsdrv", true, 16, 113, 12, {1988, 1989, 1990, 1991}}};
void PrintTo(const Prog &p, std::ostream *os) { *os << p.name; }

// The input rounded to the program's type and written as FILE.A or FILE.AX;
// the rounded values are left in re and im.
void write_input(const Scratch &s, const Prog &p, const std::string &base, QMat &re, QMat &im) {
  for (auto *m : {&re, &im})
    for (quad &x : m->a) x = p.bytes == 4 ? static_cast<float>(x) : p.bytes == 8 ? static_cast<double>(x) : x;
  const std::string name = base + (p.bytes == 16 ? ".AX" : ".A");
  if (p.bytes == 4) p.cx ? s.write(name, round_to_cplx<float>(re, im)) : s.write(name, round_to<float>(re));
  if (p.bytes == 8) p.cx ? s.write(name, round_to_cplx<double>(re, im)) : s.write(name, round_to<double>(re));
  if (p.bytes == 16) p.cx ? s.write(name, round_to_cplx<quad>(re, im)) : s.write(name, re.a);
}

std::vector<quad> read_l(const Scratch &s, const std::string &base) {
  std::vector<quad> l;
  const std::string t = slurp(s.path(base + ".L"));
  for (std::size_t at = 0, e; at < t.size(); at = e + 1) {
    e = t.find('\n', at);
    l.push_back(strtoflt128(t.substr(at, e - at).c_str(), nullptr));
  }
  return l;
}

// The eigenvalues of the pencil (A, J), J = diag(+1 x jpos, -1 x (n - jpos)),
// ascending: those of L^H J L with A = L L^H, the Cholesky factor and the
// product formed in binary128, and the eigenvalues of that Hermitian matrix
// from the binary128 program with J = I (trigonometric rotations only).
std::vector<quad> reference(const Scratch &s, int n, int jpos, bool cx, const QMat &re, const QMat &im) {
  std::vector<__complex128> l(n * n, 0);
  auto at = [n](int i, int j) { return static_cast<std::size_t>(j) * n + i; };
  for (int j = 0; j < n; ++j) {
    quad d = re(j, j);
    for (int k = 0; k < j; ++k) d -= crealq(l[at(j, k)] * conjq(l[at(j, k)]));
    EXPECT_GT(d, 0) << "not positive definite";
    l[at(j, j)] = sqrtq(d);
    for (int i = j + 1; i < n; ++i) {
      __complex128 t = re(i, j) + im(i, j) * 1.0Qi;
      for (int k = 0; k < j; ++k) t -= l[at(i, k)] * conjq(l[at(j, k)]);
      l[at(i, j)] = t / crealq(l[at(j, j)]);
    }
  }
  QMat mr(n, n), mi(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      __complex128 t = 0;
      for (int k = std::max(i, j); k < n; ++k) t += conjq(l[at(k, i)]) * l[at(k, j)] * (k < jpos ? 1 : -1);
      mr(i, j) = crealq(t);
      mi(i, j) = cimagq(t);
    }
  const Prog &q = cx ? kProgs[5] : kProgs[2];
  write_input(s, q, "ref", mr, mi);
  const std::string nt = std::to_string(n);
  s.run(q.name, {nt, nt, "0", "ref"});
  std::vector<quad> w = read_l(s, "ref");
  EXPECT_EQ(w.size(), static_cast<std::size_t>(n));
  std::sort(w.begin(), w.end());
  return w;
}

class TsjAccuracy : public ::testing::TestWithParam<Prog> {};

// Orders 8 and 40, JPOS 1 and N/2, OPTS 0 to 7 (and 8 to 11 in dtsdrv and
// ztsdrv): the run converges, its residual field is at most 4 N u and every
// J-signed eigenvalue is within 4 N u of the reference (relative to the
// largest), u the unit roundoff of the program's type.
TEST_P(TsjAccuracy, MixedSignatureOnPositiveDefiniteInput) {
  const Prog &p = GetParam();
  const quad u = ldexpq(1, -p.digits);
  for (int n : {8, 40}) {
    QMat re(n, n), im(n, n);
    latms(n, p.cx, p.decades, p.seed, re, im);
    Scratch s("tsjacc");
    write_input(s, p, "a", re, im);
    for (int jpos : {1, n / 2}) {
      const std::vector<quad> ref = reference(s, n, jpos, p.cx, re, im);
      const quad scale = std::max(fabsq(ref.front()), fabsq(ref.back()));
      const bool table = p.bytes == 8;
      for (int opts = 0; opts < (table ? 12 : 8); ++opts) {
        SCOPED_TRACE(std::string(p.name) + " " + std::to_string(n) + " " + std::to_string(jpos) + " " +
                     std::to_string(opts));
        const RunResult r = s.run(p.name, {std::to_string(n), std::to_string(jpos), std::to_string(opts), "a"});
        ASSERT_GT(std::atoi(r.out.c_str()), 0) << r.out;
        const quad res = strtoflt128(r.out.substr(r.out.rfind(',') + 1).c_str(), nullptr);
        EXPECT_LE(res, 4 * n * u) << r.out;
        std::vector<quad> l = read_l(s, "a");
        ASSERT_EQ(l.size(), static_cast<std::size_t>(n));
        for (int i = jpos; i < n; ++i) l[i] = -l[i];
        std::sort(l.begin(), l.end());
        quad err = 0;
        for (int i = 0; i < n; ++i) err = fmaxq(err, fabsq(l[i] - ref[i]));
        EXPECT_LE(err, 4 * n * u * scale) << qstr(err / scale);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, TsjAccuracy, ::testing::ValuesIn(kProgs),
                         [](const ::testing::TestParamInfo<Prog> &i) { return std::string(i.param.name); });

}  // namespace
