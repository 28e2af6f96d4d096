// gram_bench: the random Gram builders as a user runs them (drandsm 1000,
// zrandhm 500, xrandsm 500, in a scratch folder), their time per fused
// multiply-add step, the step cost of the exact-product addition against
// cr_fmaq on the same operands, and as a reference BLAS's DSYRK / ZHERK
// (A = Y^T Y, binary64 accumulation, OpenBLAS serial) at the same orders.
// Usage: gram_bench [BIN] (default: the folder of this program).
#include <unistd.h>

#include <chrono>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "bench_util.h"
#include "crmath.h"
#include "q128.h"

using i64 = std::int64_t;
using zd = std::complex<double>;

// The two trailing sizes are the lengths that Fortran compilers expect for the two character
// arguments. The integers are 64-bit, which matches a BLAS built with 64-bit integers.
extern "C" void dsyrk_(const char *, const char *, const i64 *, const i64 *, const double *,
                       const double *, const i64 *, const double *, double *, const i64 *,
                       std::size_t, std::size_t);
extern "C" void zherk_(const char *, const char *, const i64 *, const i64 *, const double *,
                       const zd *, const i64 *, const double *, zd *, const i64 *, std::size_t,
                       std::size_t);

namespace {

using bench::now;

std::vector<double> uniform(std::size_t n, std::uint64_t seed) {
  std::vector<double> v(n);
  std::uint64_t x = seed;
  for (double &d : v) {
    // A linear congruential step modulo 2^64. The shift keeps the upper 53 bits, and scaling by
    // 2^-53 gives an exact binary64 value in [0, 1).
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    d = static_cast<double>(x >> 11) * 0x1p-53;
  }
  return v;
}

double dsyrk_time(i64 n) {
  std::vector<double> y = uniform(std::size_t(n * n), 1), c(std::size_t(n * n));
  const double one = 1, zero = 0;
  double best = 1e30;
  for (int r = 0; r < 3; ++r) {
    const double t0 = now();
    // "L" and "T" form the lower triangle of y^T y alone. The zero beta lets each repetition
    // overwrite the last.
    dsyrk_("L", "T", &n, &n, &one, y.data(), &n, &zero, c.data(), &n, 1, 1);
    best = std::min(best, now() - t0);
  }
  return best;
}

double zherk_time(i64 n) {
  std::vector<double> p = uniform(std::size_t(2 * n * n), 2);
  std::vector<zd> y(std::size_t(n * n)), c(std::size_t(n * n));
  // Neighbouring values of p become the real and imaginary part, hence 2 n^2 of them.
  for (std::size_t k = 0; k < y.size(); ++k) y[k] = {p[2 * k], p[2 * k + 1]};
  const double one = 1, zero = 0;
  double best = 1e30;
  for (int r = 0; r < 3; ++r) {
    const double t0 = now();
    zherk_("L", "C", &n, &n, &one, y.data(), &n, &zero, c.data(), &n, 1, 1);
    best = std::min(best, now() - t0);
  }
  return best;
}

// ns per step of four interleaved accumulation chains over m binary64 pairs.
template <class Step>
double chain_ns(const std::vector<double> &a, const std::vector<double> &b, Step step) {
  const std::size_t m = a.size();
  const double t0 = now();
  auto acc = step.start();
  // Four entries of a go to four independent chains, so the processor can overlap them. The
  // condition drops an incomplete last group; main passes 2^22 entries, a multiple of 4, so
  // dividing by m is exact there.
  for (std::size_t l = 0; l + 3 < m; l += 4) step(acc, a, b, l);
  const double t = now() - t0;
  // Looking at the accumulator after the clock has stopped makes its value needed, so the loop
  // cannot be optimized away, and the check is not timed.
  step.keep(acc);
  return t * 1e9 / double(m);
}

struct CrFmaq {
  struct Acc { __float128 s[4] = {0, 0, 0, 0}; };
  Acc start() const { return {}; }
  void operator()(Acc &c, const std::vector<double> &a, const std::vector<double> &b, std::size_t l) const {
    for (int k = 0; k < 4; ++k) c.s[k] = cr_fmaq(a[l + k], b[l], c.s[k]);
  }
  // The products of values in [0, 1) are not negative, so the sum is never -1 and an empty string
  // is printed.
  void keep(const Acc &c) const { std::printf("%s", (double)c.s[0] == -1 ? " " : ""); }
};
// The same start, step and keep interface and the same operand pattern as CrFmaq, so the two times
// differ by the accumulation step alone.
struct FmaDd {
  struct Acc { crq::q128 s[4] = {0, 0, 0, 0}; };
  Acc start() const { return {}; }
  void operator()(Acc &c, const std::vector<double> &a, const std::vector<double> &b, std::size_t l) const {
    for (int k = 0; k < 4; ++k) c.s[k] = crq::fma_dd(a[l + k], b[l], c.s[k]);
  }
  void keep(const Acc &c) const { std::printf("%s", double(c.s[0]) == -1 ? " " : ""); }
};

}  // namespace

int main(int argc, char **argv) {
  // A BIN argument is used as given, while the programs start in the scratch folder, so it has to
  // be an absolute path.
  const std::string bin = argc > 1 ? std::string(argv[1]) : bench::program_dir(argv[0]);
  const std::string dir = bench::scratch_dir("gram_bench");

  std::printf("%-14s %10s %12s %14s %10s\n", "run", "time s", "ns/fma", "BLAS s", "ratio");
  struct {
    const char *prog;
    int n;
    int fmas;  // fused multiply-adds per accumulation step
    bool complex;
  } runs[] = {{"drandsm", 1000, 1, false}, {"zrandhm", 500, 4, true}, {"xrandsm", 500, 1, false}};
  for (const auto &r : runs) {
    const double secs = bench::run_seconds(dir, bin + "/" + r.prog, std::to_string(r.n) + " 1 2");
    // One triangle has n (n + 1) / 2 entries of n terms each. drandsm at 1000 makes 500500000
    // steps; zrandhm at 500 makes 62625000 times 4, or 250500000. The leading conversion keeps the
    // whole product in double.
    const double steps = double(r.n) * (r.n + 1) / 2 * r.n * r.fmas;
    const double ref = r.complex ? zherk_time(r.n) : dsyrk_time(r.n);
    std::printf("%-7s %-6d %10.3f %12.2f %14.4f %10.1f\n", r.prog, r.n, secs, secs * 1e9 / steps, ref,
                secs / ref);
  }
  // Each array has 4194304 entries, 32 MiB, and both step kinds run over the same two.
  const std::vector<double> a = uniform(1 << 22, 3), b = uniform(1 << 22, 4);
  const double ns_cr = chain_ns(a, b, CrFmaq{}), ns_dd = chain_ns(a, b, FmaDd{});
  std::printf("step, four chains: cr_fmaq %.2f ns, exact-product addition %.2f ns, ratio %.2f\n", ns_cr,
              ns_dd, ns_cr / ns_dd);
  std::printf("(reference: DSYRK/ZHERK accumulate in binary64; xrandsm against DSYRK at its order)\n");
  bench::remove_dir(dir);
  return 0;
}
