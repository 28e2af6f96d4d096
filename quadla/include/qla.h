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
// the plain formulas below.
#ifndef QLA_H
#define QLA_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <quadmath.h>

#include "q128.h"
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

// The bodies compute in crmath's binary128 arithmetic, the platform's
// results and flags bit for bit at a fraction of its cost: wreal holds the
// bits of a qreal, wcx those of a qcx, so the entry points reinterpret the
// caller's arrays (wk) and hand values back unchanged (api).  Built with
// QLA_PLATFORM_ARITHMETIC, the same bodies compute in the platform's
// __float128 instead: the reference that shows both give the same bits.
#ifndef QLA_PLATFORM_ARITHMETIC
using wreal = crq::q128;
using wcx = qzt::cx<wreal>;

inline wreal *wk(qreal *p) { return reinterpret_cast<wreal *>(p); }
inline const wreal *wk(const qreal *p) { return reinterpret_cast<const wreal *>(p); }
inline wcx *wk(qcx *p) { return reinterpret_cast<wcx *>(p); }
inline const wcx *wk(const qcx *p) { return reinterpret_cast<const wcx *>(p); }
inline wreal wk(qreal x) { return wreal(x); }
inline wcx wk(qcx x) { return wcx{x.re, x.im}; }
inline qreal *api(wreal *p) { return reinterpret_cast<qreal *>(p); }
inline const qreal *api(const wreal *p) { return reinterpret_cast<const qreal *>(p); }
inline qcx *api(wcx *p) { return reinterpret_cast<qcx *>(p); }
inline const qcx *api(const wcx *p) { return reinterpret_cast<const qcx *>(p); }
inline qreal api(wreal x) { return qreal(x); }
inline qcx api(wcx x) { return qcx{qreal(x.re), qreal(x.im)}; }

// For callers that hold the interface's types.
inline qreal qabs(qreal x) { return __builtin_fabsq(x); }
inline qreal conj(qreal a) { return a; }
inline qreal zero_of(qreal) { return 0; }
inline qcx cx(qreal re, qreal im = 0) { return qcx{re, im}; }
#else
using wreal = qreal;
using wcx = qcx;
template <class T> inline T wk(T x) { return x; }
template <class T> inline T api(T x) { return x; }
#endif

// The encoding of x, and the value of an encoding given as two 64-bit halves.
inline unsigned __int128 wbits(wreal x) { return std::bit_cast<unsigned __int128>(x); }
inline wreal wconst(std::uint64_t hi, std::uint64_t lo) {
  return std::bit_cast<wreal>(((unsigned __int128)hi << 64) | lo);
}

// |x| and |mag| with the sign of sgn, on the bits (no flag, NaN payloads kept).
inline wreal qabs(wreal x) { return std::bit_cast<wreal>(wbits(x) << 1 >> 1); }
inline wreal qsign(wreal mag, wreal sgn) {
  constexpr unsigned __int128 sign = (unsigned __int128)1 << 127;
  return std::bit_cast<wreal>((wbits(mag) & ~sign) | (wbits(sgn) & sign));
}
// Finite test on the exponent bits: raises no flag, also for a NaN.
inline bool is_finite(wreal x) { return ((wbits(x) >> 112) & 0x7FFF) != 0x7FFF; }
inline bool is_finite(wcx x) { return is_finite(x.re) && is_finite(x.im); }
// +0 or -0, on the bits (no comparison, no flag).
inline bool zero_bits(wreal x) { return (wbits(x) << 1) == 0; }
inline bool zero_bits(wcx x) { return zero_bits(x.re) && zero_bits(x.im); }
// The largest finite binary128 value, bits 7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF.
inline wreal qmax() { return wconst(0x7FFEFFFFFFFFFFFFULL, ~0ULL); }

// The modulus of a complex entry: the platform's binary128 hypotenuse.
inline wreal qhypot(wreal x, wreal y) { return hypotq(qreal(x), qreal(y)); }

