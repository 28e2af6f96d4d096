// osj_bench: times the one-sided Jacobi drivers of dosdrv (the sequential
// OPTS 0 and 4, the step-parallel OPTS -1 and -3) against LAPACK's DGESVJ
// on the same 1000 x 1000 matrix with columns graded over 12 decades, prints
// the times, their ratios and the largest relative difference of the
// singular values; then the binary128 driver of xosdrv on 200 x 200.
// Usage: osj_bench [N [NX [R]]] (defaults 1000, 200 and 2); every time is the
// best of R runs, since other work on the machine only ever adds to it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "jsvdf.h"
#include "jsvdp.h"
#include "jsweep.h"
#include "rt.h"

extern "C" void dgesvj_(const char *joba, const char *jobu, const char *jobv, const std::int64_t *m,
                        const std::int64_t *n, double *a, const std::int64_t *lda, double *sva,
                        const std::int64_t *mv, double *v, const std::int64_t *ldv, double *work,
                        const std::int64_t *lwork, std::int64_t *info, std::size_t, std::size_t,
                        std::size_t);

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// B * diag(10^(-12 j/(n-1))), B uniform on [-1, 1) from a fixed 64-bit LCG.
std::vector<double> graded(int n) {
  std::vector<double> g(static_cast<std::size_t>(n) * n);
  std::uint64_t x = 20261217;
  for (int j = 0; j < n; ++j) {
    const double d = std::pow(10.0, -12.0 * j / (n - 1));
    for (int i = 0; i < n; ++i) {
      x = x * 6364136223846793005ULL + 1442695040888963407ULL;
      const double u = static_cast<double>(x >> 11) * 0x1p-52 - 1;
      g[static_cast<std::size_t>(j) * n + i] = u * d;
    }
  }
  return g;
}

double max_rel(std::vector<double> a, std::vector<double> b) {
  std::sort(a.begin(), a.end(), std::greater<>());
  std::sort(b.begin(), b.end(), std::greater<>());
  double e = 0;
  for (std::size_t i = 0; i < a.size(); ++i) e = std::max(e, std::fabs(a[i] - b[i]) / b[i]);
  return e;
}

struct Result {
  double secs;
  int info;
  std::int64_t rot;
  std::vector<double> sv;
};

// The driver as dosdrv calls it; OPTS < 0 builds the pivot table first (not timed).
Result run_osj(const std::vector<double> &g0, int n, int opts) {
  std::vector<double> g = g0, v(static_cast<std::size_t>(n) * n), work(g.size()), sv(n), w2(n);
  std::vector<int> ix(n, 0), table, pairs;
  int nsweep = 2147483647, info = opts >= 0 ? opts : -opts - 1;
  if (opts < 0) {
    const int code = opts >= -2 ? 2 : 4, nsteps = code == 2 ? n - 1 : n, npairs = n / 2;
    table.resize(2 * static_cast<std::size_t>(npairs) * nsteps);
    pairs = {nsteps, npairs};
    pairs.resize(2 * npairs);
    int ns = 0, np = 0, st = 0;
    JSWEEP(&code, &n, &ns, &np, table.data(), &st);
    if (st != 0) {
      std::fprintf(stderr, "JSWEEP failed: %d\n", st);
      std::exit(1);
    }
  }
  ix[0] = 5;  // no trace
  const double t0 = now();
  if (opts >= 0)
    osj::jsvdf<double>(n, n, g.data(), n, v.data(), n, n, sv.data(), nsweep, ix.data(), work.data(),
                       w2.data(), info);
  else
    osj::jsvdp<double>(n, n, g.data(), n, v.data(), n, n, sv.data(), nsweep, ix.data(),
                       work.data(), w2.data(), table.data(), pairs.data(), info);
  const double t1 = now();
  for (double &s : sv) s = std::scalbn(s, -nsweep);
  return {t1 - t0, info, static_cast<std::int64_t>(w2[n - 1]), sv};
}

// DGESVJ (U and V computed, as the driver does) and the drivers of dosdrv
// with the given options on one n x n graded matrix.
void compare(int n, std::initializer_list<int> opts, int reps) {
  const std::vector<double> g0 = graded(n);
  std::vector<double> a, sva(n), v(static_cast<std::size_t>(n) * n);
  const std::int64_t m64 = n, n64 = n, mv = 0, lwork = std::max<std::int64_t>(6, 2 * n);
  std::vector<double> work(lwork);
  std::int64_t info = 0;
  double tl = 1e300;
  for (int r = 0; r < reps; ++r) {
    a = g0;
    const double t0 = now();
    dgesvj_("G", "U", "V", &m64, &n64, a.data(), &m64, sva.data(), &mv, v.data(), &n64,
            work.data(), &lwork, &info, 1, 1, 1);
    tl = std::min(tl, now() - t0);
  }
  for (double &s : sva) s *= work[0];  // SCALE
  std::printf("%d x %d, columns graded over 12 decades\n", n, n);
  std::printf("  DGESVJ          %9.3f s  info %lld, sweeps %.0f\n", tl,
              static_cast<long long>(info), work[3]);
  for (int o : opts) {
    Result r = run_osj(g0, n, o);
    for (int k = 1; k < reps; ++k) r.secs = std::min(r.secs, run_osj(g0, n, o).secs);
    std::printf("  dosdrv OPTS %2d  %9.3f s  info %d, rotations %lld; dosdrv/DGESVJ %.3f; "
                "largest relative difference %.3e\n",
                o, r.secs, r.info, static_cast<long long>(r.rot), r.secs / tl,
                max_rel(r.sv, sva));
  }
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int nx = argc > 2 ? std::atoi(argv[2]) : 200;
  const int reps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  std::printf("osj_bench (best of %d runs)\n", reps);
  compare(n, {0, 4, -3}, reps);
  // The tabulated orderings (OPTS -1, -2) need N = m * 2^k with m in
  // {2, 6, ..., 42}; 1000 is not of that form, so they run on 2^k >= n.
  int n2 = 2;
  while (n2 < n) n2 *= 2;
  compare(n2, {0, -1}, reps);

  // xosdrv's driver on nx x nx, same kind of matrix.
  const std::vector<double> gx0 = graded(nx);
  std::vector<__float128> gx(gx0.begin(), gx0.end()), vx(gx.size()), wx(gx.size()), svx(nx),
      w2x(nx);
  std::vector<int> ix(nx, 0);
  ix[0] = 5;
  int nsweep = 2147483647, xinfo = 0;
  const double t1 = now();
  osj::jsvdf<__float128>(nx, nx, gx.data(), nx, vx.data(), nx, nx, svx.data(), nsweep, ix.data(),
                         wx.data(), w2x.data(), xinfo);
  const double tx = now() - t1;
  std::printf("xosdrv driver, %d x %d: %.3f s  info %d, rotations %.0f\n", nx, nx, tx, xinfo,
              static_cast<double>(w2x[nx - 1]));
  return 0;
}
