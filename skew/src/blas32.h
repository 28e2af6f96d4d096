// blas32.h: the Level-1 BLAS routines of the ordinary (32-bit index) BLAS
// that the skew-symmetric factorisation calls.  Fortran interface: every
// count and increment a 32-bit integer, every argument by reference.
#ifndef SKW_BLAS32_H
#define SKW_BLAS32_H

#include <cstdint>

extern "C" {
double dnrm2_(const std::int32_t *n, const double *x, const std::int32_t *incx);
std::int32_t idamax_(const std::int32_t *n, const double *x, const std::int32_t *incx);
void dswap_(const std::int32_t *n, double *x, const std::int32_t *incx, double *y,
            const std::int32_t *incy);
void dcopy_(const std::int32_t *n, const double *x, const std::int32_t *incx, double *y,
            const std::int32_t *incy);
double ddot_(const std::int32_t *n, const double *x, const std::int32_t *incx, const double *y,
             const std::int32_t *incy);
void daxpy_(const std::int32_t *n, const double *alpha, const double *x,
            const std::int32_t *incx, double *y, const std::int32_t *incy);
}

#endif  // SKW_BLAS32_H
