// Bodies shared by the real and complex level-1 routines (QSWAP/XSWAP,
// QSCAL/XSCAL, QNRM2/QXNRM2).  Products of complex elements are qla's
// complex products.
#ifndef QLA_BLAS1_BODY_H
#define QLA_BLAS1_BODY_H

#include <type_traits>

#include "crmath.h"
#include "qla.h"

namespace qla {

// Exchanges x and y (n logical elements each).
template <class T>
void swap_body(i64 n, T *x, i64 incx, T *y, i64 incy) {
  if (n <= 0) return;
  for (i64 i = 0, ix = start(n, incx), iy = start(n, incy); i < n; ++i, ix += incx, iy += incy) {
    const T t = x[ix];
    x[ix] = y[iy];
    y[iy] = t;
  }
}

// x := a*x; every element is multiplied, also for a = 0 or 1 (a is read
// only when there is an element).
template <class T>
void scal_body(i64 n, const T *a, T *x, i64 incx) {
  if (n <= 0 || incx <= 0) return;
  const T av = *a;
  for (i64 i = 0, ix = 0; i < n; ++i, ix += incx) x[ix] = av * x[ix];
}

// One value into the scaled sum of squares: scale*sqrt(ssq) is the norm of
// the values so far; no value is squared, so no square overflows or
// underflows.  Zeros are passed over.
inline void nrm2_add(wreal v, wreal &scale, wreal &ssq) {
  if (v == 0) return;
  const wreal a = qabs(v);
  if (scale < a) {
    const wreal r = scale / a;
    ssq = 1 + ssq * (r * r);
    scale = a;
  } else {
    const wreal r = a / scale;
    ssq = ssq + r * r;
  }
}

// Euclidean norm with one running scale and one scaled sum of squares; a
// complex element feeds its real and then its imaginary part.  A single
// real element is its magnitude.
template <class T>
wreal nrm2_body(i64 n, const T *x, i64 incx) {
  if (n <= 0 || incx <= 0) return 0;
  constexpr bool cplx = std::is_same_v<T, wcx>;
  if constexpr (!cplx) {
    if (n == 1) return qabs(x[0]);
  }
  wreal scale = 0, ssq = 1;
  for (i64 i = 0, ix = 0; i < n; ++i, ix += incx) {
    if constexpr (cplx) {
      nrm2_add(x[ix].re, scale, ssq);
      nrm2_add(x[ix].im, scale, ssq);
    } else {
      nrm2_add(x[ix], scale, ssq);
    }
  }
  return scale * cr_sqrtq(ssq);
}

}  // namespace qla

#endif
