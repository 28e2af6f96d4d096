// Correctly rounded square root (binary128) and hypotenuse (every format).
//
// Both reduce to an integer square root: with the significands as integers,
// N = 4 (mx^2 + my^2 / 4^d) (hypot) or m * 2^114 (sqrt), r = floor(sqrt(N))
// is found from a binary64 estimate and exact integer residuals, and r with
// the exactness of the root decides the rounding; nothing is left to chance.
// The binary64 hypotenuse first tries a faster route (hypot_d_quick in
// crmath_inline.hpp, inline so that the 2x2 kernels call it without a call):
// a double-double sum of squares and its residual against the squares of
// the two midpoints next to sqrt(S); only when the residual is within its
// error bound of zero (a hard case) does it take the exact integer route.
// The binary32 one
// rounds sqrt(x^2 + y^2) from binary64 unless that lies next to a midpoint.
//
// Flags: the binary64 estimates raise inexact at most, and only a perfect
// square N can give an exact result.  A cheap test (maybe_square) lets
// almost every N through without touching MXCSR (slow to read); the rest
// save MXCSR before the estimate and restore it after.
#include "cr_round.hpp"
#include "cr_isqrt.hpp"
#include "crmath.h"

using namespace crm;

namespace {

// Rounds (r + f) * 2^e, 0 <= f < 1 (f > 0 when sticky), to format F; the
// common case of a normal result is done here, the rest by round_to.
inline Rounded round_r(const Fmt &F, u128 r, int e, bool sticky) {
  int n = 128 - clz128(r) - F.p;           // bits to drop, >= 1 here
  u128 m = r >> n, low = r & (((u128)1 << n) - 1), half = (u128)1 << (n - 1);
  int E = e + n + F.p - 1;                 // exponent of the leading bit
  if (E < F.emin || E >= F.emax) return round_to(F, u256{0, r}, e, sticky);
  bool up = low > half || (low == half && (sticky || (m & 1)));
  m += up;
  if (m >> F.p) { m >>= 1; n += 1; }
  Rounded R;
  R.m = m;
  R.e = e + n;
  R.inf = false;
  R.flags = (low != 0 || sticky) ? (unsigned)F_INEXACT : 0u;
  return R;
}

// Reads MXCSR before anything computed from N.
inline unsigned begin_flags_n(u256 &N) { return begin_flags(N.hi, N.lo); }

// Hypotenuse of two finite nonzero magnitudes (significands with the
// leading bit at 112), rounded to F; raises its flags.
Rounded hypot_core(const Fmt &F, Unpacked a, Unpacked b) {
  if (a.e < b.e || (a.e == b.e && a.m < b.m)) std::swap(a, b);
  int d = a.e - b.e;
  // N = 4 * (a.m^2 + b.m^2 / 4^d), truncated; sticky records the bits lost.
  u256 N = shl(sqr128(a.m), 2);
  bool sticky = false;
  if (d < 120) {
    u256 Y = shl(sqr128(b.m), 2);
    sticky = low_nonzero(Y, 2 * d);
    N = add(N, shr(Y, 2 * d));
  } else {
    sticky = true;
  }
  // Only a perfect square N can give an exact result: then the binary64
  // estimate must not leave an inexact flag behind.
  bool careful = !sticky && maybe_square(N);
  unsigned csr = careful ? begin_flags_n(N) : 0;
  bool exact;
  u128 r = isqrt_q(N, exact);
  // hypot = sqrt(N) / 2 * 2^a.e, r = floor(sqrt(N)).
  Rounded R = round_r(F, r, a.e - 1, sticky || !exact);
  if (careful) finish_flags(csr, R.flags, R.m);
  else raise_flags(R.flags);
  return R;
}

// Special operands: returns true and sets *code when the result is decided
// without arithmetic: 0 = +inf, 1 = NaN from x, 2 = NaN from y, 3 = default
// NaN, 4 = |y|, 5 = |x|.
bool hypot_special(const Unpacked &ux, const Unpacked &uy, int &code, unsigned &flags) {
  flags = 0;
  if (ux.cls <= 1 && uy.cls <= 1) {
    if (ux.cls == 0) { code = 4; return true; }
    if (uy.cls == 0) { code = 5; return true; }
    return false;
  }
  if (ux.cls == 5 || uy.cls == 5) { flags = F_INVALID; code = 3; return true; }
  if (ux.cls == 4 || uy.cls == 4) {
    flags = F_INVALID;
    code = (ux.cls >= 3) ? 1 : 2;
    return true;
  }
  if (ux.cls == 2 || uy.cls == 2) { code = 0; return true; }
  code = (ux.cls == 3) ? 1 : 2;
  return true;
}

// Special operands and the general route, for every format: what the fast
// paths leave (special operands, a subnormal larger operand, results near
// overflow), and the whole of the binary80 hypot.
template <class T> __attribute__((noinline)) T hypot_general(T x, T y) {
  Unpacked ux = unpack(x), uy = unpack(y);
  int code;
  unsigned fl;
  if (hypot_special(ux, uy, code, fl)) {
    raise_flags(fl);
    switch (code) {
      case 0: return inf<T>();
      case 1: return quiet(x);
      case 2: return quiet(y);
      case 3: return dnan<T>();
      case 4: return qzt::fp<T>::abs(y);
      default: return qzt::fp<T>::abs(x);
    }
  }
  return pack<T>(false, hypot_core(fmt<T>, ux, uy));
}

} // namespace

