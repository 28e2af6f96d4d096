// qzt_ktraits.hpp: what the 2x2 kernels need to know about their real type.
//
// One traits class per real type T: the scaling target C (largest binary
// exponent minus 2), the smallest subnormal and normal and the largest finite
// value, and the operations the kernels call: the correctly rounded
// hypotenuse, square root and reciprocal square root, the fused multiply-add,
// the maximum and minimum that return the non-NaN operand, the exponent of
// frexp and the power-of-two scaling.  The finiteness test looks at the
// encoding in memory (for the 80-bit type it also rejects unnormals).
// hypot1(x) is hypot(x, 1); nz(x) is x != 0, subnormal(x) is |x| < norm,
// maxmag(x, y) is fmax(|x|, |y|) and flipsign(x, s) is (s < 0 ? -x : x),
// all for non-NaN operands: the binary32 and binary64
// members do them without a branch on the data, and the binary128 ones on
// the encoding where the library would call soft-float routines, with the
// same results and IEEE flags for every operand the kernels pass them.
#ifndef QZT_KTRAITS_HPP
#define QZT_KTRAITS_HPP

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <quadmath.h>

#include "crmath.h"
#include "src/cr_internal.hpp"  // inline fast paths of cr_hypot, cr_rsqrt

namespace qzt::kern {

template <class T> struct traits;

// The maximum and minimum that return the non-NaN operand, as plain
// comparisons the compiler keeps inline.
template <class T> inline T nn_max(T a, T b) { return (b > a || a != a) ? b : a; }
template <class T> inline T nn_min(T a, T b) { return (b < a || a != a) ? b : a; }

// 2^k for a normal power of two, from the encoding.
inline float pow2f(int k) {  // -126 <= k <= 127
  const std::uint32_t b = std::uint32_t(k + 127) << 23;
  float x;
  std::memcpy(&x, &b, 4);
  return x;
}
inline double pow2d(int k) {  // -1022 <= k <= 1023
  const std::uint64_t b = std::uint64_t(k + 1023) << 52;
  double x;
  std::memcpy(&x, &b, 8);
  return x;
}

// x*2^s with one rounding, by products with normal powers of two.  Upward
// the product is split into factors of at most 2^EMAX1, each exact because
// scaling up does not round while the result stays finite; a downward
// scaling within the normal powers takes one product, so it rounds once;
// anything else goes to scalbn.  The result equals scalbn's.
template <class T, int EMAX1, T (*P2)(int)> inline T scale_by_products(T x, int s) {
  if (s >= -(EMAX1 - 1) && s <= EMAX1) return x * P2(s);
  if (s < 0 || s > 3 * EMAX1) return std::scalbn(x, s);
  while (s > EMAX1) {
    x *= P2(EMAX1);
    s -= EMAX1;
  }
  return x * P2(s);
}

template <> struct traits<float> {
  static constexpr int C = 126;
  static constexpr float tiny = 0x1p-149f;
  static constexpr float norm = 0x1p-126f;
  static constexpr float huge = FLT_MAX;
  static bool finite(const float *p) {
    std::uint32_t b;
    std::memcpy(&b, p, 4);
    return ((b >> 23) & 0xffu) != 0xffu;
  }
  static float hypot1(float x) { return hypot(x, float(1)); }
  static float hypot(float x, float y) { return cr_hypotf(x, y); }
  static float rsqrt(float x) { return cr_rsqrtf(x); }
  static float sqrt(float x) { return std::sqrt(x); }
  static float fma(float a, float b, float c) { return std::fma(a, b, c); }
  static float fmax(float a, float b) { return nn_max(a, b); }
  static float fmin(float a, float b) { return nn_min(a, b); }
  // The larger magnitude of two non-NaN values, as a positive value: the
  // encodings order magnitudes, so an integer maximum (no branch) does it.
  static float maxmag(float x, float y) {
    std::uint32_t bx, by;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&by, &y, sizeof y);
    bx &= 0x7fffffffu;
    by &= 0x7fffffffu;
    bx = bx < by ? by : bx;
    std::memcpy(&x, &bx, sizeof x);
    return x;
  }
  static bool nz(float x) { return x != 0.0f; }
  static bool subnormal(float x) { return abs(x) < norm; }
  static float abs(float x) { return std::fabs(x); }
  static float copysign(float x, float y) { return std::copysign(x, y); }
  static bool signbit(float x) { return std::signbit(x); }
  // x negated when s is negative, as a sign-bit operation (no branch).
  static float flipsign(float x, float s) {
    std::uint32_t bx, bs;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&bs, &s, sizeof s);
    bx ^= bs & (std::uint32_t(1) << 31);
    std::memcpy(&x, &bx, sizeof x);
    return x;
  }
  // frexp's exponent of a positive finite x, from the encoding.
  static int expo(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, 4);
    const int ef = int(b >> 23);
    return ef != 0 ? ef - 126 : -117 - __builtin_clz(b);
  }
  // frexp: normal values from the encoding, others by the library.
  static float frexp(float x, int *e) {
    std::uint32_t b;
    std::memcpy(&b, &x, 4);
    const unsigned ef = (b >> 23) & 0xffu;
    if (ef == 0 || ef == 0xffu) return std::frexp(x, e);
    *e = int(ef) - 126;
    b = (b & 0x807fffffu) | (126u << 23);
    std::memcpy(&x, &b, 4);
    return x;
  }
  static float scale(float x, int s) { return scale_by_products<float, 127, pow2f>(x, s); }
};

