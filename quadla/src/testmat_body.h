// Bodies shared by the real and complex random test matrices (QLARGE/XLARGE,
// QLAGSY/XLAGHE): the same reflections with the routines of the element
// type, the transpose becoming the conjugate transpose.
#ifndef QLA_TESTMAT_BODY_H
#define QLA_TESTMAT_BODY_H

#include <type_traits>

#include "qla.h"

namespace qla {

// The BLAS and random-number routines of each element type under one name.
inline void larnv(i64 idist, i64 *iseed, i64 n, wreal *x) { qlarnv_(&idist, iseed, &n, api(x)); }
inline void larnv(i64 idist, i64 *iseed, i64 n, wcx *x) { xlarnv_(&idist, iseed, &n, api(x)); }
inline void gemv(const char *trans, i64 m, i64 n, wreal alpha, const wreal *a, i64 lda,
                 const wreal *x, wreal beta, wreal *y) {
  const i64 one = 1;
  qgemv_(trans, &m, &n, api(&alpha), api(a), &lda, api(x), &one, api(&beta), api(y), &one, 1);
}
inline void gemv(const char *trans, i64 m, i64 n, wcx alpha, const wcx *a, i64 lda,
                 const wcx *x, wcx beta, wcx *y) {
  const i64 one = 1;
  xgemv_(trans, &m, &n, api(&alpha), api(a), &lda, api(x), &one, api(&beta), api(y), &one, 1);
}
// A := alpha*x*y^T + A, for the complex type alpha*x*y^H + A.
inline void ger(i64 m, i64 n, wreal alpha, const wreal *x, const wreal *y, wreal *a, i64 lda) {
  const i64 one = 1;
  qger_(&m, &n, api(&alpha), api(x), &one, api(y), &one, api(a), &lda);
}
inline void ger(i64 m, i64 n, wcx alpha, const wcx *x, const wcx *y, wcx *a, i64 lda) {
  const i64 one = 1;
  xgerc_(&m, &n, api(&alpha), api(x), &one, api(y), &one, api(a), &lda);
}
inline void symv(i64 n, wreal alpha, const wreal *a, i64 lda, const wreal *x, wreal beta,
                 wreal *y) {
  const i64 one = 1;
  qsymv_("L", &n, api(&alpha), api(a), &lda, api(x), &one, api(&beta), api(y), &one, 1);
}
inline void symv(i64 n, wcx alpha, const wcx *a, i64 lda, const wcx *x, wcx beta, wcx *y) {
  const i64 one = 1;
  xhemv_("L", &n, api(&alpha), api(a), &lda, api(x), &one, api(&beta), api(y), &one, 1);
}
// x^T y, for the complex type x^H y.
inline wreal dot(i64 n, const wreal *x, const wreal *y) {
  const i64 one = 1;
  return qdot_(&n, api(x), &one, api(y), &one);
}
inline wcx dot(i64 n, const wcx *x, const wcx *y) {
  const i64 one = 1;
  return wk(xdotc_(&n, api(x), &one, api(y), &one));
}
inline void axpy(i64 n, wreal alpha, const wreal *x, wreal *y) {
  const i64 one = 1;
  qaxpy_(&n, api(&alpha), api(x), &one, api(y), &one);
}
inline void axpy(i64 n, wcx alpha, const wcx *x, wcx *y) {
  const i64 one = 1;
  xaxpy_(&n, api(&alpha), api(x), &one, api(y), &one);
}
// The lower triangle of A := alpha*x*y^T + alpha*y*x^T + A (Hermitian:
// alpha*x*y^H + conj(alpha)*y*x^H + A).
inline void syr2(i64 n, wreal alpha, const wreal *x, const wreal *y, wreal *a, i64 lda) {
  const i64 one = 1;
  qsyr2_("L", &n, api(&alpha), api(x), &one, api(y), &one, api(a), &lda, 1);
}
inline void syr2(i64 n, wcx alpha, const wcx *x, const wcx *y, wcx *a, i64 lda) {
  const i64 one = 1;
  xher2_("L", &n, api(&alpha), api(x), &one, api(y), &one, api(a), &lda, 1);
}
inline wreal neg(wreal a) { return -a; }
inline wcx neg(wcx a) { return wcx{-a.re, -a.im}; }
// op(A) = A^T, for the complex type A^H.
template <class T> constexpr const char *trans_of = std::is_same_v<T, wcx> ? "C" : "T";

// A := U*A*U^T (U*A*U^H) with U the product of N Householder reflections of
// normal random vectors (lengths 1, 2, ..., N).
template <class T>
void large_body(const char *name6, i64 n, T *a, i64 lda, i64 *iseed, T *work, i64 *info) {
  *info = 0;
  if (n < 0) *info = -1;
  else if (lda < (n > 1 ? n : 1)) *info = -3;
  if (*info < 0) {
    report(name6, -*info);
    return;
  }
  const T one = of_real<T>(1), zero = of_real<T>(0);
  for (i64 i = n; i >= 1; --i) {
    const i64 len = n - i + 1;
    larnv(3, iseed, len, work);
    T wa;
    const T tau = reflector(len, work, wa);
    const T mtau = neg(tau);
    T *ai = a + (i - 1), *aci = a + (i - 1) * lda, *y = work + n;
    gemv(trans_of<T>, len, n, one, ai, lda, work, zero, y);
    ger(len, n, mtau, work, y, ai, lda);
    gemv("N", n, len, one, aci, lda, work, zero, y);
    ger(n, len, mtau, y, work, aci, lda);
  }
}

// A random symmetric (Hermitian) matrix with eigenvalues D: diag(D) under
// N-1 random two-sided Householder reflections, then reduced to K
// subdiagonals.  Only the lower triangle is worked on; the upper one is its
// (conjugate) mirror at the end.
template <class T>
void lagsy_body(const char *name6, i64 n, i64 k, const wreal *d, T *a, i64 lda, i64 *iseed,
                T *work, i64 *info) {
  *info = 0;
  if (n < 0) *info = -1;
  else if (k < 0 || k > n - 1) *info = -2;
  else if (lda < (n > 1 ? n : 1)) *info = -5;
  if (*info < 0) {
    report(name6, -*info);
    return;
  }
  auto A = [&](i64 i, i64 j) -> T & { return a[(i - 1) + (j - 1) * lda]; };
  const T half = of_real<T>(0.5Q), zero = of_real<T>(0), mone = of_real<T>(-1),
          one = of_real<T>(1);
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(i, j) = zero;
  for (i64 i = 1; i <= n; ++i) A(i, i) = of_real<T>(d[i - 1]);

  if (k == 0) {
    // No reflection keeps the spectrum and leaves no subdiagonal: the only
    // such matrix is diag(D) itself.  The draws are consumed all the same.
    for (i64 i = n - 1; i >= 1; --i) larnv(3, iseed, n - i + 1, work);
  } else {
    for (i64 i = n - 1; i >= 1; --i) {
      const i64 m = n - i + 1;
      larnv(3, iseed, m, work);
      T wa;
      const T tau = reflector(m, work, wa);
      symv(m, tau, &A(i, i), lda, work, zero, work + n);
      const T alpha = neg((half * tau) * dot(m, work + n, work));
      axpy(m, alpha, work, work + n);
      syr2(m, mone, work, work + n, &A(i, i), lda);
    }
    // Band reduction: annihilate below the K-th subdiagonal column by column.
    for (i64 i = 1; i <= n - 1 - k; ++i) {
      const i64 m = n - k - i + 1, km1 = k - 1;
      T *u = &A(k + i, i);
      T wa;
      const T tau = reflector(m, u, wa);
      const T mtau = neg(tau);
      if (km1 > 0) {
        gemv(trans_of<T>, m, km1, one, &A(k + i, i + 1), lda, u, zero, work);
        ger(m, km1, mtau, u, work, &A(k + i, i + 1), lda);
      }
      symv(m, tau, &A(k + i, k + i), lda, u, zero, work);
      const T alpha = neg((half * tau) * dot(m, work, u));
      axpy(m, alpha, u, work);
      syr2(m, mone, u, work, &A(k + i, k + i), lda);
      A(k + i, i) = neg(wa);
      for (i64 j = k + i + 1; j <= n; ++j) A(j, i) = zero;
    }
  }
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = j + 1; i <= n; ++i) A(j, i) = conj(A(i, j));
}

}  // namespace qla

#endif
