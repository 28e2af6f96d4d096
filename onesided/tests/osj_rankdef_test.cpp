// Nearly and numerically rank-deficient matrices through every OPTS of the
// one-sided solver programs: the Pascal matrix and mode-1 matrices of
// LAPACK's test-matrix library (one singular value 1, the others 1/COND),
// whose nearly parallel columns make the fast modes' norm updates cancel,
// and products B*C of rank R < N (singular values R large, the others
// rounding noise), over which the norms carried by formula drift far from
// the columns'.  Every run ends, its singular values those of the accurate
// mode (OPTS 1), which agrees with the binary128 program on the same input.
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

// a.Y in the working precision (A rounded to binary32 when SINGLE) and a.YX,
// the same values in binary128, for the program and its binary128
// counterpart.
void write_input(const Scratch &sc, const std::vector<double> &a, bool single) {
  std::vector<quad> wide;
  if (single) {
    const std::vector<float> f(a.begin(), a.end());
    sc.write("a.Y", f);
    wide.assign(f.begin(), f.end());
  } else {
    sc.write("a.Y", a);
    wide.assign(a.begin(), a.end());
  }
  sc.write("a.YX", wide);
}

// Runs PROG M N N OPTS a: its values sorted, read in the program's real
// type (binary128 for xosdrv and wosdrv); none, and a failure, when the run
// did not end.
std::vector<quad> run_values(const Scratch &sc, const char *prog, int m, int n, int opts,
                             bool single) {
  const std::string ns = std::to_string(n);
  const RunResult r = sc.run(prog, {std::to_string(m), ns, ns, std::to_string(opts), "a"});
  std::vector<quad> v;
  if (sweeps(r) <= 0) {
    ADD_FAILURE() << prog << " OPTS " << opts << " did not end: " << r.out << r.err;
    return v;
  }
  if (prog[0] == 'x' || prog[0] == 'w') {
    v = sc.read<quad>("a.SY");
  } else if (single) {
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
    write_input(sc, c.pascal ? pascal(c.n, c.cplx) : mode1(c.n, c.cplx), c.single);
    const std::vector<quad> ref = run_values(sc, c.ref, c.n, c.n, 1, false);
    const std::vector<quad> acc = run_values(sc, c.prog, c.n, c.n, 1, c.single);
    ASSERT_FALSE(ref.empty() || acc.empty());
    const double e1 = max_rel(acc, ref);
    for (int opts : {0, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4}) {
      SCOPED_TRACE("OPTS " + std::to_string(opts));
      const std::vector<quad> v = run_values(sc, c.prog, c.n, c.n, opts, c.single);
      ASSERT_FALSE(v.empty());
      EXPECT_LE(max_rel(v, ref), 10 * e1);
    }
  }
}

// The product G = B*C of R columns and rows, B M x R and C R x N with entries
// uniform on [-1, 1) of a 64-bit linear congruential generator (B row by
// row, then C row by row; a complex entry takes its real part first), each
// entry of G summed in binary64 over k in order (complex products as
// (ac - bd) + (ad + bc)i); interleaved parts for complex data.  G has
// numerical rank R: its other N - R singular values are rounding noise.
std::vector<double> product(int m, int n, int r, std::uint64_t seed, bool cplx) {
  std::uint64_t st = seed;
  auto rnd = [&]() {
    st = st * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(st >> 11) * 0x1p-53 * 2 - 1;
  };
  const int c = cplx ? 2 : 1;
  std::vector<double> b(static_cast<std::size_t>(m) * r * c), cc(static_cast<std::size_t>(r) * n * c);
  for (double &x : b) x = rnd();  // B(i,k) at (i*R + k)*c
  for (double &x : cc) x = rnd();  // C(k,j) at (k*N + j)*c
  std::vector<double> g(static_cast<std::size_t>(m) * n * c);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) {
      double re = 0, im = 0;
      for (int k = 0; k < r; ++k) {
        const double *x = &b[(static_cast<std::size_t>(i) * r + k) * c];
        const double *y = &cc[(static_cast<std::size_t>(k) * n + j) * c];
        if (cplx) {
          re += x[0] * y[0] - x[1] * y[1];
          im += x[0] * y[1] + x[1] * y[0];
        } else {
          re += x[0] * y[0];
        }
      }
      g[(static_cast<std::size_t>(j) * m + i) * c] = re;
      if (cplx) g[(static_cast<std::size_t>(j) * m + i) * c + 1] = im;
    }
  return g;
}

struct Product {
  const char *prog, *ref;
  bool cplx, single;
  int m, n, r;
  std::uint64_t seed;
};

