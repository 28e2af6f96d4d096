// q128_sums.h: sums of exact products of binary64 (binary32) factors in
// binary128, each step one exact-product addition crq::fma_dd (q128.h), so
// the same bits and flags as cr_fmaq on the widened factors.
//
//   lower_fma_dd(M, N, A, B, C, LDC): for the lower triangle of the N x N C
//     (rows k = i..N-1 of each column i), C(k,i) := C(k,i) + A(j,k) B(j,i)
//     for j = 0..M-1 in ascending order, one rounding per step.  A and B
//     are M x N, column-major, leading dimension M.  Four entries of a
//     column are formed together, each in its own order, so that their
//     steps overlap.
#ifndef CRMATH_Q128_SUMS_H
#define CRMATH_Q128_SUMS_H

#include <cstdint>

#include "q128.h"

namespace crq {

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
