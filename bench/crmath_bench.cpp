// Nanoseconds per call of the correctly rounded functions and the binary128
// fma, beside the platform's functions of the same kind.  A figure, never a
// test: run it on a quiet machine.  Optional argument: repetitions (default 200).
#include <quadmath.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>
#include "crmath.h"
#include "rt.h"

extern "C" {
// C linkage binds these names to the C library's binary128 functions. quadmath.h declares the
// q-suffixed ones, so both libraries can be timed in one program.
__float128 hypotf128(__float128, __float128);
__float128 sqrtf128(__float128);
__float128 fmaf128(__float128, __float128, __float128);
}

namespace {

// The length of each input array and the number of calls in one pass. time_ns divides by it, so a
// timed body must make exactly N calls for its figure to be per call.
constexpr int N = 1024;
// Passes per timing. time_ns reads it when it runs, so a change in main applies to the timings
// after it.
int reps = 200;
// Each loop stores its folded result in one of these. A volatile write must be carried out, so the
// optimizer cannot drop the calls whose results feed it.
volatile double sink_d;
volatile float sink_f;
volatile long double sink_l;
volatile unsigned __int128 sink_b;

// Results of binary128 loops are folded with XOR of their bits: a binary128
// addition would cost as much as the functions measured.
inline unsigned __int128 qbits(__float128 q) {
  // memcpy takes the 16 bytes as they are; a cast to the integer type would convert the value and
  // lose its fraction.
  unsigned __int128 b;
  std::memcpy(&b, &q, 16);
  return b;
}

// A binary128 multiply and add (two roundings), out of line like the others.
__attribute__((noinline)) __float128 mul_add(__float128 x, __float128 y, __float128 z) { return x * y + z; }

// The best of five timings of reps passes over the inputs (the machine
// may be shared).
template <class F> double time_ns(F body) {
  // This untimed pass brings the inputs and the code into the caches before the first timing.
  body();   // warm up
  double best = 1e300;
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) body();
    auto t1 = std::chrono::steady_clock::now();
    // The duration is in nanoseconds and covers reps * N calls. With 200 passes that is 204800
    // calls, so a run of 2.048 ms gives 10 ns per call. The smallest of the runs is kept because
    // interruptions can only add time.
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / ((double)reps * N));
  }
  return best;
}

