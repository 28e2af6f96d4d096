// resid.h: the residual products of the checkers, every operation rounded to
// binary128 (complex products from four real products, qla's formulas).
//
//   subtract_product(M, N, K, A, LDA, B, LDB, C, LDC): C := C - A B, each
//     C(i,j) receiving its K products A(i,l) B(l,j) in ascending l, every
//     term formed (also for a zero B(l,j)).
//   sum_squares(M, N, C, LDC, S): S plus the squares of C, column by
//     column (a complex entry: real part, then imaginary part).
#ifndef TDATA_RESID_H
#define TDATA_RESID_H

#include <type_traits>

#include "q128.h"
#include "q128_sums.h"
#include "qla.h"
#include "tdata.h"

namespace tdata {

// Both in the working type of the binary128 linear algebra (qla::wreal,
// qla::wcx), whose bits the arrays hold.
template <class Q>
void subtract_product(i64 m, i64 n, i64 k, const Q *a_, i64 lda, const Q *b_, i64 ldb, Q *c_,
                      i64 ldc) {
  using qla::operator-;
  using qla::operator*;
  const auto *a = qla::wk(a_), *b = qla::wk(b_);
  auto *c = qla::wk(c_);
  for (i64 j = 0; j < n; ++j) {
    auto *cj = c + j * ldc;
    for (i64 l = 0; l < k; ++l) {
      const auto blj = b[l + j * ldb];
      const auto *al = a + l * lda;
      // Real data: c - a b is c + a (-b), the same rounding of the same
      // values (also for zeros and infinities), done by crq::axpy_short
      // (two-word products for the widened binary64 and binary32 entries),
      // unless b is a NaN, whose sign the negation would change.
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(blj)>, crq::q128>)
        if (!crq::isnan(blj)) {
          crq::axpy_short(m, -blj, al, cj);
          continue;
        }
      for (i64 i = 0; i < m; ++i) cj[i] = cj[i] - al[i] * blj;
    }
  }
}

template <class Q>
quad sum_squares(i64 m, i64 n, const Q *c, i64 ldc, quad s_) {
  qla::wreal s = s_;
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < m; ++i) s = add_squares(s, qla::wk(c[i + j * ldc]));
  return qla::api(s);
}

}  // namespace tdata

#endif  // TDATA_RESID_H
