// Benchmark of the binary128 linear algebra at order n (default 500): QGEMM
// (ns per multiply-add), the random test matrices QLAGSY, XLAGHE, QLARGE,
// XLARGE, QLAROR and XLAROR ("L" and "R" on an n x n matrix) and the
// J-symmetric factorisations QSIF and XHIF.  The same source built against
// the library computing in the platform's __float128 operators
// (qla_bench_platform) gives the figures of that arithmetic: qla_bench runs
// it for each routine right after its own call (the machine's load moves
// both alike) and prints both times, their ratio, and whether the digests
// of the results agree.  The double-precision LAPACK namesakes are timed
// beside where there are any.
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

// The inputs every routine starts from, set up anew (untimed) before each.
struct Inputs {
  i64 n;
  std::vector<qreal> a, b, c, d, w;
  std::vector<qcx> z, zw;
  std::vector<i64> ipiv, jvec, ipl, invp;
  explicit Inputs(i64 n_)
      : n(n_), a(n * n), b(n * n), c(n * n), d(n), w(3 * n), z(n * n), zw(3 * n), ipiv(n),
        jvec(n), ipl(n), invp(n) {
    for (i64 i = 0; i < n * n; ++i) {
      a[i] = double((i * 7919) % 1009) / 1009 - 0.5;
      b[i] = double((i * 104729) % 997) / 997 - 0.5;
      z[i] = qcx{a[i], b[i]};
    }
    for (i64 i = 0; i < n; ++i) d[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i) / n);
  }
};

// A routine of the table: its set-up (untimed) and the timed call, which
// returns the digest of its result.
struct Routine {
  const char *name;
  std::function<void(Inputs &)> setup;
  std::function<unsigned long long(Inputs &)> run;
};

void lagsy(Inputs &x) {
  i64 k = x.n - 1, info, s[4] = {1, 2, 3, 5};
  qlagsy_(&x.n, &k, x.d.data(), x.a.data(), &x.n, s, x.w.data(), &info);
}
void laghe(Inputs &x) {
  i64 k = x.n - 1, info, s[4] = {1, 2, 3, 5};
  xlaghe_(&x.n, &k, x.d.data(), x.z.data(), &x.n, s, x.zw.data(), &info);
}

const std::vector<Routine> &routines() {
  static const std::vector<Routine> r = {
      {"QGEMM", [](Inputs &) {},
       [](Inputs &x) {
         const qreal one = 1, zero = 0;
         qgemm_("N", "N", &x.n, &x.n, &x.n, &one, x.a.data(), &x.n, x.b.data(), &x.n, &zero,
                x.c.data(), &x.n, 1, 1);
         return digest(x.c);
       }},
      {"QLAGSY", [](Inputs &) {}, [](Inputs &x) { lagsy(x); return digest(x.a); }},
      {"QSIF", lagsy,
       [](Inputs &x) {
         i64 rank, nplus, n2x2, info;
         qsif_(&x.n, x.a.data(), &x.n, &rank, &nplus, &n2x2, x.ipiv.data(), x.jvec.data(),
               x.ipl.data(), x.invp.data(), &info);
         return digest(x.a) ^ digest(x.jvec);
       }},
      {"XLAGHE", [](Inputs &) {}, [](Inputs &x) { laghe(x); return digest(x.z); }},
      {"XHIF", laghe,
       [](Inputs &x) {
         i64 rank, nplus, n2x2, info;
         xhif_(&x.n, x.z.data(), &x.n, &rank, &nplus, &n2x2, x.ipiv.data(), x.jvec.data(),
               x.ipl.data(), x.invp.data(), &info);
         return digest(x.z) ^ digest(x.jvec);
       }},
      {"QLARGE",
       [](Inputs &x) {
         for (i64 i = 0; i < x.n * x.n; ++i) x.a[i] = i % (x.n + 1) == 0 ? x.d[i / x.n] : 0;
       },
       [](Inputs &x) {
         i64 s[4] = {7, 11, 13, 17}, info;
         qlarge_(&x.n, x.a.data(), &x.n, s, x.w.data(), &info);
         return digest(x.a);
       }},
      {"XLARGE",
       [](Inputs &x) {
         for (i64 i = 0; i < x.n * x.n; ++i) x.z[i] = qcx{i % (x.n + 1) == 0 ? x.d[i / x.n] : 0, 0};
       },
       [](Inputs &x) {
         i64 s[4] = {7, 11, 13, 17}, info;
         xlarge_(&x.n, x.z.data(), &x.n, s, x.zw.data(), &info);
         return digest(x.z);
       }},
      // "L" from the identity, "R" on the dense matrix.
      {"QLAROR L", [](Inputs &) {},
       [](Inputs &x) {
         i64 s[4] = {3281, 123, 456, 333}, info;
         qlaror_("L", "I", &x.n, &x.n, x.c.data(), &x.n, s, x.w.data(), &info, 1, 1);
         return digest(x.c);
       }},
      {"QLAROR R", [](Inputs &) {},
       [](Inputs &x) {
         i64 s[4] = {3281, 123, 456, 333}, info;
         qlaror_("R", "N", &x.n, &x.n, x.a.data(), &x.n, s, x.w.data(), &info, 1, 1);
         return digest(x.a);
       }},
      {"XLAROR L", [](Inputs &) {},
       [](Inputs &x) {
         i64 s[4] = {3281, 123, 456, 333}, info;
         std::vector<qcx> u(x.n * x.n);
         xlaror_("L", "I", &x.n, &x.n, u.data(), &x.n, s, x.zw.data(), &info, 1, 1);
         return digest(u);
       }},
      {"XLAROR R", [](Inputs &) {},
       [](Inputs &x) {
         i64 s[4] = {3281, 123, 456, 333}, info;
         xlaror_("R", "N", &x.n, &x.n, x.z.data(), &x.n, s, x.zw.data(), &info, 1, 1);
         return digest(x.z);
       }},
  };
  return r;
}

