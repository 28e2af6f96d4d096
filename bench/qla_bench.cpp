// Benchmark of the binary128 linear algebra at order n (default 500): QGEMM
// (ns per multiply-add), the random test matrices QLAGSY, XLAGHE, QLARGE,
// XLARGE, QLAROR and XLAROR ("L" and "R" on an n x n matrix) and the
// J-symmetric factorisations QSIF and XHIF.  The same source built against
// the library computing in the platform's __float128 operators
// (qla_platform_bench) gives the figures of that arithmetic: qla_bench runs
// it, in the same run, and prints both times, their ratio, and whether the
// digests of the results agree.  The double-precision LAPACK namesakes are
// timed beside where there are any.
// Usage: qla_bench [n]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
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
void dlarge_(const std::int64_t *, double *, const std::int64_t *, std::int64_t *, double *,
             std::int64_t *);
void dlaror_(const char *, const char *, const std::int64_t *, const std::int64_t *, double *,
             const std::int64_t *, std::int64_t *, double *, std::int64_t *, std::size_t,
             std::size_t);
}

#include "bench_util.h"

namespace {

using bench::digest;
using bench::now;

using i64 = std::int64_t;

// One timed routine: its time in seconds and the digest of its result.
struct Timing {
  std::string name;
  double s;
  unsigned long long digest;
};

std::vector<Timing> run_all(i64 n) {
  std::vector<Timing> out;
  auto timed = [&](const char *name, const std::function<unsigned long long()> &f) {
    const double t0 = now();
    const unsigned long long d = f();
    out.push_back({name, now() - t0, d});
  };
  std::vector<qreal> a(n * n), b(n * n), c(n * n);
  for (i64 i = 0; i < n * n; ++i) {
    a[i] = double((i * 7919) % 1009) / 1009 - 0.5;
    b[i] = double((i * 104729) % 997) / 997 - 0.5;
  }
  const qreal one = 1, zero = 0;
  timed("QGEMM", [&] {
    qgemm_("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n, 1, 1);
    return digest(c);
  });
  std::vector<qreal> d(n), w(3 * n);
  for (i64 i = 0; i < n; ++i) d[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i) / n);
  i64 k = n - 1, info = 0, rank, nplus, n2x2;
  std::vector<i64> ipiv(n), jvec(n), ipl(n), invp(n);
  timed("QLAGSY", [&] {
    i64 s[4] = {1, 2, 3, 5};
    qlagsy_(&n, &k, d.data(), a.data(), &n, s, w.data(), &info);
    return digest(a);
  });
  timed("QSIF", [&] {
    qsif_(&n, a.data(), &n, &rank, &nplus, &n2x2, ipiv.data(), jvec.data(), ipl.data(),
          invp.data(), &info);
    return digest(a) ^ digest(jvec);
  });
  std::vector<qcx> z(n * n), zw(3 * n);
  timed("XLAGHE", [&] {
    i64 s[4] = {1, 2, 3, 5};
    xlaghe_(&n, &k, d.data(), z.data(), &n, s, zw.data(), &info);
    return digest(z);
  });
  timed("XHIF", [&] {
    xhif_(&n, z.data(), &n, &rank, &nplus, &n2x2, ipiv.data(), jvec.data(), ipl.data(),
          invp.data(), &info);
    return digest(z) ^ digest(jvec);
  });
  timed("QLARGE", [&] {
    i64 s[4] = {7, 11, 13, 17};
    for (i64 i = 0; i < n * n; ++i) a[i] = i % (n + 1) == 0 ? d[i / n] : 0;
    qlarge_(&n, a.data(), &n, s, w.data(), &info);
    return digest(a);
  });
  timed("XLARGE", [&] {
    i64 s[4] = {7, 11, 13, 17};
    for (i64 i = 0; i < n * n; ++i) z[i] = qcx{i % (n + 1) == 0 ? d[i / n] : 0, 0};
    xlarge_(&n, z.data(), &n, s, zw.data(), &info);
    return digest(z);
  });
  i64 sl[4] = {3281, 123, 456, 333};
  timed("QLAROR L", [&] {
    qlaror_("L", "I", &n, &n, a.data(), &n, sl, w.data(), &info, 1, 1);
    return digest(a);
  });
  timed("QLAROR R", [&] {
    qlaror_("R", "N", &n, &n, a.data(), &n, sl, w.data(), &info, 1, 1);
    return digest(a);
  });
  timed("XLAROR L", [&] {
    xlaror_("L", "I", &n, &n, z.data(), &n, sl, zw.data(), &info, 1, 1);
    return digest(z);
  });
  timed("XLAROR R", [&] {
    xlaror_("R", "N", &n, &n, z.data(), &n, sl, zw.data(), &info, 1, 1);
    return digest(z);
  });
  return out;
}

// The LAPACK namesakes, in the same order where there is one (0 otherwise).
std::vector<double> lapack_times(i64 n) {
  std::vector<double> ad(n * n), bd(n * n), cd(n * n), dd(n), wd(64 * n);
  for (i64 i = 0; i < n * n; ++i) {
    ad[i] = double((i * 7919) % 1009) / 1009 - 0.5;
    bd[i] = double((i * 104729) % 997) / 997 - 0.5;
  }
  for (i64 i = 0; i < n; ++i) dd[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i) / n);
  const double one = 1, zero = 0;
  i64 k = n - 1, info = 0, lwork = 64 * n, s[4] = {1, 2, 3, 5};
  std::vector<i64> ipiv(n);
  std::vector<double> t;
  double t0 = now();
  dgemm_("N", "N", &n, &n, &n, &one, ad.data(), &n, bd.data(), &n, &zero, cd.data(), &n, 1, 1);
  t.push_back(now() - t0);
  t0 = now();
  dlagsy_(&n, &k, dd.data(), ad.data(), &n, s, wd.data(), &info);
  t.push_back(now() - t0);
  t0 = now();
  dsytrf_("L", &n, ad.data(), &n, ipiv.data(), wd.data(), &lwork, &info, 1);
  t.push_back(now() - t0);
  t.push_back(0);
  t.push_back(0);
  t0 = now();
  dlarge_(&n, ad.data(), &n, s, wd.data(), &info);
  t.push_back(now() - t0);
  t.push_back(0);
  t0 = now();
  dlaror_("L", "I", &n, &n, ad.data(), &n, s, wd.data(), &info, 1, 1);
  t.push_back(now() - t0);
  t0 = now();
  dlaror_("R", "N", &n, &n, ad.data(), &n, s, wd.data(), &info, 1, 1);
  t.push_back(now() - t0);
  t.push_back(0);
  t.push_back(0);
  return t;
}