// Products that stopped a fast or fused mode with the driver's label when
// the pairs kept the norms they were given: |S| > 1, the Gram entry
// overflowed and the 2x2 kernel refused it.  Together they stopped OPTS 0,
// 2, 4 to 7, -1 and -3.
const Product kProducts[] = {
    {"sosdrv", "xosdrv", false, true, 16, 16, 4, 4},   {"sosdrv", "xosdrv", false, true, 36, 36, 9, 2},
    {"sosdrv", "xosdrv", false, true, 20, 20, 6, 3},   {"sosdrv", "xosdrv", false, true, 40, 40, 8, 2},
    {"dosdrv", "xosdrv", false, false, 20, 20, 5, 3},  {"dosdrv", "xosdrv", false, false, 20, 20, 6, 3},
    {"dosdrv", "xosdrv", false, false, 28, 28, 5, 3},  {"dosdrv", "xosdrv", false, false, 60, 40, 8, 4},
    {"dosdrv", "xosdrv", false, false, 48, 32, 16, 4}, {"cosdrv", "wosdrv", true, true, 24, 24, 6, 2},
    {"cosdrv", "wosdrv", true, true, 40, 40, 8, 2},    {"cosdrv", "wosdrv", true, true, 20, 20, 6, 2},
    {"cosdrv", "wosdrv", true, true, 28, 28, 7, 1},    {"zosdrv", "wosdrv", true, false, 16, 16, 4, 4},
    {"zosdrv", "wosdrv", true, false, 24, 24, 6, 1},   {"zosdrv", "wosdrv", true, false, 20, 20, 5, 3},
    {"zosdrv", "wosdrv", true, false, 16, 16, 3, 3},   {"zosdrv", "wosdrv", true, false, 42, 28, 5, 4},
};

// The largest |a(i) - b(i)| over b's largest value (both sorted).
double max_abs_over_first(const std::vector<quad> &a, const std::vector<quad> &b) {
  EXPECT_EQ(a.size(), b.size());
  if (a.size() != b.size() || b.empty()) return 1;
  quad e = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const quad d = fabsq(a[i] - b[i]);
    if (!(d <= e)) e = d;
  }
  return static_cast<double>(e / b.back());
}

TEST(OsdrvRankDeficient, ProductsEndInEveryOpts) {
  for (const Product &c : kProducts) {
    SCOPED_TRACE(::testing::Message() << c.prog << " " << c.m << " x " << c.n << " rank " << c.r
                                      << " seed " << c.seed);
    Scratch sc("product");
    write_input(sc, product(c.m, c.n, c.r, c.seed, c.cplx), c.single);
    // Within 32 eps sigma_1 (eps = 2^-23 or 2^-52) of the accurate mode,
    // which is that close to the binary128 program.
    const double tol = 32 * (c.single ? 0x1p-23 : 0x1p-52);
    const std::vector<quad> ref = run_values(sc, c.ref, c.m, c.n, 1, false);
    const std::vector<quad> acc = run_values(sc, c.prog, c.m, c.n, 1, c.single);
    ASSERT_FALSE(ref.empty() || acc.empty());
    EXPECT_LE(max_abs_over_first(acc, ref), tol);
    for (int opts : {0, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4}) {
      SCOPED_TRACE("OPTS " + std::to_string(opts));
      const std::vector<quad> v = run_values(sc, c.prog, c.m, c.n, opts, c.single);
      ASSERT_FALSE(v.empty());
      EXPECT_LE(max_abs_over_first(v, acc), tol);
    }
  }
}

// A matrix with an exactly zero column is not of full column rank: every
// OPTS stops with the driver's label.  So does a real matrix of two columns,
// one a copy of the other or of its negative: the rotation of the pair
// (tangent 1) leaves one column exactly zero.
TEST(OsdrvRankDeficient, ZeroColumnStopsEveryOpts) {
  const int m = 48, n = 32;
  Scratch sc("zerocol");
  Lcg g(5);
  std::vector<double> a(static_cast<std::size_t>(m) * n);
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<double>(g.uni());
  for (int i = 0; i < m; ++i) a[5 * static_cast<std::size_t>(m) + i] = 0;
  sc.write("a.Y", a);
  std::vector<double> twin(2 * static_cast<std::size_t>(m)), anti = twin;
  for (int i = 0; i < m; ++i) {
    twin[i] = twin[m + i] = a[i];
    anti[i] = a[i];
    anti[m + i] = -a[i];
  }
  sc.write("t.Y", twin);
  sc.write("u.Y", anti);
  for (int opts : {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4}) {
    SCOPED_TRACE("OPTS " + std::to_string(opts));
    for (const char *f : {"a", "t", "u"}) {
      const std::string cols = f[0] == 'a' ? "32" : "2";
      const RunResult r = sc.run("dosdrv", {"48", cols, cols, std::to_string(opts), f});
      EXPECT_EQ(sweeps(r), -5) << f << r.out;
      EXPECT_EQ(r.last_err(), "DJSVDF") << f;
      EXPECT_EQ(r.status, 0);
    }
  }
}

}  // namespace
