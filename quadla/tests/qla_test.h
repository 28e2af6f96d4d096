// Shared helpers of the binary128 linear-algebra tests: the 64-bit-index
// double-precision LAPACK/BLAS references and norms.
#ifndef QLA_TEST_H
#define QLA_TEST_H

#include <cstdint>
#include <cstring>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qla.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/scratch.h"

using i64 = std::int64_t;
using zd = std::complex<double>;  // only to hold reference values

extern "C" {
// These are Fortran entry points: arguments go by address and integers are 64-bit. The seed words
// are updated in place, so a caller that needs the old state must copy it first.
double dlaran_(i64 *iseed);
void dlaruv_(i64 *iseed, const i64 *n, double *x);
void dlarnv_(const i64 *idist, i64 *iseed, const i64 *n, double *x);
void zlarnv_(const i64 *idist, i64 *iseed, const i64 *n, zd *x);
double dlarnd_(const i64 *idist, i64 *iseed);
zd zlarnd_(const i64 *idist, i64 *iseed);
// The trailing size_t values are the lengths of the character arguments, passed by value, one for
// each const char *. Here there are two, for the two transpose options.
void dgemm_(const char *, const char *, const i64 *, const i64 *, const i64 *, const double *,
            const double *, const i64 *, const double *, const i64 *, const double *, double *,
            const i64 *, std::size_t, std::size_t);
void zgemm_(const char *, const char *, const i64 *, const i64 *, const i64 *, const zd *,
            const zd *, const i64 *, const zd *, const i64 *, const zd *, zd *, const i64 *,
            std::size_t, std::size_t);
void dlaror_(const char *, const char *, const i64 *, const i64 *, double *, const i64 *, i64 *,
             double *, i64 *, std::size_t, std::size_t);
void zlaror_(const char *, const char *, const i64 *, const i64 *, zd *, const i64 *, i64 *,
             zd *, i64 *, std::size_t, std::size_t);
void dlarge_(const i64 *, double *, const i64 *, i64 *, double *, i64 *);
void zlarge_(const i64 *, zd *, const i64 *, i64 *, zd *, i64 *);
void dlagsy_(const i64 *, const i64 *, const double *, double *, const i64 *, i64 *, double *,
             i64 *);
void zlaghe_(const i64 *, const i64 *, const double *, zd *, const i64 *, i64 *, zd *, i64 *);
void dsyev_(const char *, const char *, const i64 *, double *, const i64 *, double *, double *,
            const i64 *, i64 *, std::size_t, std::size_t);
void zheev_(const char *, const char *, const i64 *, zd *, const i64 *, double *, zd *,
            const i64 *, double *, i64 *, std::size_t, std::size_t);
}

// The sign is dropped in binary128 and only the result is rounded to double, so a residual near
// 1e-30 survives for comparison with a double bound.
inline double qabsd(qreal x) { return (double)(x < 0 ? -x : x); }
// This is |re| + |im|, not the modulus: 3 + 4i gives 7, not 5. It avoids a square root and is at
// most sqrt(2) times the modulus.
inline qreal cabsq(qcx z) { return qla::qabs(z.re) + qla::qabs(z.im); }

// Both constants are unit roundoffs, half the gap between 1 and the next larger number; kDoubleEps
// is therefore half of DBL_EPSILON.
constexpr double kDoubleEps = 0x1p-53;
constexpr double kQuadEps = 0x1p-113;

#endif
