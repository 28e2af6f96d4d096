// qla.h: binary128 BLAS and LAPACK subset for the test-data generators.
//
// Every routine has the argument list of its reference BLAS/LAPACK
// namesake (D or Z in place of Q or X): arguments by pointer, integers as
// int64_t, character arguments followed at the end by their hidden lengths
// (size_t), as a Fortran caller passes them.  Real elements are __float128;
// complex elements are qcx (real part, then imaginary part, 32 bytes).
//
// Arithmetic is one separately rounded binary128 operation at a time: no
// fused multiply-add, no reassociation, complex products and quotients by
// the plain formulas of qcx below.
#ifndef QLA_H
#define QLA_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <quadmath.h>

#include "qzt/cx.h"
#include "rt.h"

using qreal = __float128;

// Complex binary128.  Layout-compatible with a Fortran COMPLEX(16).
using qcx = qzt::cx<qreal>;

extern "C" {

// Our XERBLA with a 64-bit position (run time object qzt_xerbla64).
void xerbla_(const char *srname, const std::int64_t *info, std::size_t len);

// ---------------------------------------------------------------- BLAS 1
std::int64_t iqamax_(const std::int64_t *n, const qreal *dx, const std::int64_t *incx);
void qswap_(const std::int64_t *n, qreal *dx, const std::int64_t *incx, qreal *dy,
            const std::int64_t *incy);
void qscal_(const std::int64_t *n, const qreal *da, qreal *dx, const std::int64_t *incx);
void qrot_(const std::int64_t *n, qreal *dx, const std::int64_t *incx, qreal *dy,
           const std::int64_t *incy, const qreal *c, const qreal *s);
void xqscal_(const std::int64_t *n, const qreal *da, qcx *zx, const std::int64_t *incx);
void xswap_(const std::int64_t *n, qcx *zx, const std::int64_t *incx, qcx *zy,
            const std::int64_t *incy);
qreal qnrm2_(const std::int64_t *n, const qreal *x, const std::int64_t *incx);
qreal qdot_(const std::int64_t *n, const qreal *dx, const std::int64_t *incx, const qreal *dy,
            const std::int64_t *incy);
void qaxpy_(const std::int64_t *n, const qreal *da, const qreal *dx, const std::int64_t *incx,
            qreal *dy, const std::int64_t *incy);
qreal qxnrm2_(const std::int64_t *n, const qcx *x, const std::int64_t *incx);
void xscal_(const std::int64_t *n, const qcx *za, qcx *zx, const std::int64_t *incx);
qcx xdotc_(const std::int64_t *n, const qcx *zx, const std::int64_t *incx, const qcx *zy,
           const std::int64_t *incy);
void xaxpy_(const std::int64_t *n, const qcx *za, const qcx *zx, const std::int64_t *incx,
            qcx *zy, const std::int64_t *incy);
qreal qxabs1_(const qcx *z);

// ---------------------------------------------------------------- BLAS 2
void qgemv_(const char *trans, const std::int64_t *m, const std::int64_t *n, const qreal *alpha,
            const qreal *a, const std::int64_t *lda, const qreal *x, const std::int64_t *incx,
            const qreal *beta, qreal *y, const std::int64_t *incy, std::size_t ltrans);
void xgemv_(const char *trans, const std::int64_t *m, const std::int64_t *n, const qcx *alpha,
            const qcx *a, const std::int64_t *lda, const qcx *x, const std::int64_t *incx,
            const qcx *beta, qcx *y, const std::int64_t *incy, std::size_t ltrans);
void qger_(const std::int64_t *m, const std::int64_t *n, const qreal *alpha, const qreal *x,
           const std::int64_t *incx, const qreal *y, const std::int64_t *incy, qreal *a,
           const std::int64_t *lda);
void xgerc_(const std::int64_t *m, const std::int64_t *n, const qcx *alpha, const qcx *x,
            const std::int64_t *incx, const qcx *y, const std::int64_t *incy, qcx *a,
            const std::int64_t *lda);
void qsymv_(const char *uplo, const std::int64_t *n, const qreal *alpha, const qreal *a,
            const std::int64_t *lda, const qreal *x, const std::int64_t *incx, const qreal *beta,
            qreal *y, const std::int64_t *incy, std::size_t luplo);
void xhemv_(const char *uplo, const std::int64_t *n, const qcx *alpha, const qcx *a,
            const std::int64_t *lda, const qcx *x, const std::int64_t *incx, const qcx *beta,
            qcx *y, const std::int64_t *incy, std::size_t luplo);
void qsyr_(const char *uplo, const std::int64_t *n, const qreal *alpha, const qreal *x,
           const std::int64_t *incx, qreal *a, const std::int64_t *lda, std::size_t luplo);
void xher_(const char *uplo, const std::int64_t *n, const qreal *alpha, const qcx *x,
           const std::int64_t *incx, qcx *a, const std::int64_t *lda, std::size_t luplo);
void qsyr2_(const char *uplo, const std::int64_t *n, const qreal *alpha, const qreal *x,
            const std::int64_t *incx, const qreal *y, const std::int64_t *incy, qreal *a,
            const std::int64_t *lda, std::size_t luplo);
void xher2_(const char *uplo, const std::int64_t *n, const qcx *alpha, const qcx *x,
            const std::int64_t *incx, const qcx *y, const std::int64_t *incy, qcx *a,
            const std::int64_t *lda, std::size_t luplo);

// ---------------------------------------------------------------- BLAS 3, initialisation
void qgemm_(const char *transa, const char *transb, const std::int64_t *m, const std::int64_t *n,
            const std::int64_t *k, const qreal *alpha, const qreal *a, const std::int64_t *lda,
            const qreal *b, const std::int64_t *ldb, const qreal *beta, qreal *c,
            const std::int64_t *ldc, std::size_t ltransa, std::size_t ltransb);
void xgemm_(const char *transa, const char *transb, const std::int64_t *m, const std::int64_t *n,
            const std::int64_t *k, const qcx *alpha, const qcx *a, const std::int64_t *lda,
            const qcx *b, const std::int64_t *ldb, const qcx *beta, qcx *c,
            const std::int64_t *ldc, std::size_t ltransa, std::size_t ltransb);
void qlaset_(const char *uplo, const std::int64_t *m, const std::int64_t *n, const qreal *alpha,
             const qreal *beta, qreal *a, const std::int64_t *lda, std::size_t luplo);
void xlaset_(const char *uplo, const std::int64_t *m, const std::int64_t *n, const qcx *alpha,
             const qcx *beta, qcx *a, const std::int64_t *lda, std::size_t luplo);
void xlacgv_(const std::int64_t *n, qcx *x, const std::int64_t *incx);

// ---------------------------------------------------------------- random numbers
qreal qlaran_(std::int64_t *iseed);
void qlaruv_(std::int64_t *iseed, const std::int64_t *n, qreal *x);
void qlarnv_(const std::int64_t *idist, std::int64_t *iseed, const std::int64_t *n, qreal *x);
void xlarnv_(const std::int64_t *idist, std::int64_t *iseed, const std::int64_t *n, qcx *x);
qreal qlarnd_(const std::int64_t *idist, std::int64_t *iseed);
qcx xlarnd_(const std::int64_t *idist, std::int64_t *iseed);

// ---------------------------------------------------------------- random transformations
void qlaror_(const char *side, const char *init, const std::int64_t *m, const std::int64_t *n,
             qreal *a, const std::int64_t *lda, std::int64_t *iseed, qreal *x,
             std::int64_t *info, std::size_t lside, std::size_t linit);
void xlaror_(const char *side, const char *init, const std::int64_t *m, const std::int64_t *n,
             qcx *a, const std::int64_t *lda, std::int64_t *iseed, qcx *x, std::int64_t *info,
             std::size_t lside, std::size_t linit);
void qlarge_(const std::int64_t *n, qreal *a, const std::int64_t *lda, std::int64_t *iseed,
             qreal *work, std::int64_t *info);
void xlarge_(const std::int64_t *n, qcx *a, const std::int64_t *lda, std::int64_t *iseed,
             qcx *work, std::int64_t *info);
void qlagsy_(const std::int64_t *n, const std::int64_t *k, const qreal *d, qreal *a,
             const std::int64_t *lda, std::int64_t *iseed, qreal *work, std::int64_t *info);
void xlaghe_(const std::int64_t *n, const std::int64_t *k, const qreal *d, qcx *a,
             const std::int64_t *lda, std::int64_t *iseed, qcx *work, std::int64_t *info);

// ---------------------------------------------------------------- 2x2 kernels
void qlaev2_(const qreal *a, const qreal *b, const qreal *c, qreal *rt1, qreal *rt2, qreal *cs1,
             qreal *sn1);
void xlaev2_(const qcx *a, const qcx *b, const qcx *c, qreal *rt1, qreal *rt2, qreal *cs1,
             qcx *sn1);
void xrotm_(const char *side, const std::int64_t *n, qcx *x, const std::int64_t *incx, qcx *y,
            const std::int64_t *incy, const qreal *a, const qcx *b, const qcx *c, const qreal *d,
            std::int64_t *info, std::size_t lside);
void xrotm_rr_(const char *side, const std::int64_t *n, qcx *x, const std::int64_t *incx, qcx *y,
               const std::int64_t *incy, const qreal *a, const qreal *b, const qreal *c,
               const qreal *d, std::int64_t *info, std::size_t lside);
void xrotm_rc_(const char *side, const std::int64_t *n, qcx *x, const std::int64_t *incx, qcx *y,
               const std::int64_t *incy, const qreal *a, const qreal *b, const qcx *c,
               const qreal *d, std::int64_t *info, std::size_t lside);
void xrotm_cr_(const char *side, const std::int64_t *n, qcx *x, const std::int64_t *incx, qcx *y,
               const std::int64_t *incy, const qreal *a, const qcx *b, const qreal *c,
               const qreal *d, std::int64_t *info, std::size_t lside);
void xrotm_cc_(const char *side, const std::int64_t *n, qcx *x, const std::int64_t *incx, qcx *y,
               const std::int64_t *incy, const qreal *a, const qcx *b, const qcx *c,
               const qreal *d, std::int64_t *info, std::size_t lside);

// ---------------------------------------------------------------- J-symmetric factorisation
void qsyjf2_(const std::int64_t *n, qreal *a, const std::int64_t *lda, std::int64_t *jvec,
             std::int64_t *ipiv, std::int64_t *info);
void xhejf2_(const std::int64_t *n, qcx *a, const std::int64_t *lda, std::int64_t *jvec,
             std::int64_t *ipiv, std::int64_t *info);
void xswap1_(const std::int64_t *n, const std::int64_t *k, qcx *a, const std::int64_t *lda,
             const std::int64_t *i, const std::int64_t *j);
void xswap2_(const std::int64_t *n, const std::int64_t *k, qcx *a, const std::int64_t *lda,
             const std::int64_t *i1, const std::int64_t *j1, const std::int64_t *i2,
             const std::int64_t *j2);
void qsybpc_(const std::int64_t *n, qreal *a, const std::int64_t *lda, std::int64_t *rank,
             std::int64_t *nplus, std::int64_t *n2x2, std::int64_t *ipiv, std::int64_t *jvec,
             std::int64_t *info);
void xhebpc_(const std::int64_t *n, qcx *a, const std::int64_t *lda, std::int64_t *rank,
             std::int64_t *nplus, std::int64_t *n2x2, std::int64_t *ipiv, std::int64_t *jvec,
             std::int64_t *info);
void qjpart_(const std::int64_t *n, const std::int64_t *rank, qreal *a, const std::int64_t *lda,
             std::int64_t *jvec, const std::int64_t *nplus, std::int64_t *ipl, std::int64_t *invp);
void xjpart_(const std::int64_t *n, const std::int64_t *rank, qcx *a, const std::int64_t *lda,
             std::int64_t *jvec, const std::int64_t *nplus, std::int64_t *ipl, std::int64_t *invp);
void qsif_(const std::int64_t *n, qreal *a, const std::int64_t *lda, std::int64_t *rank,
           std::int64_t *nplus, std::int64_t *n2x2, std::int64_t *ipiv, std::int64_t *jvec,
           std::int64_t *ipl, std::int64_t *invp, std::int64_t *info);
void xhif_(const std::int64_t *n, qcx *a, const std::int64_t *lda, std::int64_t *rank,
           std::int64_t *nplus, std::int64_t *n2x2, std::int64_t *ipiv, std::int64_t *jvec,
           std::int64_t *ipl, std::int64_t *invp, std::int64_t *info);

}  // extern "C"

