/* crmath.h: correctly rounded functions (round to nearest, every input,
   only the IEEE flags that the correctly rounded result raises) and the
   exact binary128 fused multiply-add.  long double is the x87 80-bit type,
   __float128 is IEEE binary128. */
#ifndef CRMATH_H
#define CRMATH_H

#ifdef __cplusplus
extern "C" {
#endif

float       cr_hypotf(float x, float y);
double      cr_hypot(double x, double y);
long double cr_hypotl(long double x, long double y);
__float128  cr_hypotq(__float128 x, __float128 y);

__float128  cr_sqrtq(__float128 x);

float       cr_rsqrtf(float x);
double      cr_rsqrt(double x);
long double cr_rsqrtl(long double x);
__float128  cr_rsqrtq(__float128 x);

/* pow and sincos, one body each over the type: the entries by full name
   and type (defined in src/pow_sincos.cpp from these lists). */
#define CR_POW_ENTRIES(X) \
  X(cr_powf, float)       \
  X(cr_pow, double)       \
  X(cr_powl, long double)
#define CR_POW_SIGNATURE(NAME, T) T NAME(T x, T y)
#define CR_POW_DECLARE(NAME, T) CR_POW_SIGNATURE(NAME, T);
CR_POW_ENTRIES(CR_POW_DECLARE)

#define CR_SINCOS_ENTRIES(X) \
  X(cr_sincosf, float)       \
  X(cr_sincos, double)
#define CR_SINCOS_SIGNATURE(NAME, T) void NAME(T x, T *s, T *c)
#define CR_SINCOS_DECLARE(NAME, T) CR_SINCOS_SIGNATURE(NAME, T);
CR_SINCOS_ENTRIES(CR_SINCOS_DECLARE)

/* x*y + z with one rounding, bit-identical to the platform's fmaq. */
__float128  cr_fmaq(__float128 x, __float128 y, __float128 z);

#ifdef __cplusplus
}
#endif

#endif /* CRMATH_H */
