// crmath_inline.hpp: the inline common cases of crmath's binary64
// hypotenuse and reciprocal square root (hypot_d_quick, hypot_d_one,
// rsqrt_d_quick), for callers that want them without a call, and the bit
// helpers they and the numeric base need: the encodings of the formats as
// integers, leading and trailing zero counts of 128-bit integers.  Each fast
// path returns false where the out-of-line function (crmath.h) must decide;
// where it returns true, its result and IEEE flags are the function's.
#ifndef CRMATH_INLINE_HPP
#define CRMATH_INLINE_HPP

#include <cmath>
#include <cstdint>
#include <bit>
#include <cstring>
#include <immintrin.h>

namespace crm {

typedef unsigned __int128 u128;
typedef __int128 i128;

static inline int clz128(u128 x) {
  uint64_t hi = (uint64_t)(x >> 64);
  if (hi) return __builtin_clzll(hi);
  uint64_t lo = (uint64_t)x;
  return lo ? 64 + __builtin_clzll(lo) : 128;
}

// Through vector registers: a 16-byte load of two 8-byte stores would
// stall store forwarding.
static inline u128 bits_q(__float128 x) {
  __m128i v = std::bit_cast<__m128i>(x);
  return ((u128)(uint64_t)_mm_extract_epi64(v, 1) << 64) | (uint64_t)_mm_cvtsi128_si64(v);
}
static inline __float128 from_bits_q(u128 b) {
  return std::bit_cast<__float128>(_mm_set_epi64x((long long)(b >> 64), (long long)b));
}
static inline uint64_t bits_d(double x) { uint64_t b; std::memcpy(&b, &x, 8); return b; }
static inline double from_bits_d(uint64_t b) { double x; std::memcpy(&x, &b, 8); return x; }
static inline uint32_t bits_f(float x) { uint32_t b; std::memcpy(&b, &x, 4); return b; }
static inline float from_bits_f(uint32_t b) { float x; std::memcpy(&x, &b, 4); return x; }
static inline void bits_l(long double x, uint64_t &m, uint16_t &se) {
  unsigned char c[16];
  std::memcpy(c, &x, 10);
  std::memcpy(&m, c, 8);
  std::memcpy(&se, c + 8, 2);
}
static inline long double from_bits_l(uint64_t m, uint16_t se) {
  unsigned char c[16] = {0};
  std::memcpy(c, &m, 8);
  std::memcpy(c + 8, &se, 2);
  long double x;
  std::memcpy(&x, c, sizeof x);
  return x;
}

// False when N is certainly not a perfect square: the exponent of 2 must
// be even, the odd factor 1 modulo 8 and a square modulo 255 and 257 (both
// divide 2^64 - 1, so 64-bit limbs are summed first).  About 2% of
// non-squares pass.
struct QRTab {
  uint64_t w[5];
};
constexpr QRTab make_qr(unsigned m) {
  QRTab t{};
  for (unsigned i = 0; i < m; ++i) {
    unsigned r = i * i % m;
    t.w[r >> 6] |= 1ull << (r & 63);
  }
  return t;
}
inline constexpr QRTab QR255 = make_qr(255), QR257 = make_qr(257);
static inline bool maybe_square_fold(u128 acc) {
  uint64_t s = (uint64_t)acc + (uint64_t)(acc >> 64);
  if (s < (uint64_t)acc) s += 1;            // end-around carry: mod 2^64 - 1
  unsigned a = (unsigned)(s % 255), b = (unsigned)(s % 257);
  return ((QR255.w[a >> 6] >> (a & 63)) & 1) && ((QR257.w[b >> 6] >> (b & 63)) & 1);
}
static inline int ctz128(u128 x) {
  uint64_t lo = (uint64_t)x;
  return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll((uint64_t)(x >> 64));
}
static inline bool maybe_square(u128 N) {
  if (N == 0) return true;
  int t = ctz128(N);
  if (t & 1) return false;
  N >>= t;
  if ((N & 7) != 1) return false;
  return maybe_square_fold((u128)(uint64_t)N + (uint64_t)(N >> 64));
}
// Raises inexact alone.
static inline void raise_inexact() {
  volatile double t = 0x1p-60;
  double u = 1.0 + t;
  asm volatile("" ::"x"(u));
}

// The binary64 square root instruction alone (std::sqrt adds an errno
// branch), with no lane moves around it.
static inline double sqrt_sd(double v) {
  double r;
  asm volatile("vsqrtsd %1, %1, %0" : "=x"(r) : "x"(v));
  return r;
}

// The larger and the smaller of two non-NaN binary64 values by the max and
// min instructions: no branch on the data.  Volatile, like the square root
// above, so that none is moved ahead of the tests that keep NaNs (invalid)
// and negative operands away.
static inline double max_sd(double a, double b) {
  double m;
  asm volatile("vmaxsd %2, %1, %0" : "=x"(m) : "x"(a), "x"(b));
  return m;
}
static inline double min_sd(double a, double b) {
  double m;
  asm volatile("vminsd %2, %1, %0" : "=x"(m) : "x"(a), "x"(b));
  return m;
}

// The rounding step of the binary64 hypotenuse, on X >= Y > 0 that are the
// operands divided by a power of two P = 2^k with X in [1, 2) (Unscaled
// false: X, Y are the divided values, and the result is multiplied back by
// post = P) or on the operands themselves (Unscaled true, s = P, no product
// at the end).  Every value below is then the divided computation's times a
// power of two, exactly, as long as nothing leaves the normal range, which
// the callers ensure: the decisions and the result are the same.
//
// S + lo = X^2 + Y^2 to 2^-103 s^2 (fused multiply-adds and an exact sum),
// h = sqrt(S), and e = S + lo - h^2 to 2^-103 s^2.  Comparing e with the
// squares of the midpoints h +- ulp/2 decides the rounding without a
// division.  Near a midpoint, or at h == 2 s (where the unit changes), it
// returns false.  Usually h is the rounded root; a step to a neighbour is
// a branch, so the result does not wait for the midpoint test.
template <bool Unscaled>
static inline bool hypot_d_round(double X, double Y, double s, double post, double &r) {
  const double hx = X * X, lx = std::fma(X, X, -hx);
  const double hy = Y * Y, ly = std::fma(Y, Y, -hy);
  const double S = hx + hy, t = hy - (S - hx);
  const double lo = (lx + ly) + t;
  const double h = sqrt_sd(S);
  const double e = std::fma(-h, h, S) + lo;
  // h < 2^1.5 s, so its unit in the last place is 2^-52 s below 2 s and
  // 2^-51 s above.
  const double two = Unscaled ? 2.0 * s : 2.0;
  const double ulp = Unscaled ? ((h < two) ? 0x1p-52 * s : 0x1p-51 * s) : ((h < 2.0) ? 0x1p-52 : 0x1p-51);
  const double hu = h * ulp, q = 0.25 * ulp * ulp;
  const double up = e - (hu + q), down = e - (q - hu);
  const double B = Unscaled ? 0x1p-98 * (s * s) : 0x1p-98;
  if (__builtin_expect(std::fabs(up) <= B || std::fabs(down) <= B || h == two, 0)) return false;
  raise_inexact();
  double hr = h;
  if (__builtin_expect(up > 0, 0)) hr = from_bits_d(bits_d(h) + 1);
  else if (__builtin_expect(down < 0, 0)) hr = from_bits_d(bits_d(h) - 1);
  // Back to the scale of |x|: an exact product, the result being normal
  // (at least |x|) and below 2^1023.5.
  r = Unscaled ? hr : hr * post;
  return true;
}

// The common case of the correctly rounded binary64 hypotenuse, inline so
// that callers get it without a call (and hypot(t, 1) with the constant
// folded).  Returns true with the result in r, inexact raised when it is
// inexact, for every operand pair except: a special or subnormal larger
// magnitude, one in the top binade, a result that may be exact (a perfect
// square sum) and one next to a midpoint; those return false and cr_hypot
// decides them.  The integer tests come before any floating-point
// operation: those raise inexact.
static inline bool hypot_d_quick(double x, double y, double &r) {
  const uint64_t ax = bits_d(x) & ~(1ull << 63), ay = bits_d(y) & ~(1ull << 63);
  const uint64_t bx = ax < ay ? ay : ax, by = ax < ay ? ax : ay;   // |x| >= |y|
  const int ex = (int)(bx >> 52), ey = (int)(by >> 52);
  if (__builtin_expect(ex == 0 || ex >= 0x7fe, 0)) return false;
  if (by == 0) { r = from_bits_d(bx); return true; }
  const uint64_t fm = (1ull << 52) - 1;
  const uint64_t my = (by & fm) | (ey ? (1ull << 52) : 0);
  const int d = ex - (ey ? ey : 1);
  if (d > 30) {
    // (y/x)^2 < 2^-58: the result rounds to |x|.
    raise_inexact();
    r = from_bits_d(bx);
    return true;
  }
  // An exact result H needs A^2 + B^2 = C^2 for the integers A = mx 2^d,
  // B = my, C = H / ulp(y).  With a, b the trailing zero counts of B and A:
  // a == b would make (A^2 + B^2) / 4^a twice an odd number, no square;
  // a < b makes C = 2^a times an odd number above 2^(52+d-a), so a >= d,
  // and (A^2 + B^2) / 4^a = 1 mod 8 needs b >= a + 2.  Then
  // N = 4 (mx^2 + my^2 / 4^d) must be a perfect square.
  const uint64_t mx = (bx & fm) | (1ull << 52);
  const int a = __builtin_ctzll(my), b = __builtin_ctzll(mx) + d;
  if (a > b || (a >= d && a + 2 <= b)) {
    const u128 N = (((u128)mx * mx) << 2) + ((((u128)my * my) << 2) >> (2 * d));
    if (maybe_square(N)) return false;
  }
  const double P = from_bits_d((uint64_t)ex << 52);   // 2^(ex-1023)
  if (__builtin_expect((unsigned)(ex - (1023 - 300)) <= 600u, 1)) {
    // |x| in [2^-300, 2^301) and d <= 30: the squares, their low parts and
    // the residuals stay normal, so the operands go in as they are and the
    // result needs no product: a shorter chain to the square root.
    const double fx = std::fabs(x), fy = std::fabs(y);
    const double X = max_sd(fx, fy), Y = min_sd(fx, fy);
    return hypot_d_round<true>(X, Y, P, 1.0, r);
  }
  // X = |x| / 2^(ex-1023) in [1, 2), Y divided alike.
  const double X = from_bits_d((1023ull << 52) | (bx & fm));
  const double Y = ey ? from_bits_d(((uint64_t)(1023 - d) << 52) | (by & fm))
                      : (double)(int64_t)my * from_bits_d((uint64_t)(1023 - 52 - d) << 52);
  return hypot_d_round<false>(X, Y, 1.0, P, r);
}

// |x| = (4^(k-1) - 1) / 2^k, k = E + 2, for binary exponents E = -1 .. 24:
// 2E + 4 leading ones in the significand.
struct Hypot1Tab {
  uint64_t b[26];
};
constexpr Hypot1Tab make_hypot1_exact() {
  Hypot1Tab t{};
  for (int E = -1; E <= 24; ++E) {
    const int L = 2 * E + 4;
    const uint64_t sig = ((1ull << L) - 1) << (53 - L);
    t.b[E + 1] = ((uint64_t)(E + 1023) << 52) | (sig & ((1ull << 52) - 1));
  }
  return t;
}
inline constexpr Hypot1Tab HYPOT1_EXACT_TAB = make_hypot1_exact();
inline constexpr const uint64_t *HYPOT1_EXACT = HYPOT1_EXACT_TAB.b;

// cr_hypot(x, 1) inline, for the rotation kernels.  1 + x^2 is the square
// of a binary64 number only for x = 0 and |x| = (4^(k-1) - 1) / 2^k,
// 2 <= k <= 27 (3/4, 15/8, ...: from (q - p)(q + p) = 4^k with p, q odd),
// whose significands are 2k - 2 ones; those, non-finite x and results next
// to a midpoint return false.
static inline bool hypot_d_one(double x, double &r) {
  const uint64_t ax = bits_d(x) & ~(1ull << 63);
  const int ex = (int)(ax >> 52);
  if (__builtin_expect(ex < 1023 - 30, 0)) {
    // |x| < 2^-30: (x/1)^2 < 2^-60, the result rounds to 1.
    if (ax != 0) raise_inexact();
    r = 1.0;
    return true;
  }
  if (__builtin_expect(ex >= 1023 + 31, 0)) {
    if (ex == 0x7ff) return false;
    // |x| >= 2^31: the result rounds to |x|.
    raise_inexact();
    r = from_bits_d(ax);
    return true;
  }
  if (__builtin_expect((unsigned)(ex - (1023 - 1)) <= 25u && ax == HYPOT1_EXACT[ex - (1023 - 1)], 0))
    return false;
  const double fx = std::fabs(x);
  const double X = max_sd(fx, 1.0), Y = min_sd(fx, 1.0);
  const double s = from_bits_d((uint64_t)(ex < 1023 ? 1023 : ex) << 52);
  return hypot_d_round<true>(X, Y, s, 1.0, r);
}

// The common case of the correctly rounded binary64 reciprocal square
// root, inline for the kernels.  cr_rsqrt reduces x to a = x / 4^j in
// [1, 4) and takes y0 = 1/sqrt(a) in binary64, the residual
// e = 1 - a*y0^2 to about 2^-105 with fused multiply-adds, and
// y = y0 + y0*(e/2 + 3e^2/8) to about 2^-100 relative; the sum is rounded
// once and its exact rounding error says how far the value lies from the
// midpoints next to the result.  Here the same steps run on x itself: for
// 2^-900 <= x < 2^901 every value they produce, and each of its low parts
// and residuals, stays in the normal range, so each is the reduced
// computation's times a power of two, exactly, with the same roundings, the
// same decisions and the same flags (inexact from the operations when the
// root is irrational, none for an even power of two, whose root is exact),
// and the result needs no scaling: no trip through the integer unit on the
// way.  Returns true with the result in r, or false for x outside that
// range (zeros, negative, non-finite included) and for sums next to a
// midpoint; cr_rsqrt decides those.
static inline bool rsqrt_d_quick(double x, double &r) {
  const uint64_t b = bits_d(x);
  if (__builtin_expect(b - ((uint64_t)(1023 - 900) << 52) >= ((uint64_t)1801 << 52), 0)) return false;
  const double y0 = 1.0 / sqrt_sd(x);
  const double h = y0 * y0;
  const double l = std::fma(y0, y0, -h);
  double e = std::fma(-x, h, 1.0);
  e = std::fma(-x, l, e);
  const double corr = y0 * std::fma(0.375 * e, e, 0.5 * e);
  const double z = y0 + corr;
  const double err = corr - (z - y0);              // exact: z + err = y0 + corr
  const double half = from_bits_d((bits_d(z) & (0x7ffull << 52)) - (53ull << 52));   // ulp(z) / 2
  const double ae = std::fabs(err), bound = half * 0x1p-46;
  if (__builtin_expect(std::fabs(ae - half) <= bound || std::fabs(ae - 0.5 * half) <= bound, 0))
    return false;
  r = z;
  return true;
}

} // namespace crm

#endif
