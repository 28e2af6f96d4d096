// Exact integer square roots: r = floor(sqrt(N)) and whether N is a
// perfect square.  A binary64 estimate is refined by a correction computed
// from the exact residual N - r^2; the last residual settles the final
// unit.  The binary64 operations may raise inexact, nothing else.
#ifndef CR_ISQRT_HPP
#define CR_ISQRT_HPP

#include <cmath>
#include "cr_wide.hpp"

namespace crm {

// 2^e as a binary64, -1022 <= e <= 1023.
static inline double pow2d(int e) { return from_bits_d((uint64_t)(e + 1023) << 52); }

// A signed 256-bit value (two's complement) to binary64, nearly rounded.
static inline double s256_to_double(u256 a) {
  bool neg = neg256(a);
  if (neg) a = sub(u256{0, 0}, a);
  if (is_zero(a)) return 0.0;
  int t = 255 - clz256(a);
  int sh = t > 62 ? t - 62 : 0;
  double v = (double)(int64_t)(uint64_t)shr(a, sh).lo * pow2d(sh);
  return neg ? -v : v;
}

// Nearest integer of a binary64 with |v| < 2^126, without floating-point
// conversion (no flag).
static inline i128 round_to_i128(double v) {
  uint64_t b = bits_d(v);
  bool neg = b >> 63;
  int be = (int)((b >> 52) & 0x7ff);
  if (be < 1022) return 0;                      // |v| < 0.5
  u128 m = (b & ((1ull << 52) - 1)) | (1ull << 52);
  int e = be - 1075;                            // v = m * 2^e
  u128 r;
  if (e >= 0) r = m << e;
  else r = (m + ((u128)1 << (-e - 1))) >> -e;   // halves away from zero: any is fine
  return neg ? -(i128)r : (i128)r;
}

// A signed 128-bit integer to binary64 (absolute error below 2 plus the
// final rounding).
static inline double i128_to_double(i128 v) {
  return (double)(int64_t)(v >> 64) * 0x1p64 + (double)(int64_t)((uint64_t)v >> 1) * 2.0;
}

// floor(sqrt(N)) for 2^224 <= N < 2^230 and whether N is a perfect square.
// r0 = S0 * 2^61 from a binary64 square root, then one correction
// c = (N - r0^2) / (2 r0) - c^2 / (2 r0) evaluated to better than one unit,
// then the exact residual (it fits in 128 bits) settles the last unit.
static inline u128 isqrt_q(u256 N, bool &exact) {
  uint64_t T = (uint64_t)(N.hi >> 38);                      // N >> 166
  double s = std::sqrt((double)(int64_t)(T >> 1) * 2.0);    // ~ sqrt(N) / 2^83
  int64_t S0 = (int64_t)(s * 0x1p22);                       // r0 = S0 * 2^61
  double inv = 1.0 / (double)S0;
  u128 Nh = (N.hi << 6) | (N.lo >> 122);                    // N >> 122
  u128 Nlow = N.lo & (((u128)1 << 122) - 1);
  i128 D1 = (i128)(Nh - (u128)S0 * (u128)S0);               // (N - r0^2) >> 122
  i128 Num = D1 * ((i128)1 << 60) + (i128)(Nlow >> 62);     // (N - r0^2) / 2^62
  double cd = i128_to_double(Num) * inv;                    // c, to 2^-52
  i128 C = round_to_i128(cd);
  i128 rem = Num - C * (i128)S0;
  double cl = i128_to_double(rem) * inv;                    // c - C
  double q2 = cd * cd * inv * 0x1p-62;                      // c^2 / (2 r0)
  u128 r = ((u128)S0 << 61) + (u128)C + (u128)round_to_i128(cl - q2);
  i128 e = (i128)(N.lo - r * r);                            // N - r^2, exact
  while (e < 0) { r -= 1; e += (i128)(2 * r + 1); }
  while (e > (i128)(2 * r)) { e -= (i128)(2 * r + 1); r += 1; }
  exact = e == 0;
  return r;
}

// floor(sqrt(N)) for 2^104 <= N < 2^112 and whether N is a perfect square.
static inline uint64_t isqrt_d(u128 N, bool &exact) {
  double s = std::sqrt((double)(int64_t)(uint64_t)(N >> 50) * 0x1p50);
  double inv = 0.5 / s;
  uint64_t r = (uint64_t)(int64_t)s;
  i128 e = (i128)(N - (u128)r * r);
  r += (uint64_t)(int64_t)std::nearbyint((double)(int64_t)e * inv);
  e = (i128)(N - (u128)r * r);
  while (e < 0) { r -= 1; e += (i128)(2 * (u128)r + 1); }
  while (e > (i128)(2 * (u128)r)) { e -= (i128)(2 * (u128)r + 1); r += 1; }
  exact = e == 0;
  return r;
}

} // namespace crm

#endif
