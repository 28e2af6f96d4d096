// Shared helpers of the binary128 linear-algebra tests: the 64-bit-index
// double-precision LAPACK/BLAS references, bit access and norms.
#ifndef QLA_TEST_H
#define QLA_TEST_H

#include <cstdint>
#include <cstring>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Must precede mpfr.h, which declares mpfr_set_float128 and mpfr_get_float128, both used by
// mp_sqrt, only when this is defined.
#define MPFR_WANT_FLOAT128 1
#include <mpfr.h>

#include "qla.h"

using i64 = std::int64_t;
using zd = std::complex<double>;  // only to hold reference values

extern "C" {
double dlaran_(i64 *iseed);
void dlaruv_(i64 *iseed, const i64 *n, double *x);
void dlarnv_(const i64 *idist, i64 *iseed, const i64 *n, double *x);
void zlarnv_(const i64 *idist, i64 *iseed, const i64 *n, zd *x);
double dlarnd_(const i64 *idist, i64 *iseed);
zd zlarnd_(const i64 *idist, i64 *iseed);
// The trailing size_t arguments are the hidden Fortran lengths of the character arguments, one for
// each, passed by value after the others; here both are 1 for single-letter options.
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

// The 128 bits of a binary128 value as hexadecimal text (high word first).
inline std::string qhex(qreal x) {
  // Words are in memory order, which on a little-endian machine puts sign and exponent in w[1], so
  // that one is printed first: 1 gives 3FFF followed by 28 zeros.
  std::uint64_t w[2];
  std::memcpy(w, &x, 16);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llX%016llX", (unsigned long long)w[1],
                (unsigned long long)w[0]);
  return buf;
}
// Inverse of qhex, taking the high word first: qfromhex(0x3FFF000000000000, 0) is 1.
inline qreal qfromhex(std::uint64_t hi, std::uint64_t lo) {
  std::uint64_t w[2] = {lo, hi};
  qreal x;
  std::memcpy(&x, w, 16);
  return x;
}
// Stricter than ==: +0 and -0 differ, while a NaN matches a NaN with the same sign and payload.
inline bool same_bits(qreal a, qreal b) { return std::memcmp(&a, &b, 16) == 0; }
inline double qabsd(qreal x) { return (double)(x < 0 ? -x : x); }
// Sum of the parts' magnitudes, not the modulus: 3 - 4i gives 7 rather than 5.
inline qreal cabsq(qcx z) { return qla::qabs(z.re) + qla::qabs(z.im); }

// What a call writes on standard output, where XERBLA reports (as LAPACK's
// own XERBLA does).
template <class F>
std::string xerbla_output(F call) {
  // Text already buffered must go out before the redirection, or it would be counted as output of
  // the call; the flush after the call likewise pushes its text into the capture before it is
  // read.
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  call();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Correctly rounded binary128 square root through MPFR (the oracle).
inline qreal mp_sqrt(qreal x) {
  mpfr_t m;
  // With 113 bits, the precision of binary128, the input converts exactly and the square root is
  // the only rounding.
  mpfr_init2(m, 113);
  mpfr_set_float128(m, x, MPFR_RNDN);
  mpfr_sqrt(m, m, MPFR_RNDN);
  const qreal r = mpfr_get_float128(m, MPFR_RNDN);
  mpfr_clear(m);
  return r;
}

// Half the spacing of the format's values just above 1, that is the largest relative error of one
// rounding to nearest in the normal range.
constexpr double kDoubleEps = 0x1p-53;
constexpr double kQuadEps = 0x1p-113;

#endif
