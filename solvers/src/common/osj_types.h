// osj_types.h: working types of the one-sided solvers and their traits.
// W is the working type (float, double, __float128, or cplx of one of them);
// real_t<W> is the real type of the same precision.
#ifndef OSJ_TYPES_H
#define OSJ_TYPES_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <quadmath.h>

#include "crmath.h"

namespace osj {

// A complex element: real part followed by imaginary part, as in the data sets.
template <class R>
struct cplx {
  R re, im;
};

template <class W> struct real_of { using type = W; };
template <class R> struct real_of<cplx<R>> { using type = R; };
template <class W> using real_t = typename real_of<W>::type;

template <class W> inline constexpr bool is_complex_v = false;
template <class R> inline constexpr bool is_complex_v<cplx<R>> = true;

// Element offset of entry (i, j), 0-based, of a column-major array: 64-bit,
// so that no product of the dimensions wraps.
inline std::ptrdiff_t at(int i, int j, int ld) {
  return static_cast<std::ptrdiff_t>(i) + static_cast<std::ptrdiff_t>(j) * ld;
}

// What differs between the real types: the correctly rounded functions, the
// fused multiply-add, exponent extraction and power-of-two scaling, and the
// constants of the format.
template <class R> struct rtraits;

template <> struct rtraits<float> {
  static constexpr int emax = 128;      // exponent of the largest finite value
  static constexpr int emin = -125;     // smallest normal is 2^(emin-1)
  static float fma(float a, float b, float c) { return std::fma(a, b, c); }
  static float sqrt(float x) { return std::sqrt(x); }
  static float hypot(float x, float y) { return cr_hypotf(x, y); }
  static float huge() { return 3.40282347e+38f; }
  static float eps() { return 0x1p-24f; }     // unit roundoff
  static float bound() { return 0.8f; }       // bound of the hyperbolic tangent
  static bool isfinite(float x) { return std::isfinite(x); }
  static float frexp(float x, int *e) { return std::frexp(x, e); }
  static float ldexp(float x, int e) { return std::ldexp(x, e); }
};

template <> struct rtraits<double> {
  static constexpr int emax = 1024;
  static constexpr int emin = -1021;
  static double fma(double a, double b, double c) { return std::fma(a, b, c); }
  static double sqrt(double x) { return std::sqrt(x); }
  static double hypot(double x, double y) { return cr_hypot(x, y); }
  static double huge() { return 1.7976931348623157e+308; }
  static double eps() { return 0x1p-53; }
  static double bound() { return 0.8; }
  static bool isfinite(double x) { return std::isfinite(x); }
  static double frexp(double x, int *e) { return std::frexp(x, e); }
  static double ldexp(double x, int e) { return std::ldexp(x, e); }
};

template <> struct rtraits<__float128> {
  using Q = __float128;
  static constexpr int emax = 16384;
  static constexpr int emin = -16381;
  static Q fma(Q a, Q b, Q c) { return cr_fmaq(a, b, c); }
  static Q sqrt(Q x) { return cr_sqrtq(x); }
  static Q hypot(Q x, Q y) { return cr_hypotq(x, y); }
  static Q huge() { return FLT128_MAX; }
  static Q eps() { return 0x1p-113Q; }
  static Q bound() { return 0.8Q; }
  static bool isfinite(Q x) { return finiteq(x) != 0; }
  static Q frexp(Q x, int *e) { return frexpq(x, e); }
  static Q ldexp(Q x, int e) { return scalbnq(x, e); }
};

// |x| by clearing the sign bit (no comparison, so no invalid flag on NaN).
inline float fabs_(float x) { return std::fabs(x); }
inline double fabs_(double x) { return std::fabs(x); }
inline __float128 fabs_(__float128 x) {
  unsigned char b[16];
  std::memcpy(b, &x, 16);
  b[15] &= 0x7f;
  std::memcpy(&x, b, 16);
  return x;
}

// Binary exponent e with x = f*2^e, 0.5 <= |f| < 1; 0 for x = 0.
template <class R> inline int expo(R x) {
  int e = 0;
  (void)rtraits<R>::frexp(x, &e);
  return e;
}

// x*2^k, exact unless the result leaves the normal range (then rounded once).
template <class R> inline R scal2(R x, int k) { return rtraits<R>::ldexp(x, k); }

}  // namespace osj

// Applies the macro X to each of the six working types (explicit
// instantiations; used inside namespace osj).
#define OSJ_EACH_W(X) \
  X(float) X(double) X(__float128) X(cplx<float>) X(cplx<double>) X(cplx<__float128>)

#endif  // OSJ_TYPES_H
