// Unsigned 256-bit integers (two u128 halves) and the perfect-square test
// of 256-bit values; the 128-bit helpers are in crmath_inline.hpp.
#ifndef CR_WIDE_HPP
#define CR_WIDE_HPP

#include <cstdint>

#include "crmath_inline.hpp"

namespace crm {

// Unsigned 256-bit integer.
struct u256 {
  u128 hi, lo;
};

static inline u256 mk256(u128 hi, u128 lo) { return u256{hi, lo}; }
static inline bool is_zero(u256 a) { return (a.hi | a.lo) == 0; }
static inline int clz256(u256 a) { return a.hi ? clz128(a.hi) : 128 + clz128(a.lo); }
static inline u256 add(u256 a, u256 b) {
  u256 r;
  r.lo = a.lo + b.lo;
  r.hi = a.hi + b.hi + (r.lo < a.lo);
  return r;
}
static inline u256 sub(u256 a, u256 b) {
  u256 r;
  r.lo = a.lo - b.lo;
  r.hi = a.hi - b.hi - (a.lo < b.lo);
  return r;
}
static inline int cmp(u256 a, u256 b) {
  if (a.hi != b.hi) return a.hi < b.hi ? -1 : 1;
  if (a.lo != b.lo) return a.lo < b.lo ? -1 : 1;
  return 0;
}
static inline bool neg256(u256 a) { return (a.hi >> 127) != 0; }
static inline u256 shl(u256 a, int n) {
  if (n <= 0) return a;
  if (n >= 256) return u256{0, 0};
  if (n >= 128) return u256{a.lo << (n - 128), 0};
  return u256{(a.hi << n) | (a.lo >> (128 - n)), a.lo << n};
}
static inline u256 shr(u256 a, int n) {
  if (n <= 0) return a;
  if (n >= 256) return u256{0, 0};
  if (n >= 128) return u256{0, a.hi >> (n - 128)};
  return u256{a.hi >> n, (a.lo >> n) | (a.hi << (128 - n))};
}
// True when some bit of a below bit position n is set.
static inline bool low_nonzero(u256 a, int n) {
  if (n <= 0) return false;
  if (n >= 256) return !is_zero(a);
  if (n >= 128) return a.lo != 0 || (n > 128 && (a.hi << (256 - n)) != 0);
  return (a.lo << (128 - n)) != 0;
}
static inline bool bit(u256 a, int n) {
  if (n < 0 || n >= 256) return false;
  return n >= 128 ? (a.hi >> (n - 128)) & 1 : (a.lo >> n) & 1;
}
// Shift right; the bits shifted out are OR-ed into bit 0 ("jamming").
static inline u256 shr_jam(u256 a, int n) {
  if (n <= 0) return a;
  bool s = low_nonzero(a, n);
  u256 r = shr(a, n);
  r.lo |= (u128)s;
  return r;
}

// Full product of two 128-bit integers.
static inline u256 mul128(u128 a, u128 b) {
  uint64_t a0 = (uint64_t)a, a1 = (uint64_t)(a >> 64);
  uint64_t b0 = (uint64_t)b, b1 = (uint64_t)(b >> 64);
  u128 p00 = (u128)a0 * b0, p01 = (u128)a0 * b1, p10 = (u128)a1 * b0, p11 = (u128)a1 * b1;
  u128 mid = (p00 >> 64) + (uint64_t)p01 + (uint64_t)p10;
  u256 r;
  r.lo = (mid << 64) | (uint64_t)p00;
  r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  return r;
}
static inline u256 sqr128(u128 a) { return mul128(a, a); }

static inline bool maybe_square(u256 N) {
  if (N.lo == 0) return maybe_square(N.hi);
  int t = ctz128(N.lo);
  if (t & 1) return false;
  N = shr(N, t);
  if ((N.lo & 7) != 1) return false;
  return maybe_square_fold((u128)(uint64_t)N.lo + (uint64_t)(N.lo >> 64) + (uint64_t)N.hi +
                           (uint64_t)(N.hi >> 64));
}

} // namespace crm

#endif
