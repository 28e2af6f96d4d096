// Benchmark of the binary128 linear algebra: QGEMM (ns per multiply-add),
// QLAGSY and the J-symmetric factorisation QSIF at order n (default 500),
// each against its double-precision LAPACK namesake where there is one.
// Usage: qla_bench [n]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qla.h"
#include "rt.h"

extern "C" {
void dgemm_(const char *, const char *, const std::int64_t *, const std::int64_t *,
            const std::int64_t *, const double *, const double *, const std::int64_t *,
            const double *, const std::int64_t *, const double *, double *,
            const std::int64_t *, std::size_t, std::size_t);
void dlagsy_(const std::int64_t *, const std::int64_t *, const double *, double *,
             const std::int64_t *, std::int64_t *, double *, std::int64_t *);
void dsytrf_(const char *, const std::int64_t *, double *, const std::int64_t *, std::int64_t *,
             double *, const std::int64_t *, std::int64_t *, std::size_t);
}

#include "bench_util.h"

namespace {

using bench::digest;
using bench::now;

using i64 = std::int64_t;

// A plain loop of binary128 multiply-adds s := s + x(i)*y(i) over a small
// table (nothing loop-invariant): the soft-float cost of one step.
double madd_ns() {
  const i64 n = 4000000;
  qreal x[16], y[16];
  for (int i = 0; i < 16; ++i) {
    x[i] = 1 + qreal(i) / 17;
    y[i] = 1 - qreal(i) / 19;
  }
  qreal s = 0;
  const double t0 = now();
  for (i64 i = 0; i < n; ++i) s = s + x[i & 15] * y[i & 15];
  const double t = now() - t0;
  volatile qreal sink = s;
  (void)sink;
  return t / n * 1e9;
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const i64 n = bench::order(argc, argv, "qla_bench");
  if (n == 0) return 1;
  const double madds = double(n) * n * n;
  std::printf("binary128 multiply-add loop: %.1f ns\n", madd_ns());

  // QGEMM and DGEMM, "N", "N", C := A*B.
  std::vector<qreal> a(n * n), b(n * n), c(n * n);
  std::vector<double> ad(n * n), bd(n * n), cd(n * n);
  for (i64 i = 0; i < n * n; ++i) {
    ad[i] = double((i * 7919) % 1009) / 1009 - 0.5;
    bd[i] = double((i * 104729) % 997) / 997 - 0.5;
    a[i] = ad[i];
    b[i] = bd[i];
  }
  const qreal one = 1, zero = 0;
  const double d1 = 1, d0 = 0;
  double t0 = now();
  qgemm_("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n, 1, 1);
  const double tq = now() - t0;
  t0 = now();
  dgemm_("N", "N", &n, &n, &n, &d1, ad.data(), &n, bd.data(), &n, &d0, cd.data(), &n, 1, 1);
  const double td = now() - t0;
  std::printf("QGEMM n=%lld: %.3f s, %.1f ns per multiply-add; DGEMM %.3f s; ratio %.1f\n",
              (long long)n, tq, tq / madds * 1e9, td, tq / td);
  std::printf("  digest %016llx\n", digest(c));

  // QLAGSY and DLAGSY with K = n-1, eigenvalues of both signs.
  std::vector<qreal> d(n), w(2 * n);
  std::vector<double> dd(n), wd(2 * n);
  for (i64 i = 0; i < n; ++i) {
    dd[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i) / n);
    d[i] = dd[i];
  }
  i64 k = n - 1, info = 0, sq[4] = {1, 2, 3, 5}, sd[4] = {1, 2, 3, 5};
  t0 = now();
  qlagsy_(&n, &k, d.data(), a.data(), &n, sq, w.data(), &info);
  const double tg = now() - t0;
  t0 = now();
  dlagsy_(&n, &k, dd.data(), ad.data(), &n, sd, wd.data(), &info);
  const double tgd = now() - t0;
  std::printf("QLAGSY n=%lld: %.3f s; DLAGSY %.3f s; ratio %.1f\n", (long long)n, tg, tgd,
              tg / tgd);
  std::printf("  digest %016llx\n", digest(a));

  // QSIF on that matrix; DSYTRF (Bunch-Kaufman) as the double reference.
  std::vector<i64> ipiv(n), jvec(n), ipl(n), invp(n);
  i64 rank, nplus, n2x2;
  t0 = now();
  qsif_(&n, a.data(), &n, &rank, &nplus, &n2x2, ipiv.data(), jvec.data(), ipl.data(),
        invp.data(), &info);
  const double tf = now() - t0;
  const i64 lwork = 64 * n;
  std::vector<double> work(lwork);
  t0 = now();
  dsytrf_("L", &n, ad.data(), &n, ipiv.data(), work.data(), &lwork, &info, 1);
  const double tfd = now() - t0;
  std::printf("QSIF n=%lld: %.3f s (rank %lld, %lld positive, %lld 2x2 pivots); DSYTRF %.3f s; "
              "ratio %.1f\n",
              (long long)n, tf, (long long)rank, (long long)nplus, (long long)n2x2, tfd,
              tf / tfd);
  std::printf("  digest %016llx\n", digest(a));

  // The complex generator and factorisation on the same spectrum.
  std::vector<qcx> z(n * n), zw(2 * n);
  t0 = now();
  xlaghe_(&n, &k, d.data(), z.data(), &n, sq, zw.data(), &info);
  const double th = now() - t0;
  t0 = now();
  xhif_(&n, z.data(), &n, &rank, &nplus, &n2x2, ipiv.data(), jvec.data(), ipl.data(),
        invp.data(), &info);
  const double tx = now() - t0;
  std::printf("XLAGHE n=%lld: %.3f s; XHIF %.3f s (rank %lld, %lld positive)\n", (long long)n,
              th, tx, (long long)rank, (long long)nplus);
  std::printf("  digest %016llx\n", digest(z));
  return 0;
}