template <> struct traits<double> {
  static constexpr int C = 1022;
  static constexpr double tiny = 0x1p-1074;
  static constexpr double norm = 0x1p-1022;
  static constexpr double huge = DBL_MAX;
  static bool finite(const double *p) {
    std::uint64_t b;
    std::memcpy(&b, p, 8);
    return ((b >> 52) & 0x7ffu) != 0x7ffu;
  }
  // cr_hypot's common case inline (hypot(t, 1) folds the constant), the
  // rest out of line.
  static double hypot(double x, double y) {
    double r;
    return crm::hypot_d_quick(x, y, r) ? r : cr_hypot(x, y);
  }
  static double hypot1(double x) {
    double r;
    return crm::hypot_d_one(x, r) ? r : cr_hypot(x, 1.0);
  }
  // cr_rsqrt's common case inline, the rest out of line.
  static double rsqrt(double x) {
    double r;
    return crm::rsqrt_d_quick(x, r) ? r : cr_rsqrt(x);
  }
  static double sqrt(double x) { return std::sqrt(x); }
  static double fma(double a, double b, double c) { return std::fma(a, b, c); }
  static double fmax(double a, double b) { return nn_max(a, b); }
  static double fmin(double a, double b) { return nn_min(a, b); }
  // The larger magnitude of two non-NaN values, as a positive value: the
  // encodings order magnitudes, so an integer maximum (no branch) does it.
  static double maxmag(double x, double y) {
    std::uint64_t bx, by;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&by, &y, sizeof y);
    bx &= 0x7fffffffffffffffull;
    by &= 0x7fffffffffffffffull;
    bx = bx < by ? by : bx;
    std::memcpy(&x, &bx, sizeof x);
    return x;
  }
  static bool nz(double x) { return x != 0.0; }
  static bool subnormal(double x) { return abs(x) < norm; }
  static double abs(double x) { return std::fabs(x); }
  static double copysign(double x, double y) { return std::copysign(x, y); }
  static bool signbit(double x) { return std::signbit(x); }
  // x negated when s is negative, as a sign-bit operation (no branch).
  static double flipsign(double x, double s) {
    std::uint64_t bx, bs;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&bs, &s, sizeof s);
    bx ^= bs & (std::uint64_t(1) << 63);
    std::memcpy(&x, &bx, sizeof x);
    return x;
  }
  static int expo(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, 8);
    const int ef = int(b >> 52);
    return ef != 0 ? ef - 1022 : -1010 - __builtin_clzll(b);
  }
  static double frexp(double x, int *e) {
    std::uint64_t b;
    std::memcpy(&b, &x, 8);
    const unsigned ef = unsigned(b >> 52) & 0x7ffu;
    if (ef == 0 || ef == 0x7ffu) return std::frexp(x, e);
    *e = int(ef) - 1022;
    b = (b & 0x800fffffffffffffull) | (std::uint64_t(1022) << 52);
    std::memcpy(&x, &b, 8);
    return x;
  }
  static double scale(double x, int s) { return scale_by_products<double, 1023, pow2d>(x, s); }
};

// x87 80-bit extended: 64-bit significand with an explicit integer bit.
template <> struct traits<long double> {
  static constexpr int C = 16382;
  static constexpr long double tiny = 0x1p-16445L;
  static constexpr long double norm = 0x1p-16382L;
  static constexpr long double huge = LDBL_MAX;
  // Finite: exponent field not all ones; with a nonzero exponent field the
  // integer bit must be set (an unnormal is not a number to the x87).  Every
  // encoding with a zero exponent field is accepted.
  static bool finite(const long double *p) {
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, p, 8);
    std::memcpy(&se, reinterpret_cast<const unsigned char *>(p) + 8, 2);
    const unsigned ef = se & 0x7fffu;
    if (ef == 0x7fffu) return false;
    return ef == 0 || (m >> 63) != 0;
  }
  static long double hypot1(long double x) { return hypot(x, 1.0L); }
  static long double hypot(long double x, long double y) { return cr_hypotl(x, y); }
  static long double rsqrt(long double x) { return cr_rsqrtl(x); }
  static long double sqrt(long double x) { return sqrtl(x); }
  static long double fma(long double a, long double b, long double c) { return fmal(a, b, c); }
  static long double fmax(long double a, long double b) { return nn_max(a, b); }
  static long double fmin(long double a, long double b) { return nn_min(a, b); }
  static long double maxmag(long double x, long double y) { return fmax(abs(x), abs(y)); }
  static bool nz(long double x) { return x != 0.0L; }
  static bool subnormal(long double x) { return abs(x) < norm; }
  static long double abs(long double x) { return fabsl(x); }
  static long double copysign(long double x, long double y) { return copysignl(x, y); }
  static bool signbit(long double x) { return std::signbit(x); }
  static long double flipsign(long double x, long double s) { return signbit(s) ? -x : x; }
  static int expo(long double x) { int e; (void)frexpl(x, &e); return e; }
  static long double frexp(long double x, int *e) { return frexpl(x, e); }
  static long double scale(long double x, int s) { return scalbnl(x, s); }
};

