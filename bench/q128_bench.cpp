// Nanoseconds per binary128 operation of q128.h beside the platform's
// operators (GCC's soft-float routines) and cr_fmaq: one dependent chain
// (latency) and four independent chains (throughput) of add, multiply,
// divide and the exact-product addition, the fma in a chain and in
// independent updates, then a plain GEMM inner loop
// written once over the element type and run with both, and the same loop
// on crmath's vector update (crq::axpy), which is QGEMM's cost per
// multiply-add.  A figure, never a test: run it on a quiet
// machine.  Optional argument: repetitions (default 100).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "crmath.h"
#include "q128.h"
#include "rt.h"

namespace {

using crq::q128;
typedef __float128 Q;

constexpr int N = 1024;   // operands per pass (cache resident)
int reps = 100;
volatile unsigned long long sink;

unsigned long long low_bits(Q x) {
  unsigned long long b;
  std::memcpy(&b, &x, 8);
  return b;
}
unsigned long long low_bits(q128 x) { return (unsigned long long)x.bits; }

// The best of five timings of reps passes, per operation.
template <class F> double time_ns(F body, double ops_per_pass) {
  body();
  double best = 1e300;
  for (int k = 0; k < 5; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) body();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / (reps * ops_per_pass));
  }
  return best;
}

void row(const char *what, double ours, const char *ref, double theirs) {
  std::printf("%-22s %8.2f ns   %-18s %8.2f ns   ratio %5.2f\n", what, ours, ref, theirs, ours / theirs);
}

// One chain s = s op v[i], and four chains over v[i], v[i+1], v[i+2], v[i+3].
template <class T, class Op> double chain1(const std::vector<T> &v, Op op) {
  return time_ns([&] {
    T s = v[0];
    for (int i = 0; i < N; ++i) s = op(s, v[i]);
    sink = low_bits(s);
  }, N);
}
template <class T, class Op> double chain4(const std::vector<T> &v, Op op) {
  return time_ns([&] {
    T s0 = v[0], s1 = v[1], s2 = v[2], s3 = v[3];
    for (int i = 0; i < N; i += 4) {
      s0 = op(s0, v[i]);
      s1 = op(s1, v[i + 1]);
      s2 = op(s2, v[i + 2]);
      s3 = op(s3, v[i + 3]);
    }
    sink = low_bits(s0) ^ low_bits(s1) ^ low_bits(s2) ^ low_bits(s3);
  }, N);
}