Timing run_one(const Routine &r, i64 n) {
  Inputs x(n);
  r.setup(x);
  const double t0 = now();
  const unsigned long long d = r.run(x);
  return {r.name, now() - t0, d};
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
// The platform twin's timing of routine `name`: its line "name|seconds|digest".
Timing platform_timing(const char *self, i64 n, const char *name) {
  std::string exe(self);
  const std::size_t slash = exe.rfind('/');
  exe = (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) +
        "qla_bench_platform " + std::to_string(n) + " --raw '" + name + "'";
  Timing t{name, 0, 0};
  FILE *p = popen(exe.c_str(), "r");
  if (!p) return t;
  char line[256];
  if (std::fgets(line, sizeof line, p)) {
    char *bar1 = std::strchr(line, '|'), *bar2 = bar1 ? std::strchr(bar1 + 1, '|') : nullptr;
    if (bar2) t = {name, std::atof(bar1 + 1), std::strtoull(bar2 + 1, nullptr, 16)};
  }
  pclose(p);
  return t;
}
#endif

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const i64 n = bench::order(argc, argv, "qla_bench");
  if (n == 0) return 1;
  // --raw NAME: that routine alone, one line for the parent.
  if (argc > 3 && std::strcmp(argv[2], "--raw") == 0) {
    for (const Routine &r : routines())
      if (std::strcmp(r.name, argv[3]) == 0) {
        const Timing t = run_one(r, n);
        std::printf("%s|%.6f|%016llx\n", t.name.c_str(), t.s, t.digest);
      }
    return 0;
  }
  const std::vector<double> lap = lapack_times(n);
  std::printf("n = %lld; times in s; platform: the same routine on the platform's __float128, "
              "timed right after ours\n",
              (long long)n);
  std::printf("%-9s %9s %9s %7s %9s %7s  %s\n", "routine", "ours", "platform", "faster", "LAPACK",
              "ratio", "digests");
  double gemm_ours = 0, gemm_plat = 0;
  for (std::size_t i = 0; i < routines().size(); ++i) {
    const Timing t = run_one(routines()[i], n);
#ifdef QLA_PLATFORM_ARITHMETIC
    const Timing p{t.name, 0, 0};
#else
    const Timing p = platform_timing(argv[0], n, routines()[i].name);
#endif
    if (i == 0) gemm_ours = t.s, gemm_plat = p.s;
    std::printf("%-9s %9.3f %9.3f %7.2f %9.3f %7.1f  %016llx %s\n", t.name.c_str(), t.s, p.s,
                p.s > 0 ? p.s / t.s : 0.0, lap[i], lap[i] > 0 ? t.s / lap[i] : 0.0, t.digest,
                p.s == 0 ? "" : p.digest == t.digest ? "same" : "DIFFERENT");
    std::fflush(stdout);
  }
  const double madds = double(n) * n * n;
  std::printf("QGEMM: %.1f ns per multiply-add (platform %.1f ns)\n", gemm_ours / madds * 1e9,
              gemm_plat / madds * 1e9);
  return 0;
}
