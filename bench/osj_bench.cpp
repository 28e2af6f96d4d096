// osj_bench: times the one-sided Jacobi drivers of sosdrv, dosdrv, cosdrv
// and zosdrv against their LAPACK twins SGESVJ, DGESVJ, CGESVJ and ZGESVJ
// (OpenBLAS, serial, 64-bit indices) on square matrices with graded columns,
// B * diag(10^(-D j/(n-1))), B uniform on [-1, 1) in every part: n = 500
// over 6 decades and n = 1000 over 12 decades, and for dosdrv also n = 1024
// (a power-of-two column stride).  Every OPTS the programs accept on that n
// runs (the tabulated orderings OPTS -1, -2 need n = m 2^k, m in {2, 6, ...,
// 42}); each line gives the time, its ratio to the LAPACK twin of the same
// run, the time per rotation and the largest relative difference of the
// singular values from LAPACK's.  Then the binary128 driver of xosdrv
// against dosdrv's on 200 x 200.
//
// Usage: osj_bench [-p sdcz] [-n 500,1000,1024] [-o 0,4,-3] [-r R] [-x NX]
//   -p  the precisions (default sdcz), -n the orders (default as above;
//   1024 only for d), -o the OPTS (default all valid), -r best of R runs
//   (default 2: other work on the machine only ever adds time), -x the order
//   of the binary128 run (default 200, 0 for none).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "jsvdf.h"
#include "jsvdp.h"
#include "jsweep.h"
#include "rt.h"

using i64 = std::int64_t;
using std::size_t;

extern "C" {
void sgesvj_(const char *, const char *, const char *, const i64 *, const i64 *, float *,
             const i64 *, float *, const i64 *, float *, const i64 *, float *, const i64 *, i64 *,
             size_t, size_t, size_t);
void dgesvj_(const char *, const char *, const char *, const i64 *, const i64 *, double *,
             const i64 *, double *, const i64 *, double *, const i64 *, double *, const i64 *,
             i64 *, size_t, size_t, size_t);
void cgesvj_(const char *, const char *, const char *, const i64 *, const i64 *,
             std::complex<float> *, const i64 *, float *, const i64 *, std::complex<float> *,
             const i64 *, std::complex<float> *, const i64 *, float *, const i64 *, i64 *, size_t,
             size_t, size_t);
void zgesvj_(const char *, const char *, const char *, const i64 *, const i64 *,
             std::complex<double> *, const i64 *, double *, const i64 *, std::complex<double> *,
             const i64 *, std::complex<double> *, const i64 *, double *, const i64 *, i64 *,
             size_t, size_t, size_t);
}

