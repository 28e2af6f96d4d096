// Nearly rank-deficient matrices through every OPTS of the one-sided solver
// programs: the Pascal matrix and mode-1 matrices of LAPACK's test-matrix
// library (one singular value 1, the others 1/COND), whose nearly parallel
// columns make the fast modes' norm updates cancel.  Every run ends as the
// accurate mode (OPTS 1) ends, its singular values within a small multiple
// of that mode's error against the binary128 program on the same input.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <cstdlib>

#include "lapack64.h"
#include "osj_util.h"

using namespace osjt;

namespace {

// An n x n matrix as binary64 parts, interleaved for complex data.
std::vector<double> pascal(int n, bool cplx) {
  std::vector<double> a(static_cast<std::size_t>(n) * n * (cplx ? 2 : 1), 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      double b = 1;  // binomial(i + j, i), exact in binary64 for n <= 16
      for (int k = 1; k <= i; ++k) b = b * (i + j - k + 1) / k;
      a[(static_cast<std::size_t>(j) * n + i) * (cplx ? 2 : 1)] = b;
    }
  return a;
}

// DIST 'S', SYM 'N', mode 1 with COND 1e14, DMAX 1, full bandwidth.
std::vector<double> mode1(int n, bool cplx) {
  const std::int64_t nn = n, mode = 1, band = n - 1;
  std::int64_t iseed[4] = {1, 2, 3, 5}, info = 0;
  const double cond = 1e14, dmax = 1;
  std::vector<double> d(n), a(static_cast<std::size_t>(n) * n * (cplx ? 2 : 1));
  if (cplx) {
    std::vector<std::complex<double>> z(static_cast<std::size_t>(n) * n), w(3 * n);
    zlatms_(&nn, &nn, "S", iseed, "N", d.data(), &mode, &cond, &dmax, &band, &band, "N",
            reinterpret_cast<qzt::cx<double> *>(z.data()), &nn,
            reinterpret_cast<qzt::cx<double> *>(w.data()), &info, 1, 1, 1);
    for (std::size_t k = 0; k < z.size(); ++k) {
      a[2 * k] = z[k].real();
      a[2 * k + 1] = z[k].imag();
    }
  } else {
    std::vector<double> w(3 * n);
    dlatms_(&nn, &nn, "S", iseed, "N", d.data(), &mode, &cond, &dmax, &band, &band, "N", a.data(),
            &nn, w.data(), &info, 1, 1, 1);
  }
  EXPECT_EQ(info, 0);
  return a;
}

// The report's first field: the sweep count, or the failing status.
int sweeps(const RunResult &r) {
  const std::vector<std::string> w = words(r.out);
  return w.empty() ? 0 : std::atoi(w[0].c_str());
}

std::vector<quad> sorted_values(const Scratch &sc, bool single) {
  std::vector<quad> v;
  if (single) {
    for (float x : sc.read<float>("a.SY")) v.push_back(x);
  } else {
    for (double x : sc.read<double>("a.SY")) v.push_back(x);
  }
  std::sort(v.begin(), v.end());
  return v;
}

double max_rel(const std::vector<quad> &a, const std::vector<quad> &ref) {
  EXPECT_EQ(a.size(), ref.size());
  quad e = 0;
  for (std::size_t i = 0; i < a.size() && i < ref.size(); ++i) {
    const quad r = fabsq(a[i] - ref[i]) / ref[i];
    if (!(r <= e)) e = r;
  }
  return static_cast<double>(e);
}

struct Case {
  const char *prog, *ref;  // the program and its binary128 counterpart
  bool cplx, single;
  bool pascal;             // else the mode-1 matrix
  int n;
};

// The binary32 copies take only the mode-1 matrices: the Pascal matrix of
// order 16 (condition 4e16) is singular to binary32 working accuracy.
const Case kCases[] = {
    {"dosdrv", "xosdrv", false, false, true, 16},  {"zosdrv", "wosdrv", true, false, true, 16},
    {"dosdrv", "xosdrv", false, false, false, 10}, {"dosdrv", "xosdrv", false, false, false, 60},
    {"zosdrv", "wosdrv", true, false, false, 10},  {"zosdrv", "wosdrv", true, false, false, 60},
    {"sosdrv", "xosdrv", false, true, false, 10},  {"sosdrv", "xosdrv", false, true, false, 60},
    {"cosdrv", "wosdrv", true, true, false, 10},   {"cosdrv", "wosdrv", true, true, false, 60},
};

TEST(OsdrvRankDeficient, EveryOptsEndsAsTheAccurateMode) {
  for (const Case &c : kCases) {
    const std::string n = std::to_string(c.n);
    SCOPED_TRACE(std::string(c.prog) + (c.pascal ? " Pascal " : " mode 1 ") + n);
    Scratch sc("rankdef");
    const std::vector<double> a = c.pascal ? pascal(c.n, c.cplx) : mode1(c.n, c.cplx);
    std::vector<quad> wide;
    if (c.single) {
      const std::vector<float> f(a.begin(), a.end());
      sc.write("a.Y", f);
      wide.assign(f.begin(), f.end());
    } else {
      sc.write("a.Y", a);
      wide.assign(a.begin(), a.end());
    }
    sc.write("a.YX", wide);
    auto run = [&](const char *prog, int opts) {
      return sc.run(prog, {n, n, n, std::to_string(opts), "a"});
    };
    const RunResult rr = run(c.ref, 1);
    ASSERT_GT(sweeps(rr), 0) << rr.out << rr.err;
    std::vector<quad> ref = sc.read<quad>("a.SY");
    std::sort(ref.begin(), ref.end());

    const RunResult r1 = run(c.prog, 1);
    ASSERT_GT(sweeps(r1), 0) << r1.out << r1.err;
    const double e1 = max_rel(sorted_values(sc, c.single), ref);
    for (int opts : {0, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4}) {
      SCOPED_TRACE("OPTS " + std::to_string(opts));
      const RunResult r = run(c.prog, opts);
      ASSERT_GT(sweeps(r), 0) << r.out << r.err;
      EXPECT_LE(max_rel(sorted_values(sc, c.single), ref), 10 * e1);
    }
  }
}

// A matrix with an exactly zero column is not of full column rank: every
// OPTS stops with the driver's label.
TEST(OsdrvRankDeficient, ZeroColumnStopsEveryOpts) {
  const int m = 48, n = 32;
  Scratch sc("zerocol");
  Lcg g(5);
  std::vector<double> a(static_cast<std::size_t>(m) * n);
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<double>(g.uni());
  for (int i = 0; i < m; ++i) a[5 * static_cast<std::size_t>(m) + i] = 0;
  sc.write("a.Y", a);
  for (int opts : {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4}) {
    SCOPED_TRACE("OPTS " + std::to_string(opts));
    const RunResult r = sc.run("dosdrv", {"48", "32", "32", std::to_string(opts), "a"});
    EXPECT_EQ(sweeps(r), -5) << r.out;
    EXPECT_EQ(r.last_err(), "DJSVDF");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace
