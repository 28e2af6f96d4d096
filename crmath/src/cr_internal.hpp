// Internal helpers of the correctly rounded functions: 256-bit integers,
// unpacking of the binary formats, rounding of an exact value to a format,
// and raising of IEEE flags.  Only integer arithmetic is used here, so no
// IEEE flag is raised by accident.
#ifndef CR_INTERNAL_HPP
#define CR_INTERNAL_HPP

#include <cmath>
#include <cstdint>
#include <bit>
#include <cstring>
#include <immintrin.h>

namespace crm {

typedef unsigned __int128 u128;
typedef __int128 i128;

// IEEE flag bits as in MXCSR (and <fenv.h> on x86).
enum : unsigned {
  F_INVALID = 0x01,
  F_DIVZERO = 0x04,
  F_OVERFLOW = 0x08,
  F_UNDERFLOW = 0x10,
  F_INEXACT = 0x20,
};

// Raises the given flags with one binary64 operation each (writing MXCSR
// is far slower).  Overflow and underflow come with inexact, as they do in
// every correctly rounded result that raises them.
static inline void raise_flags(unsigned f) {
  if (!f) return;
  if (f & F_INVALID) { volatile double z = 0.0; double r = z / z; asm volatile("" ::"x"(r)); }
  if (f & F_DIVZERO) { volatile double z = 0.0; double r = 1.0 / z; asm volatile("" ::"x"(r)); }
  if (f & F_OVERFLOW) { volatile double h = 0x1p1000; double r = h * h; asm volatile("" ::"x"(r)); }
  if (f & F_UNDERFLOW) { volatile double t = 0x1p-1000; double r = t * t; asm volatile("" ::"x"(r)); }
  if (f & F_INEXACT) { volatile double t = 0x1p-60; double r = 1.0 + t; asm volatile("" ::"x"(r)); }
}

// Reading or writing MXCSR is slow (several nanoseconds), so the fast paths
// use binary64 estimates only where the result is certainly inexact, and
// the rare operands whose result may be exact take a path that saves and
// restores the flags around the estimate:
// The asm operands tie the two reads of MXCSR to the data: the first is
// done before anything computed from a and b, the second after dep.
static inline unsigned begin_flags(u128 &a, u128 &b) {
  unsigned c;
  uint64_t a0 = (uint64_t)a, a1 = (uint64_t)(a >> 64), b0 = (uint64_t)b, b1 = (uint64_t)(b >> 64);
  asm volatile("stmxcsr %0" : "=m"(c), "+r"(a0), "+r"(a1), "+r"(b0), "+r"(b1));
  a = ((u128)a1 << 64) | a0;
  b = ((u128)b1 << 64) | b0;
  return c;
}
static inline void finish_flags(unsigned csr0, unsigned f, u128 dep = 0) {
  unsigned want = csr0 | f, cur;
  uint64_t d0 = (uint64_t)dep, d1 = (uint64_t)(dep >> 64);
  asm volatile("stmxcsr %0" : "=m"(cur) : "r"(f), "r"(d0), "r"(d1));
  if (cur != want) _mm_setcsr(want);
}

static inline int clz128(u128 x) {
  uint64_t hi = (uint64_t)(x >> 64);
  if (hi) return __builtin_clzll(hi);
  uint64_t lo = (uint64_t)x;
  return lo ? 64 + __builtin_clzll(lo) : 128;
}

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
static inline bool maybe_square(u256 N) {
  if (N.lo == 0) return maybe_square(N.hi);
  int t = ctz128(N.lo);
  if (t & 1) return false;
  N = shr(N, t);
  if ((N.lo & 7) != 1) return false;
  return maybe_square_fold((u128)(uint64_t)N.lo + (uint64_t)(N.lo >> 64) + (uint64_t)N.hi +
                           (uint64_t)(N.hi >> 64));
}

// Description of a binary floating-point format: precision p (with the
// leading bit), exponent of the smallest normal and of the largest binade.
struct Fmt {
  int p, emin, emax;
};
constexpr Fmt F32{24, -126, 127};
constexpr Fmt F64{53, -1022, 1023};
constexpr Fmt F80{64, -16382, 16383};
constexpr Fmt F128{113, -16382, 16383};

// A finite result rounded to a format: value = (-1)^sign * m * 2^e with
// m < 2^p, or infinity when inf is set.  flags holds inexact, underflow and
// overflow as the correctly rounded operation raises them.
struct Rounded {
  u128 m;
  int e;
  bool inf;
  unsigned flags;
};

// Rounds the exact value S * 2^se (S != 0), increased by a positive amount
// below the last bit of S when sticky is set, to nearest-even in format F.
// Tininess is detected after rounding (as x86 does); underflow is raised
// only for a tiny inexact result.
static inline Rounded round_to(const Fmt &F, u256 S, int se, bool sticky) {
  Rounded R{0, 0, false, 0};
  int t = 255 - clz256(S);            // top bit position of S
  int E = t + se;                     // unbounded exponent of the value
  // Unbounded-range rounding first, to decide tininess and overflow.
  int sh = t - (F.p - 1);             // bits to drop for p significant bits
  auto rnd = [&](int n, u128 &m, bool &inexact) {
    if (n <= 0) {
      m = (u128)shl(S, -n).lo;
      inexact = sticky;
      return;
    }
    u256 q = shr(S, n);
    bool rb = bit(S, n - 1);
    bool st = sticky || low_nonzero(S, n - 1);
    m = q.lo;
    inexact = rb || st;
    if (rb && (st || (m & 1))) m += 1;
  };
  u128 m;
  bool inex;
  rnd(sh, m, inex);
  int Eu = E;
  if (m >> F.p) {                     // carried into a new binade
    m >>= 1;
    Eu += 1;
  }
  if (Eu > F.emax) {
    R.inf = true;
    R.flags = F_OVERFLOW | F_INEXACT;
    return R;
  }
  if (Eu >= F.emin) {
    R.m = m;
    R.e = Eu - (F.p - 1);
    R.flags = inex ? (unsigned)F_INEXACT : 0u;
    return R;
  }
  // Tiny: round again from the exact value at the subnormal quantum.
  int q = F.emin - (F.p - 1);         // exponent of the smallest subnormal
  rnd(q - se, m, inex);
  R.m = m;
  R.e = q;
  R.flags = inex ? (unsigned)(F_INEXACT | F_UNDERFLOW) : 0u;
  return R;
}

// Packing and unpacking of the formats.
struct Unpacked {
  bool sign;
  int cls;      // 0 zero, 1 finite nonzero, 2 infinity, 3 quiet NaN, 4 signaling NaN, 5 invalid encoding
  u128 m;       // significand with the leading bit at position 112, for finite nonzero
  int e;        // value = m * 2^e
};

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

// Normalises a nonzero significand so that its leading bit is at 112.
static inline void norm113(u128 &m, int &e) {
  int s = clz128(m) - 15;
  if (s > 0) { m <<= s; e -= s; }
  else if (s < 0) { m >>= -s; e += -s; }   // never inexact for our callers
}

static inline Unpacked unpack_q(__float128 x) {
  u128 b = bits_q(x);
  Unpacked u;
  u.sign = (b >> 127) != 0;
  int be = (int)((b >> 112) & 0x7fff);
  u128 f = b & (((u128)1 << 112) - 1);
  u.m = 0; u.e = 0;
  if (be == 0x7fff) {
    u.cls = f == 0 ? 2 : ((f >> 111) & 1 ? 3 : 4);
    u.m = f;
    return u;
  }
  if (be == 0) {
    if (f == 0) { u.cls = 0; return u; }
    u.cls = 1; u.m = f; u.e = 1 - 16383 - 112;
    norm113(u.m, u.e);
    return u;
  }
  u.cls = 1; u.m = f | ((u128)1 << 112); u.e = be - 16383 - 112;
  return u;
}
static inline Unpacked unpack_d(double x) {
  uint64_t b = bits_d(x);
  Unpacked u;
  u.sign = (b >> 63) != 0;
  int be = (int)((b >> 52) & 0x7ff);
  uint64_t f = b & ((1ull << 52) - 1);
  u.m = 0; u.e = 0;
  if (be == 0x7ff) { u.cls = f == 0 ? 2 : ((f >> 51) & 1 ? 3 : 4); u.m = f; return u; }
  if (be == 0) {
    if (f == 0) { u.cls = 0; return u; }
    u.cls = 1; u.m = f; u.e = 1 - 1023 - 52;
  } else { u.cls = 1; u.m = f | (1ull << 52); u.e = be - 1023 - 52; }
  norm113(u.m, u.e);
  return u;
}
static inline Unpacked unpack_f(float x) {
  uint32_t b = bits_f(x);
  Unpacked u;
  u.sign = (b >> 31) != 0;
  int be = (int)((b >> 23) & 0xff);
  uint32_t f = b & ((1u << 23) - 1);
  u.m = 0; u.e = 0;
  if (be == 0xff) { u.cls = f == 0 ? 2 : ((f >> 22) & 1 ? 3 : 4); u.m = f; return u; }
  if (be == 0) {
    if (f == 0) { u.cls = 0; return u; }
    u.cls = 1; u.m = f; u.e = 1 - 127 - 23;
  } else { u.cls = 1; u.m = f | (1u << 23); u.e = be - 127 - 23; }
  norm113(u.m, u.e);
  return u;
}
// x87 extended: explicit leading bit.  Unnormals, pseudo-infinities and
// pseudo-NaNs are invalid encodings (class 5); pseudo-denormals are read by
// value.
static inline Unpacked unpack_l(long double x) {
  uint64_t m; uint16_t se;
  bits_l(x, m, se);
  Unpacked u;
  u.sign = (se >> 15) != 0;
  int be = se & 0x7fff;
  u.m = 0; u.e = 0;
  if (be == 0x7fff) {
    if (!(m >> 63)) { u.cls = 5; return u; }
    uint64_t f = m & ~(1ull << 63);
    u.cls = f == 0 ? 2 : ((f >> 62) & 1 ? 3 : 4);
    u.m = f;
    return u;
  }
  if (be != 0 && !(m >> 63)) { u.cls = 5; return u; }
  if (m == 0) { u.cls = 0; return u; }
  u.cls = 1; u.m = m; u.e = (be ? be : 1) - 16383 - 63;
  norm113(u.m, u.e);
  return u;
}

// Packing of a rounded result (normal, subnormal or infinity).
static inline __float128 pack_q(bool s, const Rounded &r) {
  u128 b = (u128)s << 127;
  if (r.inf) return from_bits_q(b | ((u128)0x7fff << 112));
  if (r.m == 0) return from_bits_q(b);
  // m has its leading bit at 112 for normals; subnormals have e at the minimum.
  int be = r.e + 16383 + 112;
  if (r.m >> 112) b |= ((u128)be << 112) | (r.m & (((u128)1 << 112) - 1));
  else b |= r.m;   // subnormal, e == -16494
  return from_bits_q(b);
}
static inline double pack_d(bool s, const Rounded &r) {
  uint64_t b = (uint64_t)s << 63;
  if (r.inf) return from_bits_d(b | (0x7ffull << 52));
  if (r.m == 0) return from_bits_d(b);
  uint64_t m = (uint64_t)r.m;
  if (m >> 52) b |= ((uint64_t)(r.e + 1023 + 52) << 52) | (m & ((1ull << 52) - 1));
  else b |= m;
  return from_bits_d(b);
}
static inline float pack_f(bool s, const Rounded &r) {
  uint32_t b = (uint32_t)s << 31;
  if (r.inf) return from_bits_f(b | (0xffu << 23));
  if (r.m == 0) return from_bits_f(b);
  uint32_t m = (uint32_t)r.m;
  if (m >> 23) b |= ((uint32_t)(r.e + 127 + 23) << 23) | (m & ((1u << 23) - 1));
  else b |= m;
  return from_bits_f(b);
}
static inline long double pack_l(bool s, const Rounded &r) {
  uint16_t se = (uint16_t)(s ? 0x8000 : 0);
  if (r.inf) return from_bits_l(1ull << 63, (uint16_t)(se | 0x7fff));
  if (r.m == 0) return from_bits_l(0, se);
  uint64_t m = (uint64_t)r.m;
  if (m >> 63) se = (uint16_t)(se | (r.e + 16383 + 63));
  return from_bits_l(m, se);
}

// Quiet NaNs built from an input NaN (the quiet bit set, payload kept).
static inline __float128 quiet_q(__float128 x) { return from_bits_q(bits_q(x) | ((u128)1 << 111)); }
static inline double quiet_d(double x) { return from_bits_d(bits_d(x) | (1ull << 51)); }
static inline float quiet_f(float x) { return from_bits_f(bits_f(x) | (1u << 22)); }
static inline long double quiet_l(long double x) {
  uint64_t m; uint16_t se;
  bits_l(x, m, se);
  return from_bits_l(m | (3ull << 62), se);
}
// The default NaN of each format (as x86 produces it for an invalid
// operation: sign set, quiet bit only).
static inline __float128 dnan_q() { return from_bits_q(((u128)0xffff8ull) << 108); }
static inline double dnan_d() { return from_bits_d(0xfff8000000000000ull); }
static inline float dnan_f() { return from_bits_f(0xffc00000u); }
static inline long double dnan_l() { return from_bits_l(0xc000000000000000ull, 0xffff); }

// The format helpers above gathered per type, for bodies written once for
// every format: unpack and pack, quiet and default NaNs, +inf, and the
// absolute value taken on the encoding (no flag, NaN payload kept).
template <class T> struct Ops;
template <> struct Ops<float> {
  static constexpr const Fmt &F = F32;
  static Unpacked unpack(float x) { return unpack_f(x); }
  static float pack(bool s, const Rounded &r) { return pack_f(s, r); }
  static float quiet(float x) { return quiet_f(x); }
  static float dnan() { return dnan_f(); }
  static float inf() { return from_bits_f(0xffu << 23); }
  static float abs(float x) { return from_bits_f(bits_f(x) & ~(1u << 31)); }
};
template <> struct Ops<double> {
  static constexpr const Fmt &F = F64;
  static Unpacked unpack(double x) { return unpack_d(x); }
  static double pack(bool s, const Rounded &r) { return pack_d(s, r); }
  static double quiet(double x) { return quiet_d(x); }
  static double dnan() { return dnan_d(); }
  static double inf() { return from_bits_d(0x7ffull << 52); }
  static double abs(double x) { return from_bits_d(bits_d(x) & ~(1ull << 63)); }
};
template <> struct Ops<long double> {
  static constexpr const Fmt &F = F80;
  static Unpacked unpack(long double x) { return unpack_l(x); }
  static long double pack(bool s, const Rounded &r) { return pack_l(s, r); }
  static long double quiet(long double x) { return quiet_l(x); }
  static long double dnan() { return dnan_l(); }
  static long double inf() { return from_bits_l(1ull << 63, 0x7fff); }
  static long double abs(long double x) {
    uint64_t m; uint16_t se;
    bits_l(x, m, se);
    return from_bits_l(m, se & 0x7fff);
  }
};
template <> struct Ops<__float128> {
  static constexpr const Fmt &F = F128;
  static Unpacked unpack(__float128 x) { return unpack_q(x); }
  static __float128 pack(bool s, const Rounded &r) { return pack_q(s, r); }
  static __float128 quiet(__float128 x) { return quiet_q(x); }
  static __float128 dnan() { return dnan_q(); }
  static __float128 inf() { return from_bits_q((u128)0x7fff << 112); }
  static __float128 abs(__float128 x) { return from_bits_q(bits_q(x) & ~((u128)1 << 127)); }
};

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
