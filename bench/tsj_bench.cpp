// tsj_bench: times the two-sided Jacobi eigensolver of dtsdrv, its row-cyclic
// (OPTS 4) and cyclic (OPTS 0) drivers and its residual phase apart, against
// LAPACK's DSYEV with vectors on the same matrices (a random symmetric one
// and a graded positive definite one), and prints the times, their ratios
// and the largest relative difference of the eigenvalues; then the residual
// phase against as many binary128 fused multiply-adds (cr_fmaq calls in a
// plain loop, on the multiply's own operands and on random ones: the cost
// of cr_fmaq depends on its operands), and the binary128 driver of xtsdrv.
// Usage: tsj_bench [N [NX]] (defaults 1000 and 200).  The sweep trace goes
// to standard error; the sweep dumps of orders below 1000 (part of the
// driver's work) go to a scratch folder under TMPDIR, removed at the end.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "crmath.h"
#include "drv.h"
#include "resid.h"
#include "rt.h"

extern "C" void dsyev_(const char *jobz, const char *uplo, const std::int64_t *n, double *a,
                       const std::int64_t *lda, double *w, double *work, const std::int64_t *lwork,
                       std::int64_t *info, std::size_t, std::size_t);

namespace {

using quad = __float128;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::uint64_t lcg = 20261218;
double uni() {  // uniform on [-1, 1)
  lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<double>(lcg >> 11) * 0x1p-52 - 1;
}

// A symmetric matrix, uniform entries; graded: D (H + n I) D with D from 1
// to 10^-6 along the diagonal (condition about 10^12).
std::vector<double> matrix(int n, bool graded) {
  std::vector<double> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) {
      double x = uni();
      if (graded) {
        if (i == j) x = n + std::fabs(x) * n;
        x *= std::pow(10.0, -6.0 * i / (n - 1)) * std::pow(10.0, -6.0 * j / (n - 1));
      }
      a[i + static_cast<std::size_t>(j) * n] = a[j + static_cast<std::size_t>(i) * n] = x;
    }
  return a;
}

double max_rel(std::vector<double> a, std::vector<double> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  double e = 0;
  for (std::size_t i = 0; i < a.size(); ++i) e = std::max(e, std::fabs(a[i] - b[i]) / std::fabs(b[i]));
  return e;
}

struct Eig {
  double secs = 0, resid_secs = 0, res = 0, fma_secs = 0;
  int info = 0;
  std::vector<double> l;
};

// The driver as dtsdrv calls it (NSWEEP = 2147483647, W(1,1) = 0), then the
// residual phase as the program forms it (without its file transfers).
Eig run_tsj(const std::vector<double> &a0, int n, int opts) {
  std::vector<double> a = a0, v(a.size()), w(a.size());
  int nsweep = 2147483647, info = opts & 3;
  Eig e;
  const double t0 = now();
  if (opts >= 4)
    tsj::jevdr<double>(n, a.data(), n, v.data(), n, n, w.data(), nsweep, info);
  else
    tsj::jevdc<double>(n, a.data(), n, v.data(), n, n, w.data(), nsweep, info);
  e.secs = now() - t0;
  e.info = info;
  std::vector<quad> d(a.size()), f(a.size()), g(a.size());
  for (int i = 0; i < n; ++i) {
    const double aii = a[i + static_cast<std::size_t>(i) * n];
    e.l.push_back(std::ldexp(aii, -nsweep));
    d[i + static_cast<std::size_t>(i) * n] = scalbnq(aii, -nsweep);
  }
  const double t1 = now();
  tsj::rebuild<double>(n, n, v.data(), w.data(), d.data(), f.data(), g.data());
  e.res = static_cast<double>(tsj::relres<double>(n, a0.data(), g.data()));
  e.resid_secs = now() - t1;
  // The reference: plain cr_fmaq calls on the multiply's own operands (F and
  // D as the phase left them), for the first tenth of the columns, scaled.
  const int cols = std::max(1, n / 10);
  std::vector<quad> c(static_cast<std::size_t>(n) * cols);
  const double t2 = now();
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < n; ++j) {
      const quad b = d[j + static_cast<std::size_t>(i) * n];
      const quad *fj = f.data() + static_cast<std::size_t>(j) * n;
      quad *ci = c.data() + static_cast<std::size_t>(i) * n;
      for (int k = 0; k < n; ++k) ci[k] = cr_fmaq(fj[k], b, ci[k]);
    }
  e.fma_secs = (now() - t2) * n / cols;
  volatile double sink = static_cast<double>(c[n / 2]);
  (void)sink;
  return e;
}

