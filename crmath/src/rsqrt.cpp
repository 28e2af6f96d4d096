// Correctly rounded reciprocal square root in every format.
//
// x = a * 4^j with 1 <= a < 4.  A binary64 estimate y0 of a^(-1/2) gives the
// exact residual e = 1 - a*y0^2 (integer arithmetic), and
// a^(-1/2) = y0 * (1 + e/2 + 3e^2/8 + ...) yields a 128-bit fixed-point
// value within a few units of its last place.  The result is never an exact
// midpoint and only even powers of two have an exact root, so rounding is
// decided unless the fixed-point value lies within its error bound of a
// midpoint; then MPFR evaluates the root exactly (rare slow path).  The
// result is always normal in every format.
#include <cmath>
#include "cr_round.hpp"
#include "cr_isqrt.hpp"
#include "cr_mp.hpp"
#include "crmath.h"

using namespace crm;

namespace {

constexpr int RSQRT_ERR = 8;   // bound on the error of Y, in units of 2^-128

Rounded rsqrt_slow(const Fmt &F, u128 m, int e) {
  Rounded R;
  bool neg;
  unsigned flags;
  {
    EnvGuard g;
    mpfr_t x;
    mpfr_init2(x, 128);
    mp_set(x, false, m, e);
    mp_eval(F, [&](mpfr_ptr y) { return mpfr_rec_sqrt(y, x, MPFR_RNDN); }, R, neg, flags);
    mpfr_clear(x);
  }
  canon(F, R);
  R.flags = F_INEXACT;
  return R;
}

// Finite positive x = m * 2^e, m with its leading bit at 112.
Rounded rsqrt_core(const Fmt &F, u128 m, int e) {
  int E = e + 112;                       // x = (m / 2^112) * 2^E
  u128 A;                                // a * 2^113
  if (E & 1) A = m << 2;
  else A = m << 1;
  int j = (E - (E & 1)) / 2;             // exact: E - (E & 1) is even
  Rounded R;
  if (A == ((u128)1 << 113)) {           // a = 1: exact power of two
    R.m = (u128)1 << (F.p - 1);
    R.e = -j - (F.p - 1);
    R.inf = false;
    R.flags = 0;
    return R;
  }
  double ad = (double)(int64_t)(uint64_t)(A >> 52) * 0x1p-61;
  double y0 = 1.0 / std::sqrt(ad);
  uint64_t Y0 = y0 < 1.0 ? (uint64_t)(int64_t)(y0 * 0x1p62) << 2 : ~0ull;
  u128 Y0sq = (u128)Y0 * Y0;
  u256 Ee = sub(u256{(u128)1 << 113, 0}, mul128(A, Y0sq));   // e * 2^241
  // T = (e/2 + 3e^2/8) * 2^128.
  i128 T1 = (i128)(u128)shr(Ee, 114).lo;
  if (neg256(Ee)) T1 = -(i128)(u128)shr(sub(u256{0, 0}, Ee), 114).lo - 1;
  double ed = s256_to_double(Ee) * 0x1p-241;
  i128 T = T1 + round_to_i128(0.375 * ed * ed * 0x1p128);
  i128 Th = T >> 64;
  uint64_t Tl = (uint64_t)T;
  i128 corr = (i128)Y0 * Th + (i128)(((u128)Y0 * Tl) >> 64);
  u128 Y = ((u128)Y0 << 64) + (u128)corr;
  int n = 128 - F.p;
  u128 low = Y & (((u128)1 << n) - 1), half = (u128)1 << (n - 1);
  u128 dist = low > half ? low - half : half - low;
  if (dist <= RSQRT_ERR) return rsqrt_slow(F, m, e);
  R.m = (Y >> n) + (low > half ? 1 : 0);
  R.e = -128 - j + n;
  if (R.m >> F.p) { R.m >>= 1; R.e += 1; }
  R.inf = false;
  R.flags = F_INEXACT;
  return R;
}

// Special operands; returns true when the result is given by code:
// 0 +inf with divide-by-zero, 1 -inf with divide-by-zero, 2 +0,
// 3 default NaN with invalid, 4 x quieted (invalid when signaling), 5 x.
bool rsqrt_special(const Unpacked &u, int &code) {
  switch (u.cls) {
    case 1: if (!u.sign) return false; code = 3; return true;
    case 0: code = u.sign ? 1 : 0; return true;
    case 2: code = u.sign ? 3 : 2; return true;
    case 3: code = 5; return true;
    case 4: code = 4; return true;
    default: code = 3; return true;
  }
}

// The result of a special operand, by the code of rsqrt_special, with its
// flags.
template <class T> T rsqrt_special_value(T x, int code) {
  switch (code) {
    case 0: raise_flags(F_DIVZERO); return inf<T>();
    case 1: raise_flags(F_DIVZERO); return pack<T>(true, Rounded{0, 0, true, 0});
    case 2: return pack<T>(false, Rounded{0, 0, false, 0});
    case 3: raise_flags(F_INVALID); return dnan<T>();
    case 4: raise_flags(F_INVALID); return quiet(x);
    default: return x;
  }
}

// Special operands, then the core on the significand: the whole of the
// binary128 and binary80 functions.
template <class T> T rsqrt_general(T x) {
  Unpacked u = unpack(x);
  int code;
  if (rsqrt_special(u, code)) return rsqrt_special_value(x, code);
  Rounded R = rsqrt_core(fmt<T>, u.m, u.e);
  raise_flags(R.flags);
  return pack<T>(false, R);
}

} // namespace