template <> struct traits<__float128> {
  static constexpr int C = 16382;
  static constexpr __float128 tiny = 0x1p-16494Q;
  static constexpr __float128 norm = 0x1p-16382Q;
  static constexpr __float128 huge = FLT128_MAX;
  static bool finite(const __float128 *p) {
    std::uint64_t hi;
    std::memcpy(&hi, reinterpret_cast<const unsigned char *>(p) + 8, 8);
    return ((hi >> 48) & 0x7fffu) != 0x7fffu;
  }
  static __float128 hypot1(__float128 x) { return hypot(x, __float128(1)); }
  static __float128 hypot(__float128 x, __float128 y) { return cr_hypotq(x, y); }
  static __float128 rsqrt(__float128 x) { return cr_rsqrtq(x); }
  static __float128 sqrt(__float128 x) { return cr_sqrtq(x); }
  static __float128 fma(__float128 a, __float128 b, __float128 c) { return cr_fmaq(a, b, c); }
  // nn_max and nn_min on the encodings.  They raise no flag where the
  // comparison operators raise invalid on a NaN; in the kernels a NaN
  // reaches them only from a 0/0 that has raised invalid already.
  static __float128 fmax(__float128 a, __float128 b) {
    const crm::u128 ua = crm::bits_q(a), ub = crm::bits_q(b);
    if (isnan_b(ua)) return b;
    if (isnan_b(ub)) return a;
    return key(ub) > key(ua) ? b : a;
  }
  static __float128 fmin(__float128 a, __float128 b) {
    const crm::u128 ua = crm::bits_q(a), ub = crm::bits_q(b);
    if (isnan_b(ua)) return b;
    if (isnan_b(ub)) return a;
    return key(ub) < key(ua) ? b : a;
  }
  static __float128 maxmag(__float128 x, __float128 y) { return fmax(abs(x), abs(y)); }
  static bool nz(__float128 x) { return (crm::bits_q(x) << 1) != 0; }
  static bool subnormal(__float128 x) { return (crm::bits_q(x) << 1) < ((crm::u128)1 << 113); }
  static __float128 abs(__float128 x) { return __builtin_fabsq(x); }
  static __float128 copysign(__float128 x, __float128 y) { return __builtin_copysignq(x, y); }
  static bool signbit(__float128 x) { return __builtin_signbit(x) != 0; }
  static __float128 flipsign(__float128 x, __float128 s) { return signbit(s) ? -x : x; }
  static int expo(__float128 x) {
    const unsigned ef = unsigned(crm::bits_q(x) >> 112);
    if (ef != 0) return int(ef) - 16382;
    int e;
    (void)frexpq(x, &e);
    return e;
  }
  // frexp: normal values from the encoding, others by the library.
  static __float128 frexp(__float128 x, int *e) {
    const crm::u128 b = crm::bits_q(x);
    const unsigned ef = unsigned(b >> 112) & 0x7fffu;
    if (ef == 0 || ef == 0x7fffu) return frexpq(x, e);
    *e = int(ef) - 16382;
    return crm::from_bits_q((b & ~((crm::u128)0x7fff << 112)) | ((crm::u128)16382 << 112));
  }
  // scalbn: a normal x with a normal result by the exponent field (exact,
  // no flag), a zero unchanged, the rest by the library.
  static __float128 scale(__float128 x, int s) {
    const crm::u128 b = crm::bits_q(x);
    const int ef = int(unsigned(b >> 112) & 0x7fffu);
    if (ef != 0 && ef != 0x7fff && s > -ef && s < 0x7fff - ef)
      return crm::from_bits_q(b + ((crm::u128)(crm::i128)s << 112));
    if ((b << 1) == 0) return x;
    return scalbnq(x, s);
  }

 private:
  static bool isnan_b(crm::u128 b) { return (b << 1) > ((crm::u128)0x7fff << 113); }
  // Order-preserving key of a non-NaN encoding (both zeros map to 0).
  static crm::i128 key(crm::u128 b) {
    const crm::i128 m = crm::i128(b & ~((crm::u128)1 << 127));
    return (b >> 127) ? -m : m;
  }
};

}  // namespace qzt::kern

#endif  // QZT_KTRAITS_HPP
