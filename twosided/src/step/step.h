// step.h: one two-sided Jacobi transformation and its 2x2 wrappers.
//
//   trana<W>(N, A, LDA, V, LDV, AMAX, S, P, Q, TOL, INFO)            ?TRANA
//     One step on the pivot pair P < Q of A (lower triangle) accumulated in
//     V.  TOL in: the relative tolerance (real part); out: the sine-like
//     output T (0 when nothing was done).  INFO in: the kind (bit 0
//     cosine-tangent form, bit 1 hyperbolic); out: 0 not transformed, 2
//     transformed, 3 transformed and A rescaled by ?SCALA; -11 kind, -10
//     TOL < 0, -9 Q, -8 P, -6 AMAX < 0, -5 LDV, -3 LDA, -1 N (the smallest
//     failing position wins), -4 non-finite pivot block, -2 ?SCALA failed.
//   ljau2<W>(A11, A22, A21, CS, SN, INFO)                            ?LJAU2
//     The trigonometric rotation and eigenvalues of the pivot block from the
//     eigen kernel qzt_?ljev2 (INFO bit 0 in: tangent mode).  On success A11,
//     A22 become the eigenvalues; INFO |= 4 for the identity; a negative
//     kernel result is returned in INFO.
//   ljav2<W>(A11, A22, A21, CH, SH, INFO)                            ?LJAV2
//     The hyperbolic rotation from qzt_?ljv2 (CH in: the bound on |tanh|;
//     mode 1 for INFO = 0, else -1).  INFO out: the kernel's bits 1
//     (tangent) and 2 (clamped), |= 4 for the identity, or its negative
//     result; otherwise A11, A22 := fma(th, |A21|, A11), fma(th, |A21|, A22)
//     or, after a clamp, the diagonal of the transformed block H^H A H
//     rounded once.
#ifndef TSJ_STEP_H
#define TSJ_STEP_H

#include "eig_types.h"

namespace tsj {

template <class W>
void trana(int n, W *a, int lda, W *v, int ldv, real_t<W> &amax, int &s, int p, int q, W &tol,
           int &info);
template <class W>
void ljau2(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> &cs, W &sn, int &info);
template <class W>
void ljav2(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> &ch, W &sh, int &info);

}  // namespace tsj

#define QZT_TRANA_ENTRIES(X)     \
  X(STRANA, float)               \
  X(DTRANA, double)              \
  X(XTRANA, __float128)          \
  X(CTRANA, qzt::cx<float>)      \
  X(ZTRANA, qzt::cx<double>)     \
  X(WTRANA, qzt::cx<__float128>)
#define QZT_TRANA_SIGNATURE(NAME, W)                                                   \
  void NAME(const int *n, W *a, const int *lda, W *v, const int *ldv, tsj::real_t<W> *amax, \
            int *s, const int *p, const int *q, W *tol, int *info)
// The 2x2 wrappers (NAME, ROUTINE, R): real members take A21 and the sine-like
// value as one real, complex ones as real and imaginary parts.
#define QZT_LJA_ENTRIES(X)     \
  X(SLJAU2, ljau2, float)      \
  X(DLJAU2, ljau2, double)     \
  X(XLJAU2, ljau2, __float128) \
  X(SLJAV2, ljav2, float)      \
  X(DLJAV2, ljav2, double)     \
  X(XLJAV2, ljav2, __float128)
#define QZT_LJA_SIGNATURE(NAME, R) void NAME(R *a11, R *a22, const R *a21, R *c, R *s, int *info)
#define QZT_LJA_COMPLEX_ENTRIES(X) \
  X(CLJAU2, ljau2, float)          \
  X(ZLJAU2, ljau2, double)         \
  X(WLJAU2, ljau2, __float128)     \
  X(CLJAV2, ljav2, float)          \
  X(ZLJAV2, ljav2, double)         \
  X(WLJAV2, ljav2, __float128)
#define QZT_LJA_COMPLEX_SIGNATURE(NAME, R) \
  void NAME(R *a11, R *a22, const R *a21r, const R *a21i, R *c, R *sr, R *si, int *info)
#define QZT_TRANA_DECLARE(NAME, W) QZT_TRANA_SIGNATURE(NAME, W);
#define QZT_LJA_DECLARE(NAME, ROUTINE, R) QZT_LJA_SIGNATURE(NAME, R);
#define QZT_LJA_COMPLEX_DECLARE(NAME, ROUTINE, R) QZT_LJA_COMPLEX_SIGNATURE(NAME, R);
extern "C" {
QZT_TRANA_ENTRIES(QZT_TRANA_DECLARE)
QZT_LJA_ENTRIES(QZT_LJA_DECLARE)
QZT_LJA_COMPLEX_ENTRIES(QZT_LJA_COMPLEX_DECLARE)
}

#endif  // TSJ_STEP_H
