// chk_bench: the checking tools as a user runs them on the outputs of a
// one-sided solver run of order n (default 1000; random data sets of the
// right shapes, written to a scratch folder): dsvcmp n n (two products of
// n^3 binary128 fused multiply-adds each) and dorchk n n on FN.YU (n^3),
// each with its time per fused multiply-add and against the binary64 BLAS
// doing the same products (DGEMM, OpenBLAS serial).
// Usage: chk_bench [n]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "lapack64.h"

namespace {

using i64 = std::int64_t;

std::vector<double> uniform(std::size_t n, std::uint64_t seed, double lo, double hi) {
  std::vector<double> v(n);
  std::uint64_t x = seed;
  for (double &d : v) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    d = lo + (hi - lo) * (static_cast<double>(x >> 11) * 0x1p-53);
  }
  return v;
}

void put(const std::string &path, const std::vector<double> &v) {
  if (std::FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(v.data(), sizeof(double), v.size(), f);
    std::fclose(f);
  }
}

// Best of three: `products` DGEMMs of order n, C = A^T B ("T") or A B.
double dgemm_time(i64 n, int products, const char *ta) {
  const std::vector<double> a = uniform(std::size_t(n * n), 7, -1, 1), b = uniform(std::size_t(n * n), 8, -1, 1);
  std::vector<double> c(std::size_t(n * n));
  const double one = 1, zero = 0;
  double best = 1e30;
  for (int r = 0; r < 3; ++r) {
    const double t0 = bench::now();
    for (int p = 0; p < products; ++p)
      dgemm_(ta, "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n, 1, 1);
    best = std::min(best, bench::now() - t0);
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
  const i64 n = argc > 1 ? std::atoll(argv[1]) : 1000;
  if (n < 2) {
    std::fprintf(stderr, "usage: chk_bench [n >= 2]\n");
    return 1;
  }
  const std::string bin = bench::program_dir(argv[0]);
  const std::string dir = bench::scratch_dir("chk_bench");
  const std::size_t nn = std::size_t(n * n);
  put(dir + "/T.Y", uniform(nn, 1, -1, 1));
  put(dir + "/T.ZZ", uniform(nn, 2, -1, 1));
  put(dir + "/T.YU", uniform(nn, 3, -1, 1));
  put(dir + "/T.YV", uniform(nn, 4, -1, 1));
  put(dir + "/T.SY", uniform(std::size_t(n), 5, 1, 10));
  const std::string ns = std::to_string(n);

  std::printf("%-18s %10s %10s %12s %10s\n", "run", "time s", "ns/fma", "DGEMM s", "ratio");
  const double fmas = double(n) * double(n) * double(n);
  {
    const double secs = bench::run_seconds(dir, bin + "/dsvcmp", ns + " " + ns + " T");
    const double ref = dgemm_time(n, 2, "N");
    std::printf("%-18s %10.2f %10.2f %12.4f %10.0f\n", ("dsvcmp " + ns).c_str(), secs,
                secs * 1e9 / (2 * fmas), ref, secs / ref);
  }
  {
    const double secs = bench::run_seconds(dir, bin + "/dorchk", ns + " " + ns + " T.YU");
    const double ref = dgemm_time(n, 1, "T");
    std::printf("%-18s %10.2f %10.2f %12.4f %10.0f\n", ("dorchk " + ns).c_str(), secs,
                secs * 1e9 / fmas, ref, secs / ref);
  }
  std::printf("(dsvcmp: G - U S Z with cr_fmaq, G V - U S with the exact-product addition;\n"
              " reference: the same products by DGEMM in binary64)\n");
  bench::remove_dir(dir);
  return 0;
}
