// qresid.h: the residual products of the checkers, every operation rounded to
// binary128 (complex products from four real products, qla's formulas).
//
//   subtract_product(M, N, K, A, LDA, B, LDB, C, LDC): C := C - A B, each
//     C(i,j) receiving its K products A(i,l) B(l,j) in ascending l, every
//     term formed (also for a zero B(l,j)).
//   sum_squares(M, N, C, LDC, S): S plus the squares of C, column by
//     column (a complex entry: real part, then imaginary part).
#ifndef GEN_QRESID_H
#define GEN_QRESID_H

#include <type_traits>

#include "gentypes.h"
#include "q128.h"
#include "q128_sums.h"
#include "qla.h"

namespace gen_common {

// Both in the working type of the binary128 linear algebra (qla::wreal,
// qla::wcx), whose bits the arrays hold.
template <class Q>
void subtract_product(i64 m, i64 n, i64 k, const Q *a_, i64 lda, const Q *b_, i64 ldb, Q *c_,
                      i64 ldc) {
  using qla::operator-;
  using qla::operator*;
  const auto *a = qla::wk(a_), *b = qla::wk(b_);
  auto *c = qla::wk(c_);
  constexpr bool real = std::is_same_v<std::remove_cvref_t<decltype(*a)>, crq::q128>;
  // C(:,j) := C(:,j) - A(:,l) B(l,j), one term of each entry of column j.
  auto step = [&](i64 j, i64 l) {
    const auto blj = b[l + j * ldb];
    const auto *al = a + l * lda;
    auto *cj = c + j * ldc;
    // Real data: c - a b is c + a (-b), the same rounding of the same
    // values (also for zeros and infinities), done by crq::axpy_short
    // (two-word products for the widened binary64 and binary32 entries),
    // unless b is a NaN, whose sign the negation would change.
    if constexpr (real)
      if (!crq::isnan(blj)) {
        crq::axpy_short(m, -blj, al, cj);
        return;
      }
    for (i64 i = 0; i < m; ++i) cj[i] = cj[i] - al[i] * blj;
  };
  i64 j = 0;
  // Real data: two columns side by side (A's column read once for both),
  // each entry still taking its terms in ascending l.
  if constexpr (real)
    for (; j + 2 <= n; j += 2)
      for (i64 l = 0; l < k; ++l) {
        const auto b0 = b[l + j * ldb], b1 = b[l + (j + 1) * ldb];
        if (crq::isnan(b0) || crq::isnan(b1)) {
          step(j, l);
          step(j + 1, l);
        } else {
          crq::axpy2_short(m, -b0, -b1, a + l * lda, c + j * ldc, c + (j + 1) * ldc);
        }
      }
  for (; j < n; ++j)
    for (i64 l = 0; l < k; ++l) step(j, l);
}

template <class Q>
quad sum_squares(i64 m, i64 n, const Q *c, i64 ldc, quad s_) {
  qla::wreal s = s_;
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < m; ++i) s = add_squares(s, qla::wk(c[i + j * ldc]));
  return qla::api(s);
}

}  // namespace gen_common

#endif  // GEN_QRESID_H
