// ?NRMOA: off(A), the Frobenius norm of the off-diagonal part of the
// unscaled Hermitian matrix, in the next higher real type.  See scale.h.
// The strict lower triangle, column by column, each entry widened exactly
// and multiplied by 2^-S, folded with the correctly rounded hypotenuse
// (complex: of the entry's modulus); the sum counts each entry once, so the
// result is multiplied by sqrt(2), rounded once.
#include "scale.h"

namespace tsj {

template <class W>
real_t<wider_t<W>> nrmoa(int n, const W *a, int lda, int s) {
  using H = real_t<wider_t<W>>;
  using T = fp<H>;
  if (n < 2) return 0;
  H r = 0;
  for (int j = 0; j < n - 1; ++j)
    for (int i = j + 1; i < n; ++i) r = T::hypot(r, modulus(widen(a[at(i, j, lda)], -s)));
  return r * T::sqrt(H(2));
}

#define QZT_NRMOA_INSTANTIATE(NAME, W) template real_t<wider_t<W>> nrmoa<W>(int, const W *, int, int);
QZT_NRMOA_ENTRIES(QZT_NRMOA_INSTANTIATE)

}  // namespace tsj

#define QZT_NRMOA_DEFINE(NAME, W) \
  extern "C" QZT_NRMOA_SIGNATURE(NAME, W) { return tsj::nrmoa<W>(*n, a, *lda, *s); }
QZT_NRMOA_ENTRIES(QZT_NRMOA_DEFINE)
