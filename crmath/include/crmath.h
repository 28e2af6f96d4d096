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

float       cr_powf(float x, float y);
double      cr_pow(double x, double y);
long double cr_powl(long double x, long double y);

void        cr_sincosf(float x, float *s, float *c);
void        cr_sincos(double x, double *s, double *c);

/* x*y + z with one rounding, bit-identical to the platform's fmaq. */
__float128  cr_fmaq(__float128 x, __float128 y, __float128 z);

#ifdef __cplusplus
}
#endif

#endif /* CRMATH_H */