// Prints one figure, or with ref two figures and ns / ref_ns, where a ratio above 1 means the
// first function is the slower. An empty name marks a further reference for the function of the
// row above.
void row(const char *name, double ns, const char *ref = nullptr, double ref_ns = 0) {
  if (ref)
    std::printf("%-14s %9.1f ns   %-16s %9.1f ns   ratio %6.2f\n", name, ns, ref, ref_ns, ns / ref_ns);
  else
    std::printf("%-14s %9.1f ns\n", name, ns);
}

} // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  // atoi gives 0 for text that is not a number. The lower bound of 1 keeps the divisor in time_ns
  // above zero.
  if (argc > 1) reps = std::max(1, std::atoi(argv[1]));
  // The fixed seed gives the same inputs in every run, so figures of two builds are for the same
  // work.
  std::mt19937_64 g(1);
  std::uniform_real_distribution<double> u(0.5, 2.0);
  std::vector<double> xd(N), yd(N), zd(N);
  std::vector<float> xf(N), yf(N);
  std::vector<long double> xl(N), yl(N);
  std::vector<__float128> xq(N), yq(N), zq(N);
  for (int i = 0; i < N; ++i) {
    // Both exponents lie in -20..19, which spreads the operands over about 40 binades while
    // keeping them far from overflow and underflow.
    int e1 = (int)(g() % 40) - 20, e2 = (int)(g() % 40) - 20;
    xd[i] = std::ldexp(u(g), e1);
    yd[i] = std::ldexp(u(g), e2);
    // The exponent e1 + e2 puts z near the size of x * y: the product is 0.25 to 4 times
    // 2^(e1+e2), and z is 0.5 to 2 times it. With the random sign, the fused multiply-adds meet
    // both real additions and cancellation, not sums where one operand vanishes.
    zd[i] = std::ldexp(u(g), e1 + e2) * ((g() & 1) ? 1 : -1);
    xf[i] = (float)xd[i];
    yf[i] = (float)yd[i];
    // The factor 1 + k * 2^-60 with k below 1024 sets bits beyond the 53 of binary64, so the
    // 64-bit significand is in use; yl keeps plain binary64 values.
    xl[i] = (long double)xd[i] * (1 + 0x1p-60L * (long double)(g() % 1024));
    yl[i] = (long double)yd[i];
    // A relative change of k * 2^-80 with k below 10^6 (about 2^20) fills bits between 2^-80 and
    // 2^-60. Without it the binary128 operands would end in 60 zero bits, which could make them
    // easier cases than general ones.
    xq[i] = (__float128)xd[i] * (1 + 0x1p-80Q * (__float128)(g() % 1000000));
    yq[i] = (__float128)yd[i] * (1 + 0x1p-90Q * (__float128)(g() % 1000000));
    zq[i] = (__float128)zd[i] * (1 + 0x1p-70Q * (__float128)(g() % 1000000));
  }
  std::printf("ns per call, best of 5 runs of %d calls each\n", reps * N);

  double cr, ref;
  // Both bodies of a pair have the same loop, sum and final store. That shared cost is in both
  // figures and pulls the ratio slightly towards 1.
  cr = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += cr_hypot(xd[i], yd[i]); sink_d = s; });
  ref = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += hypot(xd[i], yd[i]); sink_d = s; });
  row("cr_hypot", cr, "glibc hypot", ref);
  cr = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += cr_hypotf(xf[i], yf[i]); sink_f = s; });
  ref = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += hypotf(xf[i], yf[i]); sink_f = s; });
  row("cr_hypotf", cr, "glibc hypotf", ref);
  cr = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += cr_hypotl(xl[i], yl[i]); sink_l = s; });
  ref = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += hypotl(xl[i], yl[i]); sink_l = s; });
  row("cr_hypotl", cr, "glibc hypotl", ref);
  cr = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(cr_hypotq(xq[i], yq[i])); sink_b = s; });
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(hypotf128(xq[i], yq[i])); sink_b = s; });
  row("cr_hypotq", cr, "glibc hypotf128", ref);
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(hypotq(xq[i], yq[i])); sink_b = s; });
  // This row reuses cr from the cr_hypotq timing, so no other timing may be assigned to cr between
  // the two rows.
  row("", cr, "quadmath hypotq", ref);

  cr = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(cr_sqrtq(xq[i])); sink_b = s; });
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(sqrtf128(xq[i])); sink_b = s; });
  row("cr_sqrtq", cr, "glibc sqrtf128", ref);
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(sqrtq(xq[i])); sink_b = s; });
  row("", cr, "quadmath sqrtq", ref);

  cr = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += cr_rsqrtf(xf[i]); sink_f = s; });
  // The reference rounds twice, once in the square root and once in the division.
  ref = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += 1.0f / std::sqrt(xf[i]); sink_f = s; });
  row("cr_rsqrtf", cr, "1/sqrtf", ref);
  cr = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += cr_rsqrt(xd[i]); sink_d = s; });
  ref = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += 1.0 / std::sqrt(xd[i]); sink_d = s; });
  row("cr_rsqrt", cr, "1/sqrt", ref);
  cr = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += cr_rsqrtl(xl[i]); sink_l = s; });
  ref = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += 1.0L / sqrtl(xl[i]); sink_l = s; });
  row("cr_rsqrtl", cr, "1/sqrtl", ref);
  cr = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(cr_rsqrtq(xq[i])); sink_b = s; });
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(1 / sqrtf128(xq[i])); sink_b = s; });
  row("cr_rsqrtq", cr, "1/sqrtf128", ref);

  cr = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(cr_fmaq(xq[i], yq[i], zq[i])); sink_b = s; });
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(fmaf128(xq[i], yq[i], zq[i])); sink_b = s; });
  row("cr_fmaq", cr, "glibc fmaf128", ref);
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(fmaq(xq[i], yq[i], zq[i])); sink_b = s; });
  row("", cr, "quadmath fmaq", ref);
  ref = time_ns([&] { unsigned __int128 s = 0; for (int i = 0; i < N; ++i) s ^= qbits(mul_add(xq[i], yq[i], zq[i])); sink_b = s; });
  row("", cr, "q mul + add", ref);

  // pow and sincos go through MPFR (never called in loops): fewer calls.
  int reps0 = reps;
  // The default of 200 becomes 4 passes, and anything below 100 becomes 1. time_ns divides by the
  // reduced value, so the figures stay per call.
  reps = std::max(1, reps / 50);
  std::vector<double> pd(N);
  // The exponents have magnitudes from 0.5 to below 64 and either sign. The bases in xd are
  // positive, so no power is NaN, but some can overflow: a base near 2^20 to the power 60 is about
  // 2^1200. The terms are never negative, so the sum can then become infinite but not NaN.
  for (int i = 0; i < N; ++i) pd[i] = std::ldexp(u(g), (int)(g() % 6)) * ((g() & 1) ? 1 : -1);
  cr = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += cr_pow(xd[i], pd[i]); sink_d = s; });
  ref = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) s += pow(xd[i], pd[i]); sink_d = s; });
  row("cr_pow", cr, "glibc pow", ref);
  cr = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += cr_powf(xf[i], (float)pd[i]); sink_f = s; });
  ref = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) s += powf(xf[i], (float)pd[i]); sink_f = s; });
  row("cr_powf", cr, "glibc powf", ref);
  cr = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += cr_powl(xl[i], pd[i]); sink_l = s; });
  ref = time_ns([&] { long double s = 0; for (int i = 0; i < N; ++i) s += powl(xl[i], pd[i]); sink_l = s; });
  row("cr_powl", cr, "glibc powl", ref);
  // Adding a and b uses both outputs. One call counts once, so the figure is for the sine and
  // cosine together.
  cr = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) { double a, b; cr_sincos(pd[i], &a, &b); s += a + b; } sink_d = s; });
  ref = time_ns([&] { double s = 0; for (int i = 0; i < N; ++i) { double a, b; sincos(pd[i], &a, &b); s += a + b; } sink_d = s; });
  row("cr_sincos", cr, "glibc sincos", ref);
  cr = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) { float a, b; cr_sincosf((float)pd[i], &a, &b); s += a + b; } sink_f = s; });
  ref = time_ns([&] { float s = 0; for (int i = 0; i < N; ++i) { float a, b; sincosf((float)pd[i], &a, &b); s += a + b; } sink_f = s; });
  row("cr_sincosf", cr, "glibc sincosf", ref);
  reps = reps0;
  return 0;
}