// Complex arithmetic: (a+bi)(c+di) = (ac - bd) + (ad + bc)i from four rounded
// products; a/b = ((ac + bd) + (bc - ad)i) * (1/(c^2 + d^2)), unscaled.  The
// same formulas for both element types (the platform's operators for qcx,
// crmath's for wcx); inline in the callers' loops, where a call per
// element would cost as much as the arithmetic.
#define QLA_INLINE [[gnu::always_inline]] inline
inline wcx cx(wreal re, wreal im = 0) { return wcx{re, im}; }
template <class R> QLA_INLINE qzt::cx<R> conj(qzt::cx<R> a) { return {a.re, -a.im}; }
template <class R> QLA_INLINE qzt::cx<R> operator+(qzt::cx<R> a, qzt::cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R> QLA_INLINE qzt::cx<R> operator-(qzt::cx<R> a, qzt::cx<R> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R> QLA_INLINE qzt::cx<R> operator*(qzt::cx<R> a, qzt::cx<R> b) {
  const R ac = a.re * b.re, bd = a.im * b.im, ad = a.re * b.im, bc = a.im * b.re;
  return {ac - bd, ad + bc};
}
template <class R> inline qzt::cx<R> operator/(qzt::cx<R> a, qzt::cx<R> b) {
  const R t = 1 / (b.re * b.re + b.im * b.im);
  const R re = a.re * b.re + a.im * b.im;
  const R im = a.im * b.re - a.re * b.im;
  return {re * t, im * t};
}
#undef QLA_INLINE
template <class R> inline bool is_zero(qzt::cx<R> a) { return a.re == 0 && a.im == 0; }
template <class R> inline bool is_one(qzt::cx<R> a) { return a.re == 1 && a.im == 0; }
inline bool is_zero(wreal a) { return a == 0; }
inline bool is_one(wreal a) { return a == 1; }
inline wreal conj(wreal a) { return a; }
template <class R> inline qzt::cx<R> zero_of(qzt::cx<R>) { return {0, 0}; }
inline wreal zero_of(wreal) { return 0; }
// The real value r as an element of type T (imaginary part +0).
template <class T> inline T of_real(wreal r) {
  if constexpr (std::is_same_v<T, wcx>)
    return wcx{r, 0};
  else
    return r;
}

// The inner loops of the level-2 and level-3 bodies, contiguous vectors:
// y(i) = y(i) + t*x(i) (TFirst) or y(i) + x(i)*t for i < n, and the sum
// s + a(0)*b(0) + ... + a(n-1)*b(n-1) from the left.  For the real type
// crmath's loops, which keep every operation and its order.
template <bool TFirst, class T>
inline void update(i64 n, T t, const T *x, T *y) {
#ifndef QLA_PLATFORM_ARITHMETIC
  if constexpr (std::is_same_v<T, wreal>) {
    crq::axpy(n, t, x, y, TFirst);
    return;
  }
#endif
  for (i64 i = 0; i < n; ++i) y[i] = y[i] + (TFirst ? t * x[i] : x[i] * t);
}
template <class T>
inline T dotu(i64 n, T s, const T *a, const T *b) {
#ifndef QLA_PLATFORM_ARITHMETIC
  if constexpr (std::is_same_v<T, wreal>) return crq::dot(n, s, a, b);
#endif
  for (i64 i = 0; i < n; ++i) s = s + a[i] * b[i];
  return s;
}
// Two such sums over the same b.
template <class T>
inline void dotu2(i64 n, T &s0, T &s1, const T *a0, const T *a1, const T *b) {
#ifndef QLA_PLATFORM_ARITHMETIC
  if constexpr (std::is_same_v<T, wreal>) {
    crq::dot2(n, s0, s1, a0, a1, b);
    return;
  }
#endif
  for (i64 i = 0; i < n; ++i) {
    s0 = s0 + a0[i] * b[i];
    s1 = s1 + a1[i] * b[i];
  }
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
inline wreal reflector(i64 m, wreal *u, wreal &wa) {
  const i64 ione = 1, m1 = m - 1;
  const wreal wn = qnrm2_(&m, api(u), &ione);
  wa = qsign(wn, u[0]);
  if (wn == 0) return 0;
  const wreal wb = u[0] + wa;
  const wreal r = 1 / wb;
  qscal_(&m1, api(&r), api(u + 1), &ione);
  u[0] = 1;
  return wb / wa;
}
inline wcx reflector(i64 m, wcx *u, wcx &wa) {
  const i64 ione = 1, m1 = m - 1;
  const wreal wn = qxnrm2_(&m, api(u), &ione);
  wa = cx(wn / qhypot(u[0].re, u[0].im)) * u[0];
  if (wn == 0) return wcx{0, 0};
  const wcx wb = u[0] + wa;
  const wcx r = cx(wreal(1)) / wb;
  xscal_(&m1, api(&r), api(u + 1), &ione);
  u[0] = cx(wreal(1));
  return cx((wb / wa).re);
}

// 1.0e-20 (bits 3FBC79CA10C9242235D511E976394D7A).
inline wreal laror_toosml() {
  return wconst(0x3FBC79CA10C92422ULL, 0x35D511E976394D7AULL);
}

}  // namespace qla

#endif  // QLA_H
