// heig_bench: the program zeigrot with JOB 1 (eigenvalues and eigenvectors,
// the library's 2x2 kernel) on random complex Hermitian matrices of orders
// 200 and 500 (or the orders given as arguments), in a scratch folder,
// against LAPACK's ZHEEV with eigenvectors (OpenBLAS, serial, 64-bit
// indices) on the same matrix: the steps, both times (ZHEEV's the best of
// three calls), their ratio, and the largest relative difference of the
// eigenvalues, max |E(i) - W(i)| / |W(i)|.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_util.h"
#include "lapack64.h"

namespace {

using zc = qzt::cx<double>;
using i64 = std::int64_t;

// Entries uniform on [-1, 1) in both parts from a fixed 64-bit LCG, the
// imaginary parts of the diagonal exactly zero.
std::vector<zc> random_hermitian(int n, std::uint64_t seed) {
  std::uint64_t x = seed;
  auto uni = [&x] {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(x >> 11) * 0x1p-52 - 1;
  };
  std::vector<zc> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    a[j + static_cast<std::size_t>(j) * n] = {uni(), 0};
    for (int i = 0; i < j; ++i) {
      const double re = uni(), im = uni();
      a[i + static_cast<std::size_t>(j) * n] = {re, im};
      a[j + static_cast<std::size_t>(i) * n] = {re, -im};
    }
  }
  return a;
}

template <class T> void put(const std::string &path, const std::vector<T> &v) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(T)));
}

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

double time_zheev(const std::vector<zc> &a0, int n, std::vector<double> &w) {
  const i64 nn = n, lw = 65 * static_cast<i64>(n);
  std::vector<zc> work(static_cast<std::size_t>(lw));
  std::vector<double> rw(3 * static_cast<std::size_t>(n));
  w.assign(n, 0);
  double best = 1e300;
  for (int k = 0; k < 3; ++k) {
    std::vector<zc> a = a0;
    i64 info = 0;
    const double t0 = bench::now();
    zheev_("V", "U", &nn, a.data(), &nn, w.data(), work.data(), &lw, rw.data(), &info, 1, 1);
    best = std::min(best, bench::now() - t0);
    if (info != 0) std::fprintf(stderr, "ZHEEV info %lld\n", static_cast<long long>(info));
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<int> orders;
  for (int i = 1; i < argc; ++i) orders.push_back(std::atoi(argv[i]));
  if (orders.empty()) orders = {200, 500};
  std::string exe = argv[0];
  exe = exe.substr(0, exe.rfind('/') + 1) + "zeigrot";
  if (exe[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) exe = std::string(cwd) + "/" + exe;
  }
  const char *tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/heig_bench_XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = templ;

  std::printf("%-5s %10s %12s %12s %9s %14s\n", "N", "steps", "zeigrot s", "ZHEEV s", "ratio",
              "max rel diff");
  for (int n : orders) {
    if (n < 2) continue;
    const std::vector<zc> a = random_hermitian(n, 20261217 + static_cast<std::uint64_t>(n));
    put(dir + "/b.A", a);
    const std::string cmd = "cd '" + dir + "' && '" + exe + "' b " + std::to_string(n) +
                            " 1 >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    const double t0 = bench::now();
    const int st = std::system(cmd.c_str());
    const double tj = bench::now() - t0;
    const std::string err = slurp(dir + "/err.txt"), e = slurp(dir + "/b.E");
    // The step count as printed: I6, asterisks beyond 999999.
    const auto k = err.find("INFO=");
    const std::string steps = k == std::string::npos ? "?" : err.substr(k + 5, 6);
    std::vector<double> w, ev(n);
    const double tl = time_zheev(a, n, w);
    double diff = -1;
    if (st == 0 && e.size() == sizeof(double) * n) {
      std::copy(e.begin(), e.end(), reinterpret_cast<char *>(ev.data()));
      std::reverse(w.begin(), w.end());  // ZHEEV: ascending
      diff = 0;
      for (int i = 0; i < n; ++i) diff = std::max(diff, std::fabs(ev[i] - w[i]) / std::fabs(w[i]));
    }
    std::printf("%-5d %10s %12.3f %12.4f %9.1f %14.3e%s\n", n, steps.c_str(), tj, tl, tj / tl, diff,
                st == 0 ? "" : "  (zeigrot failed)");
    std::fflush(stdout);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