#ifndef QLA_PLATFORM_ARITHMETIC
// The platform twin's timings: one line "name|seconds|digest" per routine.
std::vector<Timing> platform_timings(const char *self, i64 n) {
  std::string exe(self);
  const std::size_t slash = exe.rfind('/');
  exe = (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) +
        "qla_platform_bench " + std::to_string(n) + " --raw";
  std::vector<Timing> out;
  FILE *p = popen(exe.c_str(), "r");
  if (!p) return out;
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    char *bar1 = std::strchr(line, '|'), *bar2 = bar1 ? std::strchr(bar1 + 1, '|') : nullptr;
    if (!bar2) continue;
    *bar1 = *bar2 = 0;
    out.push_back({line, std::atof(bar1 + 1), std::strtoull(bar2 + 1, nullptr, 16)});
  }
  pclose(p);
  return out;
}
#endif

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const i64 n = bench::order(argc, argv, "qla_bench");
  if (n == 0) return 1;
  const bool raw = argc > 2 && std::strcmp(argv[2], "--raw") == 0;
  const std::vector<Timing> ours = run_all(n);
  if (raw) {
    for (const Timing &t : ours) std::printf("%s|%.6f|%016llx\n", t.name.c_str(), t.s, t.digest);
    return 0;
  }
#ifdef QLA_PLATFORM_ARITHMETIC
  std::printf("(the routines on the platform's __float128 operators)\n");
  const std::vector<Timing> plat;
#else
  const std::vector<Timing> plat = platform_timings(argv[0], n);
#endif
  const std::vector<double> lap = lapack_times(n);
  const double madds = double(n) * n * n;
  std::printf("n = %lld; times in s; platform: the same routines on the platform's __float128\n",
              (long long)n);
  std::printf("%-9s %9s %9s %7s %9s %7s  %s\n", "routine", "ours", "platform", "faster", "LAPACK",
              "ratio", "digests");
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const Timing &t = ours[i];
    const bool has = i < plat.size() && plat[i].name == t.name;
    std::printf("%-9s %9.3f %9.3f %7.2f %9.3f %7.1f  %016llx %s\n", t.name.c_str(), t.s,
                has ? plat[i].s : 0.0, has ? plat[i].s / t.s : 0.0, lap[i],
                lap[i] > 0 ? t.s / lap[i] : 0.0, t.digest,
                !has ? "" : plat[i].digest == t.digest ? "same" : "DIFFERENT");
  }
  std::printf("QGEMM: %.1f ns per multiply-add", ours[0].s / madds * 1e9);
  if (!plat.empty()) std::printf(" (platform %.1f ns)", plat[0].s / madds * 1e9);
  std::printf("\n");
  return 0;
}
