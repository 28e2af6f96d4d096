// fp.h: what every layer needs to know about a real type, one traits class
// qzt::fp<T> for float, double, long double (x87 80-bit), __float128 and
// crmath's binary128 value type crq::q128 (the platform's results at a
// fraction of its cost; see q128.h).
//
// Constants: digits (significand bits with the leading one), max_exp and
// min_exp (frexp exponents of the largest finite and the smallest normal
// value, as FLT_MAX_EXP and FLT_MIN_EXP), tiny (smallest subnormal), norm
// (smallest normal), huge (largest finite), eps (unit roundoff 2^-digits).
//
// Operations: bits/from_bits (the encoding as an unsigned integer) and
// pow2 for the interchange formats; finite on the encoding (no flag; for
// the 80-bit type also false for unnormals); frexp and expo (frexp's
// exponent of a positive finite value); scale (x*2^s rounded once, as
// scalbn); abs, copysign, signbit; flipsign(x, s) = (s < 0 ? -x : x) and
// maxmag(x, y) = fmax(|x|, |y|) for non-NaN operands, nz(x) = (x != 0) and
// subnormal(x) = (|x| < norm); fmax and fmin returning the non-NaN operand;
// and crmath's correctly rounded hypot, hypot1(x) = hypot(x, 1), sqrt,
// rsqrt and the fma (binary64 with the inline common cases of crmath).
//
// The members of float and double are one body over the bit layout, and so
// are those of the two binary128 types, which work on the encoding where
// the library would call soft-float routines, with the same results and
// IEEE flags for every operand the callers pass.
#ifndef QZT_FP_H
#define QZT_FP_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <bit>
#include <type_traits>

#include <quadmath.h>

#include "crmath.h"
#include "crmath_inline.hpp"
#include "q128.h"

