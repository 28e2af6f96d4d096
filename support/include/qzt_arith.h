/* qzt_arith.h: accurate small arithmetic of the support library (C linkage).

   Scaled 2x2 determinants a*d - b*c (QZT_SDET, QZT_DDET, QZT_XDET): the
   result is also returned as a fraction m (0.5 <= |m| < 1, or 0) and a
   power-of-two exponent e, so that a*d - b*c = m*2^e even outside the range
   of the working type.  The inline forms qzt_sdet, qzt_ddet do no scaling.

   Complex arithmetic on split parts, built on the scaled determinant:
   qzt_zfma  re + i*im = a*b + c    (double, inputs by value)
   qzt_zmul  re + i*im = a*b        (double)
   qzt_cmul  re + i*im = a*b        (float)
   qzt_zdiv  re + i*im = a/b        (double)
   qzt_wfma  re + i*im = a*b + c    (binary128, every argument by reference;
                                     all inputs are read before re is written,
                                     im is scratch, so re and im must differ)
   qzt_zmma2 C := A*B + C, qzt_zmm2 C := A*B for 2x2 complex double
   matrices, each held column-major as 8 doubles (real part, then imaginary
   part, of A(1,1), A(2,1), A(1,2), A(2,2)); C must not overlap A or B.

   qzt_dnrmf, qzt_znrmf: the 2-norm of n reals / n complex values (2n reals)
   by recursive halving with the correctly rounded hypotenuse.  -0.0 for a
   null or zero count, -2.0 for a null vector.

   qzt_pair_pack: the bits of the binary32 weight w widened to binary64,
   OR (p-1) << 14, OR (q-1); meant for 1 <= q <= 16384, 1 <= p <= 32768.

   QZT_VECLEN is the vector length of the build target in bytes and
   QZT_SAFELEN(type) the number of elements of that type in one vector. */
#ifndef QZT_ARITH_H
#define QZT_ARITH_H

#include <math.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__AVX512F__)
#define QZT_VECLEN 64u
#elif defined(__AVX__)
#define QZT_VECLEN 32u
#else
#define QZT_VECLEN 16u
#endif
#define QZT_SAFELEN(type) ((size_t)(QZT_VECLEN / sizeof(type)))

/* The scaled determinants by full name and type (defined in
   src/qzt_det.cpp from this list). */
#define QZT_DET_ENTRIES(X) \
  X(QZT_SDET, float)       \
  X(QZT_DDET, double)      \
  X(QZT_XDET, __float128)
#define QZT_DET_SIGNATURE(NAME, T) \
  T NAME(const T *a, const T *b, const T *c, const T *d, T *m, int *e)
#define QZT_DET_DECLARE(NAME, T) QZT_DET_SIGNATURE(NAME, T);
QZT_DET_ENTRIES(QZT_DET_DECLARE)

void qzt_wfma(__float128 *re, __float128 *im,
              const __float128 *ar, const __float128 *ai,
              const __float128 *br, const __float128 *bi,
              const __float128 *cr, const __float128 *ci);

double qzt_dnrmf(const size_t *n, const double *x);
double qzt_znrmf(const size_t *n, const double *x);

void qzt_pair_pack(double *d, const float *w, const int *p, const int *q);

/* a*d - b*c without scaling: exact product b*c split off, two fmas. */
#define QZT_DET_NOSCALE_ENTRIES(X) \
  X(qzt_sdet, float, fmaf)         \
  X(qzt_ddet, double, fma)
#define QZT_DET_NOSCALE_DEFINE(NAME, T, FMA)        \
  static inline T NAME(T a, T b, T c, T d)          \
  {                                                 \
    const T w = b * c;                              \
    return FMA(a, d, -w) + FMA(-b, c, w);           \
  }
QZT_DET_NOSCALE_ENTRIES(QZT_DET_NOSCALE_DEFINE)

/* a*b + c: each part is its scaled product part plus the addend, rounded
   once; an exponent above 1023 is folded into the fraction so that 2^e
   stays finite. */
static inline void qzt_zfma(double *re, double *im, double ar, double ai,
                            double br, double bi, double cr, double ci)
{
  double m;
  int e;
  const double nai = -ai;
  (void)QZT_DDET(&ar, &ai, &bi, &br, &m, &e);
  if (e >= 1024) {
    m = ldexp(m, e - 1023);
    e = 1023;
  }
  *re = fma(m, ldexp(1.0, e), cr);
  (void)QZT_DDET(&ar, &nai, &br, &bi, &m, &e);
  if (e >= 1024) {
    m = ldexp(m, e - 1023);
    e = 1023;
  }
  *im = fma(m, ldexp(1.0, e), ci);
}

/* a*b: each part a scaled determinant, rounded once. */
#define QZT_MUL_ENTRIES(X)     \
  X(qzt_cmul, float, QZT_SDET) \
  X(qzt_zmul, double, QZT_DDET)
#define QZT_MUL_DEFINE(NAME, T, DET)                                        \
  static inline void NAME(T *re, T *im, T ar, T ai, T br, T bi)             \
  {                                                                         \
    T m;                                                                    \
    int e;                                                                  \
    const T nai = -ai;                                                      \
    *re = DET(&ar, &ai, &bi, &br, &m, &e);                                  \
    *im = DET(&ar, &nai, &br, &bi, &m, &e);                                 \
  }
QZT_MUL_ENTRIES(QZT_MUL_DEFINE)

/* a/b: both parts scaled by |b|^2 as fraction and exponent, one quotient of
   fractions each, then an exact power-of-two scaling. */
static inline void qzt_zdiv(double *re, double *im, double ar, double ai,
                            double br, double bi)
{
  double md, mr, mi;
  int ed, er, ei;
  const double nbi = -bi;
  (void)QZT_DDET(&br, &nbi, &bi, &br, &md, &ed);
  (void)QZT_DDET(&ar, &ai, &nbi, &br, &mr, &er);
  (void)QZT_DDET(&ai, &ar, &bi, &br, &mi, &ei);
  *re = scalbn(mr / md, er - ed);
  *im = scalbn(mi / md, ei - ed);
}

/* C(i,j) := A(i,2)*B(2,j) + (A(i,1)*B(1,j) + C(i,j)), both steps by qzt_zfma,
   in the order C(1,1), C(2,1), C(1,2), C(2,2). */
static inline void qzt_zmma2(const double *A, const double *B, double *C)
{
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const double *a1 = A + 2 * i, *a2 = A + 4 + 2 * i;
      const double *b1 = B + 4 * j, *b2 = B + 4 * j + 2;
      double *c = C + 4 * j + 2 * i;
      double tr, ti;
      qzt_zfma(&tr, &ti, a1[0], a1[1], b1[0], b1[1], c[0], c[1]);
      qzt_zfma(&c[0], &c[1], a2[0], a2[1], b2[0], b2[1], tr, ti);
    }
}

/* C(i,j) := A(i,2)*B(2,j) + A(i,1)*B(1,j), the first product by qzt_zmul. */
static inline void qzt_zmm2(const double *A, const double *B, double *C)
{
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const double *a1 = A + 2 * i, *a2 = A + 4 + 2 * i;
      const double *b1 = B + 4 * j, *b2 = B + 4 * j + 2;
      double *c = C + 4 * j + 2 * i;
      double tr, ti;
      qzt_zmul(&tr, &ti, a1[0], a1[1], b1[0], b1[1]);
      qzt_zfma(&c[0], &c[1], a2[0], a2[1], b2[0], b2[1], tr, ti);
    }
}

#ifdef __cplusplus
}
#endif

#endif /* QZT_ARITH_H */