extern "C" __float128 cr_sqrtq(__float128 x) {
  Unpacked u = unpack_q(x);
  if (u.cls != 1) {
    if (u.cls == 0 || (u.cls == 2 && !u.sign)) return x;
    if (u.cls == 3) return x;
    if (u.cls == 4) { raise_flags(F_INVALID); return quiet_q(x); }
    raise_flags(F_INVALID);
    return dnan_q();
  }
  if (u.sign) { raise_flags(F_INVALID); return dnan_q(); }
  u128 m = u.m;
  int e = u.e;
  if (e & 1) { m <<= 1; e -= 1; }
  // sqrt(m * 2^114) = r + f, 2^113 <= r < 2^114; the root is never a
  // midpoint, so the last bit of r decides the rounding.  Only a square m
  // can give an exact root.
  bool careful = maybe_square(m);
  u128 dummy = 0;
  unsigned csr = careful ? begin_flags(m, dummy) : 0;
  bool exact;
  u128 r = isqrt_q(shl(u256{0, m}, 114), exact);
  Rounded R;
  R.m = (r >> 1) + (r & 1);
  R.e = e / 2 - 56;
  if (R.m >> 113) { R.m >>= 1; R.e += 1; }
  R.inf = false;
  R.flags = ((r & 1) || !exact) ? (unsigned)F_INEXACT : 0u;
  if (careful) finish_flags(csr, R.flags, R.m);
  else raise_flags(R.flags);
  return pack_q(false, R);
}

extern "C" __float128 cr_hypotq(__float128 x, __float128 y) {
  const u128 sgn = (u128)1 << 127, fm = ((u128)1 << 112) - 1;
  u128 bx = bits_q(x) & ~sgn, by = bits_q(y) & ~sgn;
  if (bx < by) std::swap(bx, by);                 // |x| >= |y|
  int ex = (int)(bx >> 112), ey = (int)(by >> 112);
  // Fast path: |x| normal and not in the top binade, y finite.
  if (ex == 0 || ex >= 0x7ffe) return hypot_general<__float128>(x, y);
  if (by == 0) return from_bits_q(bx);
  u128 mx = (bx & fm) | ((u128)1 << 112);
  u128 my = (by & fm) | (ey ? ((u128)1 << 112) : 0);
  int d = ex - (ey ? ey : 1);
  if (d > 58) {
    // (y/x)^2 < 2^-114: the result rounds to |x|.
    raise_inexact();
    return from_bits_q(bx);
  }
  // N = 4 (mx^2 + my^2 / 4^d), truncated; sticky records the bits lost.
  u256 N = shl(sqr128(mx), 2), Y = shl(sqr128(my), 2);
  bool sticky = low_nonzero(Y, 2 * d);
  N = add(N, shr(Y, 2 * d));
  bool careful = !sticky && maybe_square(N);
  unsigned csr = careful ? begin_flags_n(N) : 0;
  bool exact;
  u128 r = isqrt_q(N, exact);                     // 2^113 <= r < 2^114.5
  sticky = sticky || !exact;
  // hypot = (r + f) * 2^(ex - 16496): round to 113 bits.
  int n = (r >> 114) ? 2 : 1;
  u128 m = r >> n, low = r & (((u128)1 << n) - 1), half = (u128)1 << (n - 1);
  bool up = low > half || (low == half && (sticky || (m & 1)));
  u128 b = ((u128)(ex - 2 + n) << 112) + m + up;  // carries into the exponent
  unsigned fl = (low != 0 || sticky) ? (unsigned)F_INEXACT : 0u;
  if (careful) finish_flags(csr, fl, b);
  else raise_flags(fl);
  return from_bits_q(b);
}

extern "C" long double cr_hypotl(long double x, long double y) {
  return hypot_general<long double>(x, y);
}