namespace {

using bench::now;

template <class W> struct Prec;
template <> struct Prec<float> {
  static constexpr const char *prog = "sosdrv", *lapack = "SGESVJ";
};
template <> struct Prec<double> {
  static constexpr const char *prog = "dosdrv", *lapack = "DGESVJ";
};
template <> struct Prec<osj::cplx<float>> {
  static constexpr const char *prog = "cosdrv", *lapack = "CGESVJ";
};
template <> struct Prec<osj::cplx<double>> {
  static constexpr const char *prog = "zosdrv", *lapack = "ZGESVJ";
};

// The n x n matrix with columns graded over `decades`, from a fixed LCG.
template <class W>
std::vector<W> graded(int n, double decades) {
  std::vector<W> g(static_cast<size_t>(n) * n);
  std::uint64_t x = 20261217;
  auto uni = [&x] {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(x >> 11) * 0x1p-52 - 1;
  };
  for (int j = 0; j < n; ++j) {
    const double d = std::pow(10.0, -decades * j / (n - 1));
    for (int i = 0; i < n; ++i) {
      W &e = g[static_cast<size_t>(j) * n + i];
      if constexpr (osj::is_complex_v<W>) {
        const double re = uni() * d;
        e = W{static_cast<osj::real_t<W>>(re), static_cast<osj::real_t<W>>(uni() * d)};
      } else {
        e = static_cast<W>(uni() * d);
      }
    }
  }
  return g;
}

template <class R>
double max_rel(std::vector<R> a, std::vector<R> b) {
  std::sort(a.begin(), a.end(), std::greater<>());
  std::sort(b.begin(), b.end(), std::greater<>());
  double e = 0;
  for (size_t i = 0; i < a.size(); ++i)
    e = std::max(e, std::fabs(static_cast<double>(a[i]) - static_cast<double>(b[i])) /
                        static_cast<double>(b[i]));
  return e;
}

template <class R>
struct Result {
  double secs;
  int info;
  i64 rot;
  std::vector<R> sv;
};

// The driver as the program calls it; OPTS < 0 builds the pivot table first
// (not timed).
template <class W>
Result<osj::real_t<W>> run_osj(const std::vector<W> &g0, int n, int opts) {
  using R = osj::real_t<W>;
  std::vector<W> g = g0, v(static_cast<size_t>(n) * n), work(g.size());
  std::vector<R> sv(n), w2(n);
  std::vector<int> ix(n, 0), table, pairs;
  int nsweep = 2147483647, info = opts >= 0 ? opts : -opts - 1;
  if (opts < 0) {
    const int code = opts >= -2 ? 2 : 4, nsteps = code == 2 ? n - 1 : n, npairs = n / 2;
    table.resize(2 * static_cast<size_t>(npairs) * nsteps);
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
    osj::jsvdf<W>(n, n, g.data(), n, v.data(), n, n, sv.data(), nsweep, ix.data(), work.data(),
                  w2.data(), info);
  else
    osj::jsvdp<W>(n, n, g.data(), n, v.data(), n, n, sv.data(), nsweep, ix.data(), work.data(),
                  w2.data(), table.data(), pairs.data(), info);
  const double t1 = now();
  for (R &s : sv) s = std::scalbn(s, -nsweep);
  return {t1 - t0, info, static_cast<i64>(w2[n - 1]), sv};
}

// The LAPACK twin with U and V computed, as the drivers do: the best time of
// REPS calls, the singular values, INFO and the sweeps.
template <class W>
double run_lapack(const std::vector<W> &g0, int n, int reps, std::vector<osj::real_t<W>> &sva,
                  i64 &info, double &sweeps) {
  using R = osj::real_t<W>;
  const i64 m64 = n, n64 = n, mv = 0;
  std::vector<W> a, v(static_cast<size_t>(n) * n);
  sva.assign(n, R(0));
  double best = 1e300;
  for (int r = 0; r < reps; ++r) {
    a = g0;
    if constexpr (osj::is_complex_v<W>) {
      using C = std::complex<R>;
      const i64 lwork = 2 * n64, lrwork = std::max<i64>(6, n64);
      std::vector<C> cwork(lwork);
      std::vector<R> rwork(lrwork);
      C *pa = reinterpret_cast<C *>(a.data()), *pv = reinterpret_cast<C *>(v.data());
      const double t0 = now();
      if constexpr (std::is_same_v<R, float>)
        cgesvj_("G", "U", "V", &m64, &n64, pa, &m64, sva.data(), &mv, pv, &n64, cwork.data(),
                &lwork, rwork.data(), &lrwork, &info, 1, 1, 1);
      else
        zgesvj_("G", "U", "V", &m64, &n64, pa, &m64, sva.data(), &mv, pv, &n64, cwork.data(),
                &lwork, rwork.data(), &lrwork, &info, 1, 1, 1);
      best = std::min(best, now() - t0);
      for (R &s : sva) s *= rwork[0];  // SCALE
      sweeps = rwork[3];
    } else {
      const i64 lwork = std::max<i64>(6, 2 * n64);
      std::vector<R> work(lwork);
      const double t0 = now();
      if constexpr (std::is_same_v<R, float>)
        sgesvj_("G", "U", "V", &m64, &n64, a.data(), &m64, sva.data(), &mv, v.data(), &n64,
                work.data(), &lwork, &info, 1, 1, 1);
      else
        dgesvj_("G", "U", "V", &m64, &n64, a.data(), &m64, sva.data(), &mv, v.data(), &n64,
                work.data(), &lwork, &info, 1, 1, 1);
      best = std::min(best, now() - t0);
      for (R &s : sva) s *= work[0];  // SCALE
      sweeps = work[3];
    }
  }
  return best;
}

// Whether the programs accept OPTS on order n: JSWEEP builds the table of
// the step-parallel orderings (an even n; for OPTS -1 and -2 the tabulated
// orderings, n = m 2^k with m in {2, 6, ..., 42}).
bool valid_opts(int opts, int n) {
  if (opts >= 0) return true;
  if (n % 2 != 0) return false;
  const int code = opts >= -2 ? 2 : 4;
  std::vector<int> table(2 * static_cast<size_t>(n / 2) * n);
  int ns = 0, np = 0, st = 0;
  JSWEEP(&code, &n, &ns, &np, table.data(), &st);
  return st == 0;
}

template <class W>
void compare(int n, double decades, const std::vector<int> &opts, int reps) {
  using R = osj::real_t<W>;
  const std::vector<W> g0 = graded<W>(n, decades);
  std::vector<R> sva;
  i64 info = 0;
  double sweeps = 0;
  const double tl = run_lapack<W>(g0, n, reps, sva, info, sweeps);
  std::printf("%s, %d x %d, columns graded over %g decades\n", Prec<W>::prog, n, n, decades);
  std::printf("  %-14s %9.3f s  info %lld, sweeps %.0f\n", Prec<W>::lapack, tl,
              static_cast<long long>(info), sweeps);
  for (int o : opts) {
    if (!valid_opts(o, n)) continue;
    Result<R> r = run_osj<W>(g0, n, o);
    for (int k = 1; k < reps; ++k) r.secs = std::min(r.secs, run_osj<W>(g0, n, o).secs);
    std::printf("  OPTS %2d        %9.3f s  ratio %.3f  %6.1f ns/rotation  info %d, "
                "rotations %lld, largest relative difference %.2e\n",
                o, r.secs, r.secs / tl, r.rot > 0 ? 1e9 * r.secs / static_cast<double>(r.rot) : 0.0,
                r.info, static_cast<long long>(r.rot), max_rel(r.sv, sva));
    std::fflush(stdout);
  }
}

std::vector<int> int_list(const char *s) {
  std::vector<int> v;
  for (const char *p = s; *p;) {
    char *e = nullptr;
    v.push_back(static_cast<int>(std::strtol(p, &e, 10)));
    if (e == p) break;
    p = *e == ',' ? e + 1 : e;
  }
  return v;
}

// xosdrv's driver against dosdrv's, OPTS 0, on the nx x nx matrix over 12 decades.
void binary128(int nx) {
  const std::vector<double> g0 = graded<double>(nx, 12);
  const Result<double> d = run_osj<double>(g0, nx, 0);
  std::vector<crq::q128> gx(g0.begin(), g0.end()), vx(gx.size()), wx(gx.size()), svx(nx),
      w2x(nx);
  std::vector<int> ix(nx, 0);
  ix[0] = 5;
  int nsweep = 2147483647, xinfo = 0;
  const double t1 = now();
  osj::jsvdf<crq::q128>(nx, nx, gx.data(), nx, vx.data(), nx, nx, svx.data(), nsweep, ix.data(),
                         wx.data(), w2x.data(), xinfo);
  const double tx = now() - t1;
  std::printf("xosdrv driver, %d x %d, OPTS 0: %.3f s  info %d, rotations %.0f; "
              "dosdrv %.3f s, xosdrv/dosdrv %.1f\n",
              nx, nx, tx, xinfo, static_cast<double>(w2x[nx - 1]), d.secs, tx / d.secs);
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  std::string precs = "sdcz";
  std::vector<int> orders, opts;
  int reps = 2, nx = 200;
  for (int a = 1; a + 1 < argc; a += 2) {
    const std::string f = argv[a];
    if (f == "-p")
      precs = argv[a + 1];
    else if (f == "-n")
      orders = int_list(argv[a + 1]);
    else if (f == "-o")
      opts = int_list(argv[a + 1]);
    else if (f == "-r")
      reps = std::max(1, std::atoi(argv[a + 1]));
    else if (f == "-x")
      nx = std::atoi(argv[a + 1]);
  }
  if (opts.empty()) opts = {0, 4, 1, 2, 3, 5, 6, 7, -1, -2, -3, -4};
  std::printf("osj_bench (best of %d runs)\n", reps);
  for (char p : precs) {
    std::vector<int> ns = orders;
    if (ns.empty()) ns = p == 'd' ? std::vector<int>{500, 1000, 1024} : std::vector<int>{500, 1000};
    for (int n : ns) {
      const double decades = n <= 500 ? 6 : 12;
      switch (p) {
        case 's': compare<float>(n, decades, opts, reps); break;
        case 'd': compare<double>(n, decades, opts, reps); break;
        case 'c': compare<osj::cplx<float>>(n, decades, opts, reps); break;
        case 'z': compare<osj::cplx<double>>(n, decades, opts, reps); break;
        default: break;
      }
    }
  }
  if (nx > 0) binary128(nx);
  return 0;
}
