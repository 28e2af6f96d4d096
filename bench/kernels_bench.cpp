// Nanoseconds per call of the 2x2 kernels on random inputs, beside LAPACK's
// DLAEV2 and ZLAEV2 (the 2x2 symmetric and Hermitian eigen kernels), and of
// the correctly rounded hypotenuse and reciprocal square root they call
// beside the C library's hypot and 1/sqrt.  A
// figure, never a test: the best of five runs.  Optional argument:
// repetitions per run (default 400).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "crmath.h"
#include "qzt.h"
#include "rt.h"

extern "C" {
// LAPACK takes the off-diagonal element b between the two diagonal ones, so the calls below pass
// (a11, ar, a22) here but (a11, a22, ar) to the qzt kernels.
void dlaev2_(const double *a, const double *b, const double *c, double *rt1, double *rt2,
             double *cs1, double *sn1);
void zlaev2_(const std::complex<double> *a, const std::complex<double> *b,
             const std::complex<double> *c, double *rt1, double *rt2, double *cs1,
             std::complex<double> *sn1);
}

namespace {

constexpr int N = 1024;
// time_ns reads this both as its loop count and as its divisor, so main must set it before the
// first measurement.
int reps = 400;
// Writes to volatile objects can't be optimized away, so storing results here and in isink keeps
// the timed loops from being dropped as dead code.
volatile double sink;
volatile int isink;

// Best of five runs of reps passes over the N inputs.
template <class F> double time_ns(F body) {
  body();  // warm up
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) body();
    const auto t1 = std::chrono::steady_clock::now();
    // One pass makes N calls, so the default 400 passes make 409600 calls, and a run of 4.096 ms
    // counts as 10 ns per call. Converting reps to double first keeps the product out of int range
    // limits.
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / (double(reps) * N));
  }
  return best;
}