// ---------------------------------------------------------------- helpers of the bodies
namespace qla {

using i64 = std::int64_t;

inline qreal qabs(qreal x) { return __builtin_fabsq(x); }
inline qreal qsign(qreal mag, qreal sgn) { return __builtin_copysignq(mag, sgn); }
// Finite test on the exponent bits: raises no flag, also for a NaN.
inline bool is_finite(qreal x) {
  std::uint64_t w[2];
  __builtin_memcpy(w, &x, 16);
  return ((w[1] >> 48) & 0x7FFF) != 0x7FFF;
}
inline bool is_finite(qcx x) { return is_finite(x.re) && is_finite(x.im); }
// +0 or -0, on the bits (no comparison call, no flag).
inline bool zero_bits(qreal x) {
  std::uint64_t w[2];
  __builtin_memcpy(w, &x, 16);
  return ((w[1] << 1) | w[0]) == 0;
}
inline bool zero_bits(qcx x) { return zero_bits(x.re) && zero_bits(x.im); }
// The largest finite binary128 value, bits 7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF.
inline qreal qmax() {
  const std::uint64_t w[2] = {~0ULL, 0x7FFEFFFFFFFFFFFFULL};
  qreal x;
  __builtin_memcpy(&x, w, 16);
  return x;
}

// The modulus of a complex entry: the platform's binary128 hypotenuse.
inline qreal qhypot(qreal x, qreal y) { return hypotq(x, y); }

// Complex arithmetic: (a+bi)(c+di) = (ac - bd) + (ad + bc)i from four rounded
// products; a/b = ((ac + bd) + (bc - ad)i) * (1/(c^2 + d^2)), unscaled.
inline qcx cx(qreal re, qreal im = 0) { return qcx{re, im}; }
inline qcx conj(qcx a) { return qcx{a.re, -a.im}; }
inline qcx operator+(qcx a, qcx b) { return qcx{a.re + b.re, a.im + b.im}; }
inline qcx operator-(qcx a, qcx b) { return qcx{a.re - b.re, a.im - b.im}; }
inline qcx operator*(qcx a, qcx b) {
  qreal ac = a.re * b.re, bd = a.im * b.im, ad = a.re * b.im, bc = a.im * b.re;
  return qcx{ac - bd, ad + bc};
}
inline qcx operator/(qcx a, qcx b) {
  qreal t = 1 / (b.re * b.re + b.im * b.im);
  qreal re = a.re * b.re + a.im * b.im;
  qreal im = a.im * b.re - a.re * b.im;
  return qcx{re * t, im * t};
}
inline bool is_zero(qcx a) { return a.re == 0 && a.im == 0; }
inline bool is_one(qcx a) { return a.re == 1 && a.im == 0; }
inline bool is_zero(qreal a) { return a == 0; }
inline bool is_one(qreal a) { return a == 1; }
inline qreal conj(qreal a) { return a; }
inline qcx zero_of(qcx) { return qcx{0, 0}; }
inline qreal zero_of(qreal) { return 0; }
// The real value r as an element of type T (imaginary part +0).
template <class T> inline T of_real(qreal r) {
  if constexpr (std::is_same_v<T, qcx>)
    return qcx{r, 0};
  else
    return r;
}

// First character of an option compared without regard to case (LSAME).
inline bool opt(const char *c, const char *ref) { return lsame_(c, ref, 1, 1) != 0; }
// Reports argument position pos of routine name (six characters) to XERBLA.
inline void report(const char *name6, i64 pos) { xerbla_(name6, &pos, 6); }

// 0-based storage offset of logical element 1 of a vector of n elements.
inline i64 start(i64 n, i64 inc) { return inc >= 0 ? 0 : -(n - 1) * inc; }

// The random orthogonal and unitary transformations (QLAROR, XLAROR) share
// their argument checks and their smallest accepted Householder factor.
// laror_side decodes SIDE (1 "L", 2 "R", 3 "C", 4 "T"), checks the arguments
// in order and reports a failure to XERBLA under name6; it returns 0 then.
inline int laror_side(const char *side, i64 m, i64 n, i64 lda, const char *name6, i64 *info) {
  int itype = 0;
  if (opt(side, "L")) itype = 1;
  else if (opt(side, "R")) itype = 2;
  else if (opt(side, "C")) itype = 3;
  else if (opt(side, "T")) itype = 4;
  if (itype == 0) *info = -1;
  else if (m < 0) *info = -3;
  else if (n < 0 || (itype >= 3 && n != m)) *info = -4;
  else if (lda < m) *info = -6;
  if (*info != 0) {
    report(name6, -*info);
    return 0;
  }
  return itype;
}
// Householder vector of the segment u(0..m-1), in place, as the random
// test matrices build it: u(0) becomes 1, the rest is scaled by 1/(u(0)+wa);
// returns TAU (real for the complex form too) and sets wa, the norm carrying
// the phase of u(0) (formed also when the norm is 0, then unused).
inline qreal reflector(i64 m, qreal *u, qreal &wa) {
  const i64 ione = 1, m1 = m - 1;
  const qreal wn = qnrm2_(&m, u, &ione);
  wa = qsign(wn, u[0]);
  if (wn == 0) return 0;
  const qreal wb = u[0] + wa;
  const qreal r = 1 / wb;
  qscal_(&m1, &r, u + 1, &ione);
  u[0] = 1;
  return wb / wa;
}
inline qcx reflector(i64 m, qcx *u, qcx &wa) {
  const i64 ione = 1, m1 = m - 1;
  const qreal wn = qxnrm2_(&m, u, &ione);
  wa = cx(wn / qhypot(u[0].re, u[0].im)) * u[0];
  if (wn == 0) return qcx{0, 0};
  const qcx wb = u[0] + wa;
  const qcx r = cx(1) / wb;
  xscal_(&m1, &r, u + 1, &ione);
  u[0] = cx(1);
  return cx((wb / wa).re);
}

// 1.0e-20 (bits 3FBC79CA10C9242235D511E976394D7A).
inline qreal laror_toosml() {
  union {
    std::uint64_t w[2];
    qreal q;
  } u{{0x35D511E976394D7AULL, 0x3FBC79CA10C92422ULL}};
  return u.q;
}

}  // namespace qla

#endif  // QLA_H