namespace qzt {

template <class T> struct fp;

// The maximum and minimum that return the non-NaN operand, as plain
// comparisons the compiler keeps inline.
template <class T> inline T nn_max(T a, T b) { return (b > a || a != a) ? b : a; }
template <class T> inline T nn_min(T a, T b) { return (b < a || a != a) ? b : a; }

namespace fp_detail {

inline int clz(std::uint32_t b) { return __builtin_clz(b); }
inline int clz(std::uint64_t b) { return __builtin_clzll(b); }
inline int clz(crm::u128 b) { return crm::clz128(b); }

// An interchange format over its layout: U the unsigned integer of the
// encoding, E exponent bits, M fraction bits.
template <class T, class U, int E, int M> struct binary {
  using bits_t = U;
  static constexpr int exp_bits = E, frac_bits = M;
  static constexpr int width = 1 + E + M;
  static constexpr int bias = (1 << (E - 1)) - 1;
  static constexpr int digits = M + 1;
  static constexpr int max_exp = bias + 1;
  static constexpr int min_exp = 2 - bias;
  static constexpr unsigned exp_ones = (1u << E) - 1;
  static constexpr U sign_bit = U(1) << (E + M);
  static constexpr U frac_mask = (U(1) << M) - 1;

  // Through vector registers for binary128 (a 16-byte load of two 8-byte
  // stores would stall store forwarding).
  static U bits(T x) {
    if constexpr (std::is_same_v<T, crq::q128>) {
      return x.bits;
    } else if constexpr (sizeof(U) == 16) {
      return crm::bits_q(x);
    } else {
      U b;
      std::memcpy(&b, &x, sizeof b);
      return b;
    }
  }
  static T from_bits(U b) {
    if constexpr (std::is_same_v<T, crq::q128>) {
      return crq::q128::from_bits(b);
    } else if constexpr (sizeof(U) == 16) {
      return crm::from_bits_q(b);
    } else {
      T x;
      std::memcpy(&x, &b, sizeof x);
      return x;
    }
  }

  static constexpr T tiny = std::bit_cast<T>(U(1));
  static constexpr T norm = std::bit_cast<T>(U(1) << M);
  static constexpr T huge = std::bit_cast<T>((U(exp_ones - 1) << M) | frac_mask);
  static constexpr T eps = std::bit_cast<T>(U(bias - digits) << M);

  // 2^k for a normal power of two, 1 - bias <= k <= bias.
  static T pow2(int k) { return from_bits(U(k + bias) << M); }

  // Binary128 reads the 8 bytes that hold the exponent field alone.
  static bool finite(const T *p) {
    if constexpr (sizeof(U) > 8) {
      std::uint64_t hi;
      std::memcpy(&hi, reinterpret_cast<const unsigned char *>(p) + sizeof(U) - 8, 8);
      return ((hi >> (M - 8 * (sizeof(U) - 8))) & exp_ones) != exp_ones;
    } else {
      U b;
      std::memcpy(&b, p, sizeof b);
      return ((b >> M) & exp_ones) != exp_ones;
    }
  }
  static bool finite(T x) { return finite(&x); }

  // frexp's exponent of a positive finite x, from the encoding.
  static int expo(T x) {
    const U b = bits(x);
    const int ef = int(b >> M);
    return ef != 0 ? ef - (bias - 1) : (width - 1 - fp_detail::clz(b)) - (bias + M - 2);
  }
  // frexp: normal values from the encoding, others by the library.
  static T frexp(T x, int *e) {
    const U b = bits(x);
    const unsigned ef = unsigned(b >> M) & exp_ones;
    if (ef == 0 || ef == exp_ones) return lib_frexp(x, e);
    *e = int(ef) - (bias - 1);
    return from_bits((b & ~(U(exp_ones) << M)) | (U(bias - 1) << M));
  }

 private:
  static T lib_frexp(T x, int *e) {
    if constexpr (sizeof(U) == 16)
      return T(frexpq(__float128(x), e));
    else
      return std::frexp(x, e);
  }
};

// The members that float and double share beyond the layout: they compute
// with the SSE instructions and the C library.
template <class T, class U, int E, int M> struct sse : binary<T, U, E, M> {
  using B = binary<T, U, E, M>;
  static T fmax(T a, T b) { return nn_max(a, b); }
  static T fmin(T a, T b) { return nn_min(a, b); }
  static T abs(T x) { return std::fabs(x); }
  static T copysign(T x, T y) { return std::copysign(x, y); }
  static bool signbit(T x) { return std::signbit(x); }
  static bool nz(T x) { return x != T(0); }
  static bool subnormal(T x) { return abs(x) < B::norm; }
  // The encodings order magnitudes, so an integer maximum (no branch) gives
  // the larger magnitude of two non-NaN values, as a positive value.
  static T maxmag(T x, T y) {
    U bx = B::bits(x) & ~B::sign_bit, by = B::bits(y) & ~B::sign_bit;
    bx = bx < by ? by : bx;
    return B::from_bits(bx);
  }
  // x negated when s is negative, as a sign-bit operation (no branch).
  static T flipsign(T x, T s) { return B::from_bits(B::bits(x) ^ (B::bits(s) & B::sign_bit)); }
  // x*2^s with one rounding, by products with normal powers of two.  Upward
  // the product is split into factors of at most 2^bias, each exact because
  // scaling up does not round while the result stays finite; a downward
  // scaling within the normal powers takes one product, so it rounds once;
  // anything else goes to scalbn.  The result equals scalbn's.
  static T scale(T x, int s) {
    constexpr int emax = B::bias;
    if (s >= -(emax - 1) && s <= emax) return x * B::pow2(s);
    if (s < 0 || s > 3 * emax) return std::scalbn(x, s);
    while (s > emax) {
      x *= B::pow2(emax);
      s -= emax;
    }
    return x * B::pow2(s);
  }
};

}  // namespace fp_detail

template <> struct fp<float> : fp_detail::sse<float, std::uint32_t, 8, 23> {
  static float hypot(float x, float y) { return cr_hypotf(x, y); }
  static float hypot1(float x) { return cr_hypotf(x, 1.0f); }
  static float sqrt(float x) { return std::sqrt(x); }
  static float rsqrt(float x) { return cr_rsqrtf(x); }
  static float fma(float a, float b, float c) { return std::fma(a, b, c); }
};

template <> struct fp<double> : fp_detail::sse<double, std::uint64_t, 11, 52> {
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
  static double sqrt(double x) { return std::sqrt(x); }
  // cr_rsqrt's common case inline, the rest out of line.
  static double rsqrt(double x) {
    double r;
    return crm::rsqrt_d_quick(x, r) ? r : cr_rsqrt(x);
  }
  static double fma(double a, double b, double c) { return std::fma(a, b, c); }
};

// x87 80-bit extended: 64-bit significand with an explicit integer bit.
template <> struct fp<long double> {
  static constexpr int digits = 64, max_exp = 16384, min_exp = -16381;
  static constexpr long double tiny = 0x1p-16445L;
  static constexpr long double norm = 0x1p-16382L;
  static constexpr long double huge = LDBL_MAX;
  static constexpr long double eps = 0x1p-64L;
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
  static bool finite(long double x) { return finite(&x); }
  static long double hypot(long double x, long double y) { return cr_hypotl(x, y); }
  static long double hypot1(long double x) { return cr_hypotl(x, 1.0L); }
  static long double sqrt(long double x) { return sqrtl(x); }
  static long double rsqrt(long double x) { return cr_rsqrtl(x); }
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
  static int expo(long double x) {
    int e;
    (void)frexpl(x, &e);
    return e;
  }
  static long double frexp(long double x, int *e) { return frexpl(x, e); }
  static long double scale(long double x, int s) { return scalbnl(x, s); }
};

namespace fp_detail {

// binary128, one body for the platform's __float128 and crmath's value type
// crq::q128 (same bits, arithmetic in integer registers): the operations
// that are not arithmetic work on the encoding, and crmath's functions take
// either type.
template <class Q> struct quad : binary<Q, crm::u128, 15, 112> {
  using B = binary<Q, crm::u128, 15, 112>;
  using B::bits, B::from_bits, B::sign_bit, B::frac_bits, B::exp_ones;
  static Q hypot(Q x, Q y) { return cr_hypotq(x, y); }
  static Q hypot1(Q x) { return cr_hypotq(x, Q(1)); }
  static Q sqrt(Q x) { return cr_sqrtq(x); }
  static Q rsqrt(Q x) { return cr_rsqrtq(x); }
  // crmath's exact fma, inline for the common operands (q128.h), also in
  // the callers' loops, where several independent ones may overlap.
  [[gnu::always_inline]] static Q fma(Q a, Q b, Q c) {
    return Q(crq::fma(crq::q128(a), crq::q128(b), crq::q128(c)));
  }
  // nn_max and nn_min on the encodings.  They raise no flag where the
  // comparison operators raise invalid on a NaN.
  static Q fmax(Q a, Q b) {
    const crm::u128 ua = bits(a), ub = bits(b);
    if (isnan_b(ua)) return b;
    if (isnan_b(ub)) return a;
    return key(ub) > key(ua) ? b : a;
  }
  static Q fmin(Q a, Q b) {
    const crm::u128 ua = bits(a), ub = bits(b);
    if (isnan_b(ua)) return b;
    if (isnan_b(ub)) return a;
    return key(ub) < key(ua) ? b : a;
  }
  static Q maxmag(Q x, Q y) { return fmax(abs(x), abs(y)); }
  static bool nz(Q x) { return (bits(x) << 1) != 0; }
  static bool subnormal(Q x) { return (bits(x) << 1) < (crm::u128(1) << (frac_bits + 1)); }
  // Sign operations on the sign bit: no flag, NaN payloads kept.
  static Q abs(Q x) { return from_bits(bits(x) & ~sign_bit); }
  static Q copysign(Q x, Q y) { return from_bits((bits(x) & ~sign_bit) | (bits(y) & sign_bit)); }
  static bool signbit(Q x) { return (bits(x) >> 127) != 0; }
  static Q flipsign(Q x, Q s) { return from_bits(bits(x) ^ (bits(s) & sign_bit)); }
  // scalbn: a normal x with a normal result by the exponent field (exact,
  // no flag), a zero unchanged, the rest by the library.
  static Q scale(Q x, int s) {
    const crm::u128 b = bits(x);
    const int ef = int(unsigned(b >> frac_bits) & exp_ones);
    if (ef != 0 && ef != int(exp_ones) && s > -ef && s < int(exp_ones) - ef)
      return from_bits(b + (crm::u128(crm::i128(s)) << frac_bits));
    if ((b << 1) == 0) return x;
    return Q(scalbnq(__float128(x), s));
  }

 private:
  static bool isnan_b(crm::u128 b) { return (b << 1) > (crm::u128(exp_ones) << (frac_bits + 1)); }
  // Order-preserving key of a non-NaN encoding (both zeros map to 0).
  static crm::i128 key(crm::u128 b) {
    const crm::i128 m = crm::i128(b & ~sign_bit);
    return (b >> 127) ? -m : m;
  }
};

}  // namespace fp_detail

template <> struct fp<__float128> : fp_detail::quad<__float128> {};
template <> struct fp<crq::q128> : fp_detail::quad<crq::q128> {};

}  // namespace qzt

#endif  // QZT_FP_H