// The "N", "N" loop of QGEMM with alpha = 1 and beta = 0: C(:, j) built as
// a sum of columns of A, the innermost loop down a column.
template <class T> void gemm_nn(int n, const T *a, const T *b, T *c) {
  for (int j = 0; j < n; ++j) {
    T *cj = c + (std::ptrdiff_t)j * n;
    for (int i = 0; i < n; ++i) cj[i] = T(0);
    for (int l = 0; l < n; ++l) {
      const T temp = b[l + (std::ptrdiff_t)j * n];
      const T *al = a + (std::ptrdiff_t)l * n;
      for (int i = 0; i < n; ++i) cj[i] = cj[i] + temp * al[i];
    }
  }
}
// The same loop with crmath's vector update in place of the innermost loop
// (as QGEMM runs it).
void gemm_nn_axpy(int n, const q128 *a, const q128 *b, q128 *c) {
  for (int j = 0; j < n; ++j) {
    q128 *cj = c + (std::ptrdiff_t)j * n;
    for (int i = 0; i < n; ++i) cj[i] = q128(0);
    for (int l = 0; l < n; ++l) crq::axpy(n, b[l + (std::ptrdiff_t)j * n], a + (std::ptrdiff_t)l * n, cj, true);
  }
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  if (argc > 1) reps = std::max(1, std::atoi(argv[1]));
  std::mt19937_64 g(1);
  std::uniform_real_distribution<double> u(0.5, 2.0);
  // Full 113-bit significands.  Sums: random signs (a bounded random walk
  // with cancellations); products and quotients: pairs v, 1/v, so that the
  // chains stay near 1.
  std::vector<Q> add_q(N), mul_q(N);
  std::vector<double> xd(N), yd(N);
  for (int i = 0; i < N; ++i) {
    const Q v = (Q)u(g) * (1 + (Q)(double)(g() >> 11) * 0x1p-106Q);
    add_q[i] = (g() & 1) ? v : -v;
    mul_q[i] = (i & 1) ? 1 / mul_q[i - 1] : v;
    xd[i] = u(g) * ((g() & 1) ? 1 : -1);
    yd[i] = u(g);
  }
  const std::vector<q128> add_o(add_q.begin(), add_q.end()), mul_o(mul_q.begin(), mul_q.end());
  std::printf("ns per operation, best of 5 runs of %d passes over %d operands\n", reps, N);

  // Inlined into the loops, as the operators are into the callers' loops.
  const auto qadd = [](auto s, auto v) __attribute__((always_inline)) { return s + v; };
  const auto qmul = [](auto s, auto v) __attribute__((always_inline)) { return s * v; };
  const auto qdiv = [](auto s, auto v) __attribute__((always_inline)) { return s / v; };
  row("add, one chain", chain1(add_o, qadd), "platform +", chain1(add_q, qadd));
  row("add, four chains", chain4(add_o, qadd), "platform +", chain4(add_q, qadd));
  row("mul, one chain", chain1(mul_o, qmul), "platform *", chain1(mul_q, qmul));
  row("mul, four chains", chain4(mul_o, qmul), "platform *", chain4(mul_q, qmul));
  row("div, one chain", chain1(mul_o, qdiv), "platform /", chain1(mul_q, qdiv));
  row("div, four chains", chain4(mul_o, qdiv), "platform /", chain4(mul_q, qdiv));

  // s = fma(x(i), y(i), s) with binary64 factors: ours and cr_fmaq of the
  // widened factors.
  const double f1 = time_ns([&] {
    q128 s = 0;
    for (int i = 0; i < N; ++i) s = crq::fma_dd(xd[i], yd[i], s);
    sink = low_bits(s);
  }, N);
  const double r1 = time_ns([&] {
    Q s = 0;
    for (int i = 0; i < N; ++i) s = cr_fmaq((Q)xd[i], (Q)yd[i], s);
    sink = low_bits(s);
  }, N);
  row("fma_dd, one chain", f1, "cr_fmaq", r1);
  const double f4 = time_ns([&] {
    q128 s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < N; i += 4) {
      s0 = crq::fma_dd(xd[i], yd[i], s0);
      s1 = crq::fma_dd(xd[i + 1], yd[i + 1], s1);
      s2 = crq::fma_dd(xd[i + 2], yd[i + 2], s2);
      s3 = crq::fma_dd(xd[i + 3], yd[i + 3], s3);
    }
    sink = low_bits(s0) ^ low_bits(s1) ^ low_bits(s2) ^ low_bits(s3);
  }, N);
  const double r4 = time_ns([&] {
    Q s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < N; i += 4) {
      s0 = cr_fmaq((Q)xd[i], (Q)yd[i], s0);
      s1 = cr_fmaq((Q)xd[i + 1], (Q)yd[i + 1], s1);
      s2 = cr_fmaq((Q)xd[i + 2], (Q)yd[i + 2], s2);
      s3 = cr_fmaq((Q)xd[i + 3], (Q)yd[i + 3], s3);
    }
    sink = low_bits(s0) ^ low_bits(s1) ^ low_bits(s2) ^ low_bits(s3);
  }, N);
  row("fma_dd, four chains", f4, "cr_fmaq", r4);

  // s = fma(x(i), y(i), s) in binary128 (the dot products of the
  // one-sided solvers), and r(i) = fma(y(i), t, x(i)) (their rotations),
  // ours and cr_fmaq.
  const std::vector<Q> fx(mul_q.begin(), mul_q.end());
  const std::vector<q128> fo(fx.begin(), fx.end());
  std::vector<Q> rq(N);
  std::vector<q128> ro(N);
  const Q tq = 0.3Q;
  const q128 to = tq;
  row("fma, one chain", time_ns([&] {
        q128 s = 0;
        for (int i = 0; i + 1 < N; ++i) s = crq::fma(fo[i], fo[i + 1], s);
        sink = low_bits(s);
      }, N - 1),
      "cr_fmaq", time_ns([&] {
        Q s = 0;
        for (int i = 0; i + 1 < N; ++i) s = cr_fmaq(fx[i], fx[i + 1], s);
        sink = low_bits(s);
      }, N - 1));
  row("fma, independent", time_ns([&] {
        for (int i = 0; i + 1 < N; ++i) ro[i] = crq::fma(fo[i + 1], to, add_o[i]);
        sink = low_bits(ro[7]);
      }, N - 1),
      "cr_fmaq", time_ns([&] {
        for (int i = 0; i + 1 < N; ++i) rq[i] = cr_fmaq(fx[i + 1], tq, add_q[i]);
        sink = low_bits(rq[7]);
      }, N - 1));

  // The GEMM loop at order 96 (three matrices in the cache), the same
  // template body over both element types; the results must agree.
  const int n = 96;
  std::vector<Q> aq(n * n), bq(n * n), cq(n * n);
  for (int i = 0; i < n * n; ++i) {
    aq[i] = add_q[i % N] * (Q)u(g);
    bq[i] = mul_q[(i * 7) % N];
  }
  const std::vector<q128> ao(aq.begin(), aq.end()), bo(bq.begin(), bq.end());
  std::vector<q128> co(n * n), cv(n * n);
  const int reps0 = reps;
  reps = std::max(1, reps / 50);
  const double go = time_ns([&] { gemm_nn(n, ao.data(), bo.data(), co.data()); }, (double)n * n * n);
  const double gv = time_ns([&] { gemm_nn_axpy(n, ao.data(), bo.data(), cv.data()); }, (double)n * n * n);
  const double gq = time_ns([&] { gemm_nn(n, aq.data(), bq.data(), cq.data()); }, (double)n * n * n);
  reps = reps0;
  row("GEMM c += t*a", go, "platform", gq);
  row("GEMM, crq::axpy", gv, "platform", gq);
  std::printf("GEMM results %s\n", std::memcmp(co.data(), cq.data(), sizeof(Q) * n * n) == 0 &&
                                          std::memcmp(cv.data(), cq.data(), sizeof(Q) * n * n) == 0
                                      ? "identical"
                                      : "DIFFER");
  return 0;
}
