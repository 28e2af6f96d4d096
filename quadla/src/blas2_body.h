// Bodies shared by the real and complex level-2 routines (QGEMV/XGEMV,
// QGER/XGERC, QSYMV/XHEMV, QSYR/XHER).  For the real type conj() is the
// identity and the diagonal is taken as it is.
#ifndef QLA_BLAS2_BODY_H
#define QLA_BLAS2_BODY_H

#include <type_traits>

#include "qla.h"
#include "syr_check.h"

namespace qla {

inline wreal real_diag(wreal a) { return a; }
inline wcx real_diag(wcx a) { return wcx{a.re, 0}; }
// A diagonal entry plus p: of the Hermitian form only the real parts.
inline wreal diag_add(wreal a, wreal p) { return a + p; }
inline wcx diag_add(wcx a, wcx p) { return wcx{a.re + p.re, 0}; }

// y := beta*y over leny logical elements (unless beta = 1); +0 for beta = 0.
template <class T>
void scale_y(i64 leny, T beta, T *y, i64 incy) {
  if (is_one(beta)) return;
  i64 iy = start(leny, incy);
  if (is_zero(beta))
    for (i64 i = 0; i < leny; ++i, iy += incy) y[iy] = zero_of(beta);
  else
    for (i64 i = 0; i < leny; ++i, iy += incy) y[iy] = beta * y[iy];
}

template <class T>
void gemv_body(const char *name6, const char *trans, i64 m, i64 n, T alpha, const T *a, i64 lda,
               const T *x, i64 incx, T beta, T *y, i64 incy) {
  const bool notr = opt(trans, "N"), conjt = opt(trans, "C");
  i64 info = 0;
  if (!notr && !conjt && !opt(trans, "T")) info = 1;
  else if (m < 0) info = 2;
  else if (n < 0) info = 3;
  else if (lda < (m > 1 ? m : 1)) info = 6;
  else if (incx == 0) info = 8;
  else if (incy == 0) info = 11;
  if (info != 0) {
    report(name6, info);
    return;
  }
  if (m == 0 || n == 0 || (is_zero(alpha) && is_one(beta))) return;
  const i64 lenx = notr ? n : m, leny = notr ? m : n;
  const i64 kx = start(lenx, incx), ky = start(leny, incy);
  scale_y(leny, beta, y, incy);
  if (is_zero(alpha)) return;
  if (notr) {
    for (i64 j = 0, jx = kx; j < n; ++j, jx += incx) {
      const T t = alpha * x[jx];
      const T *aj = a + j * lda;
      if (incy == 1)
        update<true>(m, t, aj, y);
      else
        for (i64 i = 0, iy = ky; i < m; ++i, iy += incy) y[iy] = y[iy] + t * aj[i];
    }
  } else {
    // A zero entry of A times a finite x(i) is a zero, and adding a zero
    // leaves the sum as it is (a sum that starts at +0 is never -0 when
    // rounding to nearest).  So with a finite x the zeros at both ends of a
    // column are passed over: the same bits, and a column of zeros, as in
    // the random transformations of a sparse start, costs no product.
    bool xfinite = true;
    for (i64 i = 0, ix = kx; i < m && xfinite; ++i, ix += incx) xfinite = is_finite(x[ix]);
    const auto span = [&](const T *aj, i64 &i0, i64 &i1) {
      i0 = 0, i1 = m;
      if (xfinite) {
        while (i0 < i1 && zero_bits(aj[i0])) ++i0;
        while (i1 > i0 && zero_bits(aj[i1 - 1])) --i1;
      }
    };
    for (i64 j = 0, jy = ky; j < n; ++j, jy += incy) {
      const T *aj = a + j * lda;
      i64 i0, i1;
      span(aj, i0, i1);
      T t = zero_of(alpha);
      if (!conjt && incx == 1 && j + 1 < n && i0 < i1) {
        // Two columns side by side over the union of their spans (the
        // zeros it takes in change no bit): two sums in flight at once.
        const T *ak = aj + lda;
        i64 k0, k1;
        span(ak, k0, k1);
        if (k0 < k1) {
          const i64 lo = i0 < k0 ? i0 : k0, hi = i1 > k1 ? i1 : k1;
          T u = zero_of(alpha);
          dotu2(hi - lo, t, u, aj + lo, ak + lo, x + lo);
          y[jy] = y[jy] + alpha * t;
          ++j, jy += incy;
          y[jy] = y[jy] + alpha * u;
          continue;
        }
      }
      if (conjt)
        for (i64 i = i0, ix = kx + i0 * incx; i < i1; ++i, ix += incx) t = t + conj(aj[i]) * x[ix];
      else if (incx == 1)
        t = dotu(i1 - i0, t, aj + i0, x + i0);
      else
        for (i64 i = i0, ix = kx + i0 * incx; i < i1; ++i, ix += incx) t = t + aj[i] * x[ix];
      y[jy] = y[jy] + alpha * t;
    }
  }
}

// A := alpha*x*y^T + A (CONJ: alpha*x*y^H + A); a column with y_j = 0 is skipped.
template <class T, bool CONJ>
void ger_body(const char *name6, i64 m, i64 n, T alpha, const T *x, i64 incx, const T *y,
              i64 incy, T *a, i64 lda) {
  i64 info = 0;
  if (m < 0) info = 1;
  else if (n < 0) info = 2;
  else if (incx == 0) info = 5;
  else if (incy == 0) info = 7;
  else if (lda < (m > 1 ? m : 1)) info = 9;
  if (info != 0) {
    report(name6, info);
    return;
  }
  if (m == 0 || n == 0 || is_zero(alpha)) return;
  const i64 kx = start(m, incx);
  for (i64 j = 0, jy = start(n, incy); j < n; ++j, jy += incy) {
    if (is_zero(y[jy])) continue;
    const T t = alpha * (CONJ ? conj(y[jy]) : y[jy]);
    T *aj = a + j * lda;
    if (incx == 1)
      update<false>(m, t, x, aj);
    else
      for (i64 i = 0, ix = kx; i < m; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
  }
}

// y := alpha*A*x + beta*y with A symmetric (Hermitian) given by one triangle.
template <class T>
void symv_body(const char *name6, const char *uplo, i64 n, T alpha, const T *a, i64 lda,
               const T *x, i64 incx, T beta, T *y, i64 incy) {
  const bool upper = opt(uplo, "U");
  i64 info = 0;
  if (!upper && !opt(uplo, "L")) info = 1;
  else if (n < 0) info = 2;
  else if (lda < (n > 1 ? n : 1)) info = 5;
  else if (incx == 0) info = 7;
  else if (incy == 0) info = 10;
  if (info != 0) {
    report(name6, info);
    return;
  }
  if (n == 0 || (is_zero(alpha) && is_one(beta))) return;
  const i64 kx = start(n, incx), ky = start(n, incy);
  scale_y(n, beta, y, incy);
  if (is_zero(alpha)) return;
  if (upper) {
    for (i64 j = 0, jx = kx, jy = ky; j < n; ++j, jx += incx, jy += incy) {
      const T *aj = a + j * lda;
      const T t1 = alpha * x[jx];
      T t2 = zero_of(alpha);
      for (i64 i = 0, ix = kx, iy = ky; i < j; ++i, ix += incx, iy += incy) {
        y[iy] = y[iy] + t1 * aj[i];
        t2 = t2 + conj(aj[i]) * x[ix];
      }
      y[jy] = (y[jy] + t1 * real_diag(aj[j])) + alpha * t2;
    }
  } else {
    for (i64 j = 0, jx = kx, jy = ky; j < n; ++j, jx += incx, jy += incy) {
      const T *aj = a + j * lda;
      const T t1 = alpha * x[jx];
      y[jy] = y[jy] + t1 * real_diag(aj[j]);
      T t2 = zero_of(alpha);
      for (i64 i = j + 1, ix = jx + incx, iy = jy + incy; i < n; ++i, ix += incx, iy += incy) {
        y[iy] = y[iy] + t1 * aj[i];
        t2 = t2 + conj(aj[i]) * x[ix];
      }
      y[jy] = y[jy] + alpha * t2;
    }
  }
}

// A := alpha*x*x^T + A (Hermitian: alpha*x*x^H + A, alpha real) on one
// triangle; a column with x_j = 0 is skipped, where the Hermitian form
// still sets the imaginary part of the diagonal entry to +0, as it does in
// every column.
template <class T>
void syr_body(const char *name6, const char *uplo, i64 n, const wreal *alpha_, const T *x,
              i64 incx, T *a, i64 lda) {
  constexpr bool cplx = std::is_same_v<T, wcx>;
  if (!syr_checks(name6, uplo, n, incx, lda)) return;
  const wreal alpha = *alpha_;
  if (n == 0 || alpha == 0) return;
  const bool upper = opt(uplo, "U");
  const i64 kx = start(n, incx);
  const T al = of_real<T>(alpha);
  for (i64 j = 0, jx = kx; j < n; ++j, jx += incx) {
    T *aj = a + j * lda;
    if (is_zero(x[jx])) {
      if constexpr (cplx) aj[j] = real_diag(aj[j]);
      continue;
    }
    const T t = al * conj(x[jx]);
    if (upper) {
      for (i64 i = 0, ix = kx; i < j; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
      aj[j] = diag_add(aj[j], x[jx] * t);
    } else {
      // The complex form takes t*x_j here (the operands' order decides which
      // NaN a product of two NaNs returns).
      if constexpr (cplx)
        aj[j] = diag_add(aj[j], t * x[jx]);
      else
        aj[j] = diag_add(aj[j], x[jx] * t);
      for (i64 i = j + 1, ix = jx + incx; i < n; ++i, ix += incx) aj[i] = aj[i] + x[ix] * t;
    }
  }
}

}  // namespace qla

#endif