extern "C" __float128 cr_rsqrtq(__float128 x) { return rsqrt_general(x); }

extern "C" long double cr_rsqrtl(long double x) { return rsqrt_general(x); }

__attribute__((noinline)) static double rsqrt_d_general(double x) { return rsqrt_general(x); }

// binary64 on x = a * 4^j, 1 <= a < 4: the steps of the inline common case
// (rsqrt_d_quick) on a, for what that case leaves: special operands, x
// outside [2^-900, 2^901), and sums next to a midpoint, which the exact
// core decides.  The root is irrational (a = 1 aside), so the binary64
// operations raise inexact as the result must.
__attribute__((noinline)) static double rsqrt_d_rest(double x) {
  uint64_t b = bits_d(x);
  if (b - 1 >= 0x7fefffffffffffffull) return rsqrt_d_general(x);   // +0, negative, inf, NaN
  int be = (int)(b >> 52);
  uint64_t f = b & ((1ull << 52) - 1);
  if (be == 0) {                                   // subnormal: normalise
    int s = __builtin_clzll(f) - 11;
    f = (f << s) & ((1ull << 52) - 1);
    be = 1 - s;
  }
  int E = be - 1023;                               // x = 1.f * 2^E
  int j = (E - (E & 1)) / 2;
  double a = from_bits_d(((uint64_t)(1023 + (E & 1)) << 52) | f);
  if (a == 1.0) return from_bits_d((uint64_t)(1023 - j) << 52);
  double y0 = 1.0 / std::sqrt(a);
  double h = y0 * y0;
  double l = std::fma(y0, y0, -h);
  double e = std::fma(-a, h, 1.0);
  e = std::fma(-a, l, e);
  double corr = y0 * std::fma(0.375 * e, e, 0.5 * e);
  double z = y0 + corr;
  double err = corr - (z - y0);                    // exact: z + err = y0 + corr
  uint64_t zb = bits_d(z);
  double half = from_bits_d((zb & (0x7ffull << 52)) - (53ull << 52));   // ulp(z) / 2
  double ae = std::fabs(err), bound = half * 0x1p-46;
  if (std::fabs(ae - half) <= bound || std::fabs(ae - 0.5 * half) <= bound) {
    Rounded R = rsqrt_core(F64, u128(f | (1ull << 52)) << 60, E - 112);
    return pack<double>(false, R);
  }
  return from_bits_d(zb - ((uint64_t)(int64_t)j << 52));
}

extern "C" double cr_rsqrt(double x) {
  double r;
  if (rsqrt_d_quick(x, r)) return r;
  return rsqrt_d_rest(x);
}

// binary32: 1/sqrt in binary64 is within 2^-51 relative; the conversion to
// binary32 rounds correctly unless that lies next to a midpoint.
extern "C" float cr_rsqrtf(float x) {
  uint32_t b = bits_f(x);
  if (b - 1 >= 0x7f7fffffu) {                      // +0, negative, inf, NaN
    int code = 3;
    rsqrt_special(unpack(x), code);
    return rsqrt_special_value(x, code);
  }
  double d = 1.0 / std::sqrt((double)x);
  uint32_t low = (uint32_t)(bits_d(d) & 0x1fffffff);
  if (low - 0x0ffffff8u <= 16u) {
    Unpacked u = unpack(x);
    Rounded R = rsqrt_core(F32, u.m, u.e);
    raise_flags(R.flags);
    return pack<float>(false, R);
  }
  return (float)d;
}
