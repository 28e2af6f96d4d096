// scale2.h: exact scaling of arrays by a power of two (internal).
// Multiplying by 2^k is one correctly rounded operation, identical to
// ldexp, whenever 2^k is a normal value; beyond that (far scalings of tiny
// values) ldexp is applied entry by entry.
#ifndef OSJ_SCALE2_H
#define OSJ_SCALE2_H

#include "osj_types.h"

namespace osj {

template <class R> inline void scale_vec(std::ptrdiff_t len, R *x, int k) {
  using T = rtraits<R>;
  if (k == 0) return;
  if (k >= T::emin - 1 && k <= T::emax - 1) {
    // 2^k is a normal value: one multiplication per entry.
    const R p = scal2(R(1), k);
    for (std::ptrdiff_t i = 0; i < len; ++i) x[i] = x[i] * p;
    return;
  }
  for (std::ptrdiff_t i = 0; i < len; ++i) x[i] = scal2(x[i], k);
}

template <class R> inline void scale_vec(std::ptrdiff_t len, cplx<R> *x, int k) {
  if (len > 0) scale_vec(2 * len, &x[0].re, k);
}

// Rows 1..M of columns 1..N of a column-major array.
template <class W>
inline void scale_matrix(int m, int n, W *g, int ldg, int k) {
  for (int j = 0; j < n; ++j) scale_vec(static_cast<std::ptrdiff_t>(m), g + at(0, j, ldg), k);
}

}  // namespace osj

#endif  // OSJ_SCALE2_H
