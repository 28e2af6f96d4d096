// XSWAP1: Hermitian interchange of rows and columns I and J (I <= J) of the
// lower triangle, restricted to the columns K..N; the two diagonal entries
// end real.
#include <utility>

#include "qla.h"
using namespace qla;

extern "C" void xswap1_(const i64 *n_, const i64 *k_, qcx *a_, const i64 *lda_, const i64 *i_,
                        const i64 *j_) {
  wcx *a = wk(a_);
  const i64 n = *n_, k = *k_, lda = *lda_, i = *i_, j = *j_;
  if (n <= 0) return;
  auto A = [&](i64 r, i64 c) -> wcx & { return a[(r - 1) + (c - 1) * lda]; };
  if (i == j) {
    A(i, i).im = 0;
    return;
  }
  for (i64 r = j + 1; r <= n; ++r) std::swap(A(r, i), A(r, j));
  for (i64 t = i + 1; t < j; ++t) {
    const wcx old = A(t, i);
    A(t, i) = conj(A(j, t));
    A(j, t) = conj(old);
  }
  for (i64 c = k; c < i; ++c) std::swap(A(i, c), A(j, c));
  A(j, i) = conj(A(j, i));
  std::swap(A(i, i), A(j, j));
  A(i, i).im = 0;
  A(j, j).im = 0;
}