// Perhaps exact, or next to a midpoint: the exact integer square root of
// N = 4 (mx^2 + my^2 / 4^d), with the flags saved around its estimate.
__attribute__((noinline)) static double hypot_d_exact(uint64_t mx, uint64_t my, int ex, int d) {
  u128 Y = ((u128)my * my) << 2;
  bool sticky = (Y & (((u128)1 << (2 * d)) - 1)) != 0;
  u128 N = (((u128)mx * mx) << 2) + (Y >> (2 * d));
  u128 dummy = 0;
  unsigned csr = begin_flags(N, dummy);
  bool exact;
  uint64_t r = isqrt_d(N, exact);                 // 2^53 <= r < 2^54.5
  sticky = sticky || !exact;
  // hypot = (r + f) * 2^(ex - 1076): round to 53 bits.
  int n = (r >> 54) ? 2 : 1;
  uint64_t m = r >> n, low = r & ((1ull << n) - 1), half = 1ull << (n - 1);
  bool up = low > half || (low == half && (sticky || (m & 1)));
  uint64_t b = ((uint64_t)(ex - 2 + n) << 52) + m + up;   // carries into the exponent
  unsigned fl = (low != 0 || sticky) ? (unsigned)F_INEXACT : 0u;
  finish_flags(csr, fl, b);
  return from_bits_d(b);
}

// What the inline fast path leaves: special operands, a subnormal larger
// operand and the top binade go to the general route; a result that may be
// exact or lies next to a midpoint (then d <= 30 and y != 0) to the exact
// integer route.
__attribute__((noinline)) static double hypot_d_rest(double x, double y) {
  uint64_t bx = bits_d(x) & ~(1ull << 63), by = bits_d(y) & ~(1ull << 63);
  if (bx < by) std::swap(bx, by);                 // |x| >= |y|
  int ex = (int)(bx >> 52), ey = (int)(by >> 52);
  if (ex == 0 || ex >= 0x7fe) return hypot_general<double>(x, y);
  const uint64_t fm = (1ull << 52) - 1;
  uint64_t mx = (bx & fm) | (1ull << 52);
  uint64_t my = (by & fm) | (ey ? (1ull << 52) : 0);
  int d = ex - (ey ? ey : 1);
  return hypot_d_exact(mx, my, ex, d);
}

extern "C" double cr_hypot(double x, double y) {
  double r;
  if (hypot_d_quick(x, y, r)) return r;
  return hypot_d_rest(x, y);
}

// Exact route for binary32 (next to a midpoint): N = 4 (mx^2 + my^2 / 4^d)
// < 2^51 is exact in binary64, so its binary64 root is correctly rounded and
// its integer value is floor(sqrt(N)) or one more.
__attribute__((noinline)) static float hypot_f_exact(uint32_t bx, uint32_t by) {
  int ex = (int)(bx >> 23), ey = (int)(by >> 23);
  uint64_t mx = (bx & ((1u << 23) - 1)) | (1u << 23);
  uint64_t my = (by & ((1u << 23) - 1)) | (ey ? (1u << 23) : 0);
  int d = ex - (ey ? ey : 1);
  if (d > 15) {
    // (y/x)^2 < 2^-28: the result rounds to |x|.
    raise_inexact();
    return from_bits_f(bx);
  }
  uint64_t Y = (my * my) << 2;
  bool sticky = (Y & ((1ull << (2 * d)) - 1)) != 0;
  uint64_t N = ((mx * mx) << 2) + (Y >> (2 * d));
  double s = sqrt_sd((double)(int64_t)N);
  uint64_t r = (uint64_t)(int64_t)s;
  if (r * r > N) r -= 1;
  sticky = sticky || r * r != N;
  int n = (r >> 25) ? 2 : 1;
  uint32_t m = (uint32_t)(r >> n), low = (uint32_t)(r & ((1u << n) - 1)), half = 1u << (n - 1);
  bool up = low > half || (low == half && (sticky || (m & 1)));
  uint32_t b = ((uint32_t)(ex - 2 + n) << 23) + m + up;
  // The root raised inexact when N is not a square; the rest is raised here.
  if (low != 0 || sticky) raise_inexact();
  return from_bits_f(b);
}

// binary32: x^2 + y^2 is exact in binary64 up to one rounding, so
// h = sqrt(x^2 + y^2) in binary64 is within one unit of its last place; its
// conversion to binary32 rounds correctly unless h lies within 4 units of a
// binary32 midpoint.  The binary64 operations raise inexact exactly when
// the result is inexact: a rounded sum cannot be the square of a 24-bit
// number, a binary64 root is exact or irrational, and the conversion does
// the rest.
extern "C" float cr_hypotf(float x, float y) {
  uint32_t bx = bits_f(x) & ~(1u << 31), by = bits_f(y) & ~(1u << 31);
  if (bx < by) std::swap(bx, by);
  int ex = (int)(bx >> 23);
  if (ex == 0 || ex >= 0xfe) return hypot_general<float>(x, y);
  double X = from_bits_f(bx), Yd = from_bits_f(by);
  double h = sqrt_sd(X * X + Yd * Yd);
  uint32_t low = (uint32_t)(bits_d(h) & 0x1fffffff);
  if (low - 0x0ffffffcu <= 8u) return hypot_f_exact(bx, by);
  return (float)h;
}