// A null ref prints the time alone and leaves ref_ns unused. Otherwise the ratio is ns / ref_ns,
// so above 1 the kernel is slower than its reference.
void row(const char *name, double ns, const char *ref = nullptr, double ref_ns = 0) {
  if (ref)
    std::printf("%-12s %8.1f ns   %-8s %8.1f ns   ratio %5.2f\n", name, ns, ref, ref_ns, ns / ref_ns);
  else
    std::printf("%-12s %8.1f ns\n", name, ns);
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  // atoi gives 0 for text that is not a number, and the lower bound of 1 then keeps the divisor in
  // time_ns from being zero.
  if (argc > 1) reps = std::max(1, std::atoi(argv[1]));
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> u(0.5, 1.0);
  // Random sign, mantissa in [0.5, 1) and exponent in [-spread, spread]. For spread 30, g() % 61
  // lies in 0..60 and e in -30..30, so magnitudes run from 2^-31 to below 2^30. The cast to int
  // comes before the subtraction, which would otherwise wrap around in unsigned arithmetic.
  auto val = [&](int spread) {
    const int e = int(g() % (2 * spread + 1)) - spread;
    return std::ldexp(u(g), e) * ((g() & 1) ? 1.0 : -1.0);
  };
  std::vector<double> a11(N), a22(N), ar(N), ai(N), p11(N), p22(N);
  std::vector<__float128> x11(N), x22(N), xr(N);
  std::vector<double> g4(4 * N), g8(8 * N);
  for (int i = 0; i < N; ++i) {
    a11[i] = val(30), a22[i] = val(30), ar[i] = val(30), ai[i] = val(30);
    // val(4) has magnitude from 2^-5 to below 2^4, so these lie in [0.125, 64): never zero, which
    // the reciprocal square roots below also rely on.
    p11[i] = std::fabs(val(4)) * 4, p22[i] = std::fabs(val(4)) * 4;  // positive diagonals
    // Widening a double to binary128 is exact, so qzt_xlju2 gets the same matrices as qzt_dlju2.
    x11[i] = a11[i], x22[i] = a22[i], xr[i] = ar[i];
    for (int k = 0; k < 4; ++k) g4[4 * i + k] = val(30);
    for (int k = 0; k < 8; ++k) g8[8 * i + k] = val(30);
  }
  // The lambdas capture these by reference and overwrite them on each call, so a sink store sees
  // only the last matrix of a pass.
  double o1, o2, o3, o4;
  __float128 q1, q2, q3;

  const double t_dlju2 = time_ns([&] {
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      // Declared inside the loop because it is passed by address: each call starts from 1,
      // whatever the previous one left there.
      int es = 1;
      acc += qzt_dlju2(&a11[i], &a22[i], &ar[i], &o1, &o2, &o3, &es);
    }
    isink = acc;
    sink = o1 + o2 + o3;
  });
  const double t_dljev2 = time_ns([&] {
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      int es = 0;
      acc += qzt_dljev2(&a11[i], &a22[i], &ar[i], &o1, &o2, &o3, &o4, &es);
    }
    isink = acc;
    sink = o1 + o2 + o3 + o4;
  });
  const double t_dlaev2 = time_ns([&] {
    for (int i = 0; i < N; ++i) dlaev2_(&a11[i], &ar[i], &a22[i], &o1, &o2, &o3, &o4);
    sink = o1 + o2 + o3 + o4;
  });
  const double t_dljv2 = time_ns([&] {
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      int es = -1;
      // Set afresh for each call, like es, since the kernel receives its address.
      double th = 0.8;
      acc += qzt_dljv2(&p11[i], &p22[i], &ar[i], &o1, &o2, &th, &es);
    }
    isink = acc;
    sink = o1 + o2;
  });
  const double t_zlju2 = time_ns([&] {
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      int es = 1;
      acc += qzt_zlju2(&a11[i], &a22[i], &ar[i], &ai[i], &o1, &o2, &o3, &o4, &es);
    }
    isink = acc;
    sink = o1 + o2 + o3 + o4;
  });
  std::vector<std::complex<double>> za(N), zb(N), zc(N);
  // ZLAEV2 takes the (1,2) element and implies its conjugate at (2,1), so the conjugate passed
  // here puts ar + i ai at (2,1). The arrays are filled before the timer starts, which keeps the
  // conversion out of ZLAEV2's time.
  for (int i = 0; i < N; ++i) za[i] = a11[i], zb[i] = {ar[i], -ai[i]}, zc[i] = a22[i];
  const double t_zlaev2 = time_ns([&] {
    std::complex<double> sn;
    for (int i = 0; i < N; ++i) zlaev2_(&za[i], &zb[i], &zc[i], &o1, &o2, &o3, &sn);
    sink = o1 + o2 + o3 + sn.real();
  });
  const double t_xlju2 = time_ns([&] {
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      int es = 1;
      acc += qzt_xlju2(&x11[i], &x22[i], &xr[i], &q1, &q2, &q3, &es);
    }
    isink = acc;
    // The narrowing to double happens once per pass of N calls, so it hardly adds to the time per
    // call.
    sink = double(q1 + q2 + q3);
  });
  const double t_dljsv2 = time_ns([&] {
    // Scratch for the output matrices, reused for each input; this u hides the random distribution
    // of the same name.
    double u[4], v[4];
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      const double *p = &g4[4 * i];
      int es[3] = {0, 0, 0};
      acc += qzt_dljsv2(p, p + 1, p + 2, p + 3, u, u + 1, u + 2, u + 3, v, v + 1, v + 2, v + 3,
                        &o1, &o2, es);
    }
    isink = acc;
    sink = o1 + o2;
  });
  const double t_zljsv2 = time_ns([&] {
    double u[8], v[8];
    int acc = 0;
    for (int i = 0; i < N; ++i) {
      // Each matrix takes eight consecutive doubles of g8, so input i starts at 8 * i.
      const double *p = &g8[8 * i];
      int es[3] = {0, 0, 0};
      acc += qzt_zljsv2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, u, u + 1, u + 2,
                        u + 3, u + 4, u + 5, u + 6, u + 7, v, v + 1, v + 2, v + 3, v + 4, v + 5,
                        v + 6, v + 7, &o1, &o2, es);
    }
    isink = acc;
    sink = o1 + o2;
  });

  // The correctly rounded hypotenuse the kernels call, beside the C
  // library's (not correctly rounded) one, on the same operands.
  const double t_crhypot = time_ns([&] {
    // Summing makes every result count, so no call can be skipped even if inlined. The reference
    // loop does the same additions, so both times include them.
    double s = 0;
    for (int i = 0; i < N; ++i) s += cr_hypot(a11[i], ar[i]);
    sink = s;
  });
  const double t_hypot = time_ns([&] {
    double s = 0;
    for (int i = 0; i < N; ++i) s += std::hypot(a11[i], ar[i]);
    sink = s;
  });

  // The correctly rounded reciprocal square root of the hyperbolic kernels,
  // beside the library's square root and a division, on positive operands.
  const double t_crrsqrt = time_ns([&] {
    double s = 0;
    for (int i = 0; i < N; ++i) s += cr_rsqrt(p11[i]);
    sink = s;
  });
  const double t_rsqrt = time_ns([&] {
    double s = 0;
    for (int i = 0; i < N; ++i) s += 1.0 / std::sqrt(p11[i]);
    sink = s;
  });

  std::printf("2x2 kernels, ns per call on random inputs (best of 5 runs of %d x %d calls)\n", reps, N);
  // One DLAEV2 measurement serves as the reference for both this row and the next.
  row("qzt_dlju2", t_dlju2, "DLAEV2", t_dlaev2);
  row("qzt_dljev2", t_dljev2, "DLAEV2", t_dlaev2);
  row("qzt_dljv2", t_dljv2);
  row("qzt_zlju2", t_zlju2, "ZLAEV2", t_zlaev2);
  row("qzt_xlju2", t_xlju2);
  row("qzt_dljsv2", t_dljsv2);
  row("qzt_zljsv2", t_zljsv2);
  row("cr_hypot", t_crhypot, "hypot", t_hypot);
  row("cr_rsqrt", t_crrsqrt, "1/sqrt", t_rsqrt);
  return 0;
}