Eig run_dsyev(const std::vector<double> &a0, int n) {
  std::vector<double> a = a0, w(n);
  const std::int64_t nn = n;
  std::int64_t lwork = -1, info = 0;
  double q = 0;
  dsyev_("V", "L", &nn, a.data(), &nn, w.data(), &q, &lwork, &info, 1, 1);
  lwork = static_cast<std::int64_t>(q);
  std::vector<double> work(lwork);
  Eig e;
  const double t0 = now();
  dsyev_("V", "L", &nn, a.data(), &nn, w.data(), work.data(), &lwork, &info, 1, 1);
  e.secs = now() - t0;
  e.info = static_cast<int>(info);
  e.l = w;
  return e;
}

// Seconds for `count` cr_fmaq calls in the pattern of the residual multiply:
// a column of 1000 accumulators, each updated once per pass with its own
// random factor and the pass's random multiplier; the best of three runs of
// 10^7 calls, scaled.
double fmaq_secs(double count) {
  const int len = 1000;
  const long passes = 10000;
  std::vector<quad> c(len), a(len), b(passes);
  for (int k = 0; k < len; ++k) a[k] = uni();
  for (long p = 0; p < passes; ++p) b[p] = uni();
  double best = 1e300;
  for (int rep = 0; rep < 3; ++rep) {
    std::fill(c.begin(), c.end(), quad(0));
    const double t0 = now();
    for (long p = 0; p < passes; ++p)
      for (int k = 0; k < len; ++k) c[k] = cr_fmaq(a[k], b[p], c[k]);
    best = std::min(best, now() - t0);
  }
  volatile double sink = static_cast<double>(c[len / 2]);
  (void)sink;
  return best / (static_cast<double>(passes) * len) * count;
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const char *tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/tsj_bench_XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) {
    std::perror("tsj_bench: scratch folder");
    return 1;
  }
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int nx = argc > 2 ? std::atoi(argv[2]) : 200;
  std::printf("dtsdrv drivers and residual phase at N = %d against DSYEV (JOBZ = V)\n", n);
  std::printf("%-10s %-5s %9s %6s %9s %9s %10s %12s\n", "matrix", "OPTS", "driver s", "sweeps",
              "DSYEV s", "ratio", "residual s", "max rel diff");
  double resid_secs = 0, own_fma_secs = 0;
  for (const bool graded : {false, true}) {
    const std::vector<double> a = matrix(n, graded);
    const Eig ref = run_dsyev(a, n);
    for (int opts : {4, 0}) {
      const Eig e = run_tsj(a, n, opts);
      if (e.resid_secs > resid_secs) {
        resid_secs = e.resid_secs;
        own_fma_secs = e.fma_secs;
      }
      std::printf("%-10s %-5d %9.2f %6d %9.2f %9.2f %10.2f %12.3e\n", graded ? "graded PD" : "random", opts,
                  e.secs, e.info, ref.secs, e.secs / ref.secs, e.resid_secs, max_rel(e.l, ref.l));
    }
  }
  const double fm = fmaq_secs(static_cast<double>(n) * n * n);
  std::printf("slowest residual phase %.2f s; %.0f cr_fmaq calls on its own operands %.2f s "
              "(ratio %.2f), on random operands %.2f s (ratio %.2f)\n",
              resid_secs, static_cast<double>(n) * n * n, own_fma_secs, resid_secs / own_fma_secs,
              fm, resid_secs / fm);

  std::vector<quad> aq(static_cast<std::size_t>(nx) * nx), v(aq.size()), w(aq.size());
  for (int j = 0; j < nx; ++j)
    for (int i = j; i < nx; ++i) aq[i + static_cast<std::size_t>(j) * nx] = aq[j + static_cast<std::size_t>(i) * nx] = uni();
  int nsweep = 2147483647, info = 0;
  const double t0 = now();
  tsj::jevdr<quad>(nx, aq.data(), nx, v.data(), nx, nx, w.data(), nsweep, info);
  std::printf("xtsdrv driver (OPTS 4) at N = %d: %.2f s, %d sweeps\n", nx, now() - t0, info);
  std::filesystem::remove_all(dir);
  return 0;
}
