// q128_sums.h: sums of products with binary64 (binary32) factors in
// binary128: exact products, each step one exact-product addition
// crq::fma_dd (q128.h), so the same bits and flags as cr_fmaq on the
// widened factors; and rounded products by a widened multiplier.
//
//   lower_fma_dd(M, N, A, B, C, LDC): for the lower triangle of the N x N C
//     (rows k = i..N-1 of each column i), C(k,i) := C(k,i) + A(j,k) B(j,i)
//     for j = 0..M-1 in ascending order, one rounding per step.  A and B
//     are M x N, column-major, leading dimension M.  Four entries of a
//     column are formed together, each in its own order, so that their
//     steps overlap.
//   axpy_short(N, T, X, Y): Y[i] := Y[i] + X[i]*T for i = 0..N-1, each
//     product rounded and then the sum rounded, as the operators do (bits
//     and flags).  Meant for a multiplier widened from binary64 or
//     binary32: its significand then fits in 64 bits and each product
//     takes two 64-bit multiplies instead of four.  Any other T goes to
//     crq::axpy.
//   axpy2_short(N, T, U, X, Y, Z): axpy_short(N, T, X, Y) and
//     axpy_short(N, U, X, Z) side by side (X read once).
#ifndef CRMATH_Q128_SUMS_H
#define CRMATH_Q128_SUMS_H

#include <cstdint>

#include "q128.h"

namespace crq {

namespace detail {

// The product of normal operands as mul_sig<true, true>, for a second
// factor whose low word y0 is zero: two 64-bit multiplies.
[[gnu::always_inline]] inline u128 mul_sig_short(u64 sign, u64 x1, u64 x0, u64 y1, int e, u64 &lost) {
  u64 h0, p3;
  u64 p1 = mulx(x0, y1, h0);
  u64 p2 = mulx(x1, y1, p3);
  add2(p3, p2, 0, h0);
  const unsigned t = (unsigned)(p3 >> 48);
  const u64 m = (u64)t - 1;
  asm("addq %[m1], %[p1]\n\tadcq %[m2], %[p2]\n\tadcq %[m3], %[p3]"
      : [p3] "+r"(p3), [p2] "+r"(p2), [p1] "+r"(p1)
      : [m1] "r"(p1 & m), [m2] "r"(p2 & m), [m3] "r"(p3 & m)
      : "cc");
  return finish_g<true>(sign, p3, p2, p1, e + (int)t, lost);
}

// K columns at once, Y[k][i] := Y[k][i] + X[i]*T[k]: x[i] is read and
// taken apart once for all of them.
template <int K>
void axpy_short_cols(std::int64_t n, const q128 *t, const q128 *x, q128 *const *y) {
  using namespace detail;
  u64 th[K], t1[K];
  int et[K], lo = 1, hi = 0x7ffe;
  bool fast = true;
  for (int k = 0; k < K; ++k) {
    th[k] = hi64(t[k].bits);
    et[k] = (int)exp_of(th[k]);
    t1[k] = sig_top(th[k], lo64(t[k].bits));
    // The exponent fields of x[i] for which x[i] and every product are
    // normal (a carry of the product included).
    lo = 1 + BIAS - et[k] > lo ? 1 + BIAS - et[k] : lo;
    hi = 0x7ffc + BIAS - et[k] < hi ? 0x7ffc + BIAS - et[k] : hi;
    fast = fast && et[k] != 0 && et[k] != 0x7fff && (lo64(t[k].bits) << 15) == 0;
  }
  if (!fast || lo > hi) {
    for (int k = 0; k < K; ++k) axpy(n, t[k], x, y[k], false);
    return;
  }
  u64 lost = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const u64 xh = hi64(x[i].bits), xs = sig_hi(xh), xl = lo64(x[i].bits);
    const int ex = (int)exp_of(xh);
    if (__builtin_expect((unsigned)(ex - lo) > (unsigned)(hi - lo), 0)) {
      // A product out of the normal range, or a special x.
      for (int k = 0; k < K; ++k) y[k][i] = y[k][i] + x[i] * t[k];
      continue;
    }
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) {
      const u128 p = mul_sig_short((xh ^ th[k]) & SIGN64, xs, xl, t1[k], ex + et[k] - BIAS, lost);
      y[k][i].bits = add_lost<false>(hi64(y[k][i].bits), lo64(y[k][i].bits), hi64(p), lo64(p), lost);
    }
  }
  raise_inexact_nz(lost);
}

}  // namespace detail

inline void axpy_short(std::int64_t n, q128 t, const q128 *x, q128 *y) {
  detail::axpy_short_cols<1>(n, &t, x, &y);
}
inline void axpy2_short(std::int64_t n, q128 t, q128 u, const q128 *x, q128 *y, q128 *z) {
  const q128 tu[2] = {t, u};
  q128 *const yz[2] = {y, z};
  detail::axpy_short_cols<2>(n, tu, x, yz);
}

template <class R>
void lower_fma_dd(std::int64_t m, std::int64_t n, const R *a, const R *b, q128 *c, std::int64_t ldc) {
  for (std::int64_t i = 0; i < n; ++i) {
    const R *bi = b + i * m;
    std::int64_t k = i;
    for (; k + 4 <= n; k += 4) {
      const R *a0 = a + k * m, *a1 = a0 + m, *a2 = a1 + m, *a3 = a2 + m;
      q128 *ck = c + k + i * ldc;
      q128 s0 = ck[0], s1 = ck[1], s2 = ck[2], s3 = ck[3];
      for (std::int64_t j = 0; j < m; ++j) {
        const double y = bi[j];
        s0 = fma_dd(a0[j], y, s0);
        s1 = fma_dd(a1[j], y, s1);
        s2 = fma_dd(a2[j], y, s2);
        s3 = fma_dd(a3[j], y, s3);
      }
      ck[0] = s0, ck[1] = s1, ck[2] = s2, ck[3] = s3;
    }
    for (; k < n; ++k) {
      const R *ak = a + k * m;
      q128 s = c[k + i * ldc];
      for (std::int64_t j = 0; j < m; ++j) s = fma_dd(ak[j], bi[j], s);
      c[k + i * ldc] = s;
    }
  }
}

}  // namespace crq

#endif  // CRMATH_Q128_SUMS_H
