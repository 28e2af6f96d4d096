// q128.h: binary128 add, subtract, multiply and divide in integer
// arithmetic, with the results, NaN payloads and IEEE flags of the
// platform's operators (GCC's soft-float __addtf3, __subtf3, __multf3,
// __divtf3 on x86-64) in round to nearest-even, the exact-product
// addition fma_dd(a, b, c) = cr_fmaq((Q)a, (Q)b, c) for binary64 a, b, and
// the fma, cr_fmaq's results and flags with its common case inline.
//
// How to reach them: the value type crq::q128 (16 bytes, 16-aligned, the
// bits of a __float128, so an array of one may be read as an array of the
// other) with the arithmetic and comparison operators.  A value type, not
// functions called through traits: the binary128 bodies (the linear
// algebra, the solvers' instances, generators, checkers) are written with
// operators, and switch by changing the type they are instantiated with
// or their element typedef; no expression is rewritten and no body is
// copied.  They keep their a + b, a * b, x < y, literals and integer
// constants (a __float128, double, float or integer converts implicitly
// and exactly).  Only calls that need a __float128 itself (libquadmath)
// take an explicit (__float128)x and wrap the result back; crmath's
// binary128 functions have q128 overloads below.  Code that stays on
// __float128 calls cr_addq, cr_subq, cr_mulq, cr_divq and cr_fmaq_dd
// below, which are the same routines.
//
// Each operation is inline for its common case: finite normal operands
// (for add and subtract, the larger one away from both ends of the range)
// and a normal result.  Everything else (zeros, subnormals,
// infinities, NaNs, results that overflow or leave the normal range) is
// decided out of line, with the same answer.
//
// Flags: inexact, underflow (tiny after rounding and inexact), overflow,
// invalid and divide-by-zero are raised exactly as the platform's operator
// raises them, by binary64 operations (no write of MXCSR), and never
// cleared.  The platform's x87 denormal-operand bit is not raised
// (fetestexcept does not report it).  The rounding mode is always
// nearest-even, whatever MXCSR says; the suite never changes it.
//
// NaNs: an operation with a NaN operand returns the operand NaN with the
// larger fraction (quiet bit included), on equal fractions the first for
// + and *, the second for - and /, with its sign, quieted; a signalling
// NaN operand raises invalid.  An invalid operation without a NaN operand
// (inf - inf, 0 * inf, 0 / 0, inf / inf) returns the default NaN
// FFFF8000...0.  x - y does not flip the sign of a NaN y.
//
// Comparisons: == and != are quiet (invalid only for a signalling NaN),
// <, <=, >, >= raise invalid for any NaN operand, as the platform's.
#ifndef CRMATH_Q128_H
#define CRMATH_Q128_H

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "crmath.h"

// The build's target is x86-64-v3: MULX, LZCNT, TZCNT, FMA.
#if !defined(__BMI__) || !defined(__BMI2__) || !defined(__LZCNT__) || !defined(__FMA__)
#error "q128.h needs the x86-64-v3 target (BMI, BMI2, LZCNT, FMA)"
#endif

namespace crq {

using u128 = unsigned __int128;
using i128 = __int128;

namespace detail {

// The fast paths work on 64-bit halves with explicit carries: GCC keeps
// those in registers, while 128-bit temporaries in long functions end up
// on the stack.
using u64 = unsigned long long;
using i64 = long long;

constexpr u128 SIGN = (u128)1 << 127;
constexpr u128 FRAC = ((u128)1 << 112) - 1;
constexpr u128 QBIT = (u128)1 << 111;
constexpr u128 EXPMASK = (u128)0x7fff << 112;
constexpr u64 SIGN64 = 1ull << 63;
constexpr u64 FRAC64 = (1ull << 48) - 1;   // fraction bits of the high half
constexpr u64 HIDDEN64 = 1ull << 48;
constexpr int BIAS = 16383;

// Out of line (crmath/src/q128.cpp): every operand the inline paths pass on.
// Operands come as halves: no 128-bit temporary in the fast paths.
u128 add_rare(u64 ah, u64 al, u64 bh, u64 bl, bool sub);
u128 mul_rare(u64 ah, u64 al, u64 bh, u64 bl);
u128 div_rare(u64 ah, u64 al, u64 bh, u64 bl);
u128 fma_dd_rare(double a, double b, u64 ch, u64 cl);
u128 fma_rare(u128 a, u128 b, u128 c);
// Rounds sign * (w2:w1:w0) * 2^e0 to binary128 with every range case
// (subnormal, zero, overflow) and raises the flags.
u128 round_rare(u64 sign, u64 w2, u64 w1, u64 w0, int e0);
// The end of a sum whose high half is zero (x - x included).
u128 finish_low(u64 sign, u64 l, int e);
u128 from_double_nan(u64 b);
double to_double(u128 a);
bool unordered_rare(u128 a, u128 b, bool signalling);
// One quotient digit when the top digits are equal (see div_digit).
u64 div_digit_top(u64 u2, u64 u1, u64 u0, u64 d1, u64 d0, u64 &rh, u64 &rl);

// The operations are forced inline (also at -O0): GCC leaves bodies of
// this size as calls otherwise.  A helper that combines several of them
// (a complex product) may still become a call in its caller's loop.
#define CRQ_INLINE [[gnu::always_inline]] inline

CRQ_INLINE u64 hi64(u128 x) { return (u64)(x >> 64); }
CRQ_INLINE u64 lo64(u128 x) { return (u64)x; }
CRQ_INLINE u128 make(u64 hi, u64 lo) { return ((u128)hi << 64) | lo; }

// h:l += bh:bl, and h:l -= bh:bl (borrow out returned).  In assembly:
// GCC passes the carry of its own add-with-carry builtins through a
// register.
CRQ_INLINE void add2(u64 &h, u64 &l, u64 bh, u64 bl) {
  asm("addq %[bl], %[l]\n\tadcq %[bh], %[h]" : [h] "+r"(h), [l] "+&r"(l) : [bh] "rme"(bh), [bl] "rme"(bl) : "cc");
}
CRQ_INLINE bool sub2(u64 &h, u64 &l, u64 bh, u64 bl) {
  bool b;
  asm("subq %[bl], %[l]\n\tsbbq %[bh], %[h]"
      : [h] "+r"(h), [l] "+&r"(l), "=@ccc"(b)
      : [bh] "rme"(bh), [bl] "rme"(bl));
  return b;
}

// 64 by 64 bit product: low half returned, high half in hi.
CRQ_INLINE u64 mulx(u64 a, u64 b, u64 &hi) {
  u64 lo;
  asm("mulx %[b], %[lo], %[hi]" : [lo] "=r"(lo), [hi] "=r"(hi) : [b] "r"(b), "d"(a));
  return lo;
}

// All ones when c holds.  The compiler cannot see through it: it would
// otherwise turn a choice between values into a branch (or duplicate the
// code on both sides of one), which random data mispredicts.
CRQ_INLINE u64 mask_of(bool c) {
  u64 m = 0 - (u64)c;
  asm("" : "+r"(m));
  return m;
}

// Leading and trailing zeros by LZCNT and TZCNT (x86-64-v3): 64 for 0.
CRQ_INLINE int clz64(u64 x) { return (int)__builtin_ia32_lzcnt_u64(x); }
CRQ_INLINE int ctz64(u64 x) { return (int)__builtin_ia32_tzcnt_u64(x); }

// Raises inexact exactly when v is nonzero, without a branch and off the
// path of the result: for v = 0, converting v to binary64 and forming
// 1 + v 2^-200 are both exact; for v != 0 the sum is not.
CRQ_INLINE void raise_inexact_nz(u64 v) {
  double t;
  asm volatile("vcvtsi2sdq %[v], %[tiny], %[t]\n\tvfmadd213sd %[one], %[tiny], %[t]"
               : [t] "=&x"(t)
               : [v] "r"(v), [tiny] "x"(0x1p-200), [one] "x"(1.0));
}

// The ends of the operations.  Both round to nearest-even and pack a
// normal result; the rounding carry runs into the exponent field by the
// addition of the exponent.  e is the biased exponent, sign the sign bit
// of the high half; results outside the normal range go out of line.
//
// finish: mh:ml holds the magnitude with its leading bit at 112 + R and
// every lower bit that was dropped OR-ed into bit 0 (R >= 2, so the round
// bit and the stickiness are exact).  Adding half a unit rounds up at a
// tie, which is then undone for an odd result by clearing its last bit.
template <int R>
CRQ_INLINE u128 finish(u64 sign, u64 mh, u64 ml, int e) {
  if (__builtin_expect((unsigned)(e - 1) >= 0x7ffdu, 0))
    return round_rare(sign, 0, mh, ml, e - BIAS - 112 - R);
  const u64 g = ml << (64 - R);   // the bits below the last place
  raise_inexact_nz(g);
  const u64 tie = g == SIGN64;
  add2(mh, ml, 0, 1ull << (R - 1));
  const u64 rl = ((ml >> R) | (mh << (64 - R))) & ~tie, rh = mh >> R;
  return make(rh + (((u64)(unsigned)(e - 1) << 48) | sign), rl);
}
// round_g: h:l holds a 113-bit significand, g the next 64 bits with any
// lower ones OR-ed into its bit 0.  Round up when g exceeds half a unit,
// or equals it and l is odd: the carry out of g + 2^63 - 1 + (l & 1).
CRQ_INLINE void round_g(u64 &h, u64 &l, u64 g) {
  const u64 t = (l & 1) + 0x7fffffffffffffffull;
  asm("addq %[t], %[g]\n\tadcq $0, %[l]\n\tadcq $0, %[h]" : [h] "+r"(h), [l] "+r"(l), [g] "+r"(g) : [t] "r"(t) : "cc");
}
// finish_g: round_g for h:l with its leading bit at 112.  Inexact is not
// raised here: g is OR-ed into lost, whose caller raises it (once for a
// whole loop in the vector updates below).
// With InRange the caller has made sure that the result is normal.
template <bool InRange = false>
CRQ_INLINE u128 finish_g(u64 sign, u64 h, u64 l, u64 g, int e, u64 &lost) {
  if (!InRange && __builtin_expect((unsigned)(e - 1) >= 0x7ffdu, 0))
    return round_rare(sign, h, l, g, e - BIAS - 176);
  lost |= g;
  round_g(h, l, g);
  return make(h + (((u64)(unsigned)(e - 1) << 48) | sign), l);
}

// x + y for nonzero x = (xh:xl) 2^(ex - BIAS - 115), y likewise, both
// significands in [2^115, 2^116) with 3 trailing zero bits, ex >= ey,
// d = ex - ey.  y is shifted right with the lost bits OR-ed into bit 0.
// Bits are lost only when d > 3; then y is below 2^112, the sum exceeds
// 2^114 and needs at most two left shifts, and the jammed bit stays below
// the round bit (bit 3): the rounding sees floor(exact) and whether
// anything was lost.  sx is x's sign bit; n is all ones when the signs
// differ (a subtraction of magnitudes).  With MayNeg the difference may be
// negative (equal exponents, significands in any order): it is negated
// and the sign flipped.  The result through finish, +0 for an exact zero.
template <bool MayNeg>
CRQ_INLINE u128 add_core(u64 sx, int ex, u64 xh, u64 xl, u64 n, unsigned d, u64 yh, u64 yl) {
  if (__builtin_expect(d >= 64, 0)) {
    // Only the high word reaches the low word; the rest is stickiness.
    yl = yh | (u64)(yl != 0);
    yh = 0;
    d = d - 64 > 63 ? 63 : d - 64;
  }
  // The low d bits of yl go: some are nonzero when its trailing zeros are
  // fewer than d (TZCNT gives 64 for 0).  (v << 1) << (d ^ 63) is
  // v << (64 - d), 0 for d = 0.
  const u64 lost = (unsigned)ctz64(yl) < d;
  yl = (yl >> d) | ((yh << 1) << (d ^ 63)) | lost;
  yh >>= d;
  // x - y = ~(~x + y): one mask for both complements.
  u64 h = xh ^ n, l = xl ^ n;
  add2(h, l, yh, yl);
  h ^= n, l ^= n;
  if (MayNeg) {
    const u64 neg = (u64)((i64)h >> 63);
    h ^= neg, l ^= neg;
    add2(h, l, 0, neg & 1);
    sx ^= neg & SIGN64;
  }
  // The leading bit is in the high word unless more than 52 bits cancel.
  if (__builtin_expect(h == 0, 0)) return finish_low(sx, l, ex);
  // To bit 116 (bit 52 of h): k from 0 (a carry) to 52.
  const unsigned k = (unsigned)clz64(h) - 11;
  return finish<4>(sx, (h << k) | ((l >> 1) >> (k ^ 63)), l << k, ex + 1 - (int)k);
}

// The significand of a normal binary128 high word (leading bit at 112 of
// the pair) shifted left by 3, and the low word likewise.
CRQ_INLINE u64 sig_hi3(u64 h, u64 l) { return (((h & FRAC64) | HIDDEN64) << 3) | (l >> 61); }

// (xh:xl) and (yh:yl) exchanged when |x| < |y| (the sign bits left out of
// the comparison), by conditional moves: random operands mispredict a
// branch, and masks cost more instructions.
CRQ_INLINE void order_magnitudes(u64 &xh, u64 &xl, u64 &yh, u64 &yl) {
  const u64 x2 = xh << 1, y2 = yh << 1;
  u64 t;
  asm("cmpq %[yl], %[xl]\n\tmovq %[x2], %[t]\n\tsbbq %[y2], %[t]\n\t"
      "movq %[xh], %[t]\n\tcmovcq %[yh], %[xh]\n\tcmovcq %[t], %[yh]\n\t"
      "movq %[xl], %[t]\n\tcmovcq %[yl], %[xl]\n\tcmovcq %[t], %[yl]"
      : [xh] "+&r"(xh), [xl] "+&r"(xl), [yh] "+&r"(yh), [yl] "+&r"(yl), [t] "=&r"(t)
      : [x2] "r"(x2), [y2] "r"(y2)
      : "cc");
}

// v with its top bit set, without a 64-bit constant: the addition runs
// short of registers, and GCC reloads each constant it needs.
CRQ_INLINE u64 set_top(u64 v) {
  asm("btsq $63, %[v]" : [v] "+r"(v) : : "cc");
  return v;
}
// The biased exponent field of a high word; its fraction bits with the
// hidden bit (bit 48) set, moved to the top of the word and back.
CRQ_INLINE unsigned exp_of(u64 h) { return (unsigned)__builtin_ia32_bextr_u64(h, 48 | (15 << 8)); }
CRQ_INLINE u64 sig_of(u64 h) { return set_top(h << 15) >> 15; }

// x + y, or x - y (y's sign flipped on entry), with x and y in halves.
// The larger magnitude x goes first; with its significand X (leading bit
// at 112) and y's Y, the sum is formed exactly in three words: X 2^62 and
// Y 2^(64-s) with s = ex - ey + 2, so that x's leading bit sits at bit 46
// of the top word, a carry of the sum stays below bit 48 and the
// normalising shift is never 0.  The smaller
// operand goes in as its two's complement for a subtraction of
// magnitudes.  Y is shifted without loss while s < 64; beyond, its bits
// below the third word are OR-ed into its bit 0, which lies far below the
// rounding place: the sum then loses at most two places.  The leading bit
// is then moved to bit 48 of the top word, the significand rounded with
// the third word as the bits below it.  Results that may leave the normal
// range (ex below 49 or above 0x7ffc) and other operands go out of line;
// so does a cancellation that empties the top word, whose difference is
// exact.  The bits below the result are OR-ed into lost (see finish_g).
template <bool Sub>
CRQ_INLINE u128 add_lost(u64 ah, u64 al, u64 bh0, u64 bl, u64 &lost) {
  const u64 bh = bh0 ^ (Sub ? SIGN64 : 0);
  u64 xh = ah, xl = al, yh = bh, yl = bl;
  order_magnitudes(xh, xl, yh, yl);
  const unsigned ex = exp_of(xh), ey = exp_of(yh);
  if (__builtin_expect((ex - 49 > 0x7ffcu - 49) | (ey == 0), 0)) return add_rare(ah, al, bh0, bl, Sub);
  const unsigned s = ex - ey + 2;
  const u64 n = (u64)((i64)(xh ^ yh) >> 63);
  // X 2^62 in h:l:g.
  u64 h = set_top(xh << 15) >> 17, l = (xl >> 2) | (xh << 62), g = xl << 62;
  // Y 2^(64-s) in ph:pl:pg.
  const u64 ys = sig_of(yh);
  u64 ph, pl, pg;
  if (__builtin_expect(s < 64, 1)) {
    pg = yl << (-s & 63);
    pl = (yl >> s) | (ys << (-s & 63));
    ph = ys >> s;
  } else {
    ph = 0;
    if (s < 128) {
      const unsigned u = s - 64;
      pg = (yl >> u) | ((ys << 1) << (u ^ 63)) | (u64)(((yl << 1) << (u ^ 63)) != 0);
      pl = ys >> u;
    } else {
      pg = 1, pl = 0;
    }
  }
  // h:l:g += ph:pl:pg, or its two's complement when n is all ones.
  asm("btq $63, %[n]\n\tadcq %[pg], %[g]\n\tadcq %[pl], %[l]\n\tadcq %[ph], %[h]"
      : [h] "+r"(h), [l] "+r"(l), [g] "+r"(g)
      : [n] "r"(n), [ph] "r"(ph ^ n), [pl] "r"(pl ^ n), [pg] "r"(pg ^ n)
      : "cc");
  if (__builtin_expect(h == 0, 0)) return (l | g) ? round_rare(xh & SIGN64, 0, l, g, (int)ex - BIAS - 174) : 0;
  // The leading bit (at most bit 47) to bit 48: k from 1 to 48.
  const unsigned lz = (unsigned)clz64(h), k = lz - 15, kr = (15 - lz) & 63;   // 64 - k
  h = (h << k) | (l >> kr);
  l = (l << k) | (g >> kr);
  g <<= k;
  lost |= g;
  round_g(h, l, g);
  // The exponent ex + 2 - k: x's sign and exponent field, less k - 1,
  // plus the hidden bit (and a carry of the rounding).
  return make(h + (((xh >> 48) + 16 - lz) << 48), l);
}
template <bool Sub>
CRQ_INLINE u128 add_sub(u128 a, u128 b) {
  u64 lost = 0;
  const u128 r = add_lost<Sub>(hi64(a), lo64(a), hi64(b), lo64(b), lost);
  raise_inexact_nz(lost);
  return r;
}

// h:l = the 113-bit significand of a normal binary128.
CRQ_INLINE u64 sig_hi(u64 h) { return (h & FRAC64) | HIDDEN64; }

// The 256-bit product (x1:x0) (y1:y0) in p3:p2:p1:p0.
CRQ_INLINE void mul4(u64 x1, u64 x0, u64 y1, u64 y0, u64 &p3, u64 &p2, u64 &p1, u64 &p0) {
  u64 h00, h01, h10;
  p0 = mulx(x0, y0, h00);
  const u64 l01 = mulx(x0, y1, h01), l10 = mulx(x1, y0, h10);
  p2 = mulx(x1, y1, p3);
  p1 = h00;
  u64 c = 0;
  add2(c, p1, 0, l01);
  add2(c, p1, 0, l10);
  add2(p3, p2, 0, h01);
  add2(p3, p2, 0, h10);
  add2(p3, p2, 0, c);
}

// The high word of the significand of a normal binary128 with its leading
// bit at 127 of the pair (the low word is l << 15).
CRQ_INLINE u64 sig_top(u64 h, u64 l) { return (h << 15) | (l >> 49) | SIGN64; }

// The product of normal operands from their significands, x1:x0 = ma
// (leading bit 112) and y1:y0 = mb 2^15 (leading bit 127, sig_top), with
// e = ea + eb - BIAS; through finish_g.  With Loop the product is
// normalised in fewer instructions but a longer chain (for the loops
// below, where many products are in flight).
template <bool InRange = false, bool Loop = false>
CRQ_INLINE u128 mul_sig(u64 sign, u64 x1, u64 x0, u64 y1, u64 y0, int e, u64 &lost) {
  // The product lies in [2^239, 2^241): words p3 to p0, the leading bit at
  // 48 or 47 of p3.
  u64 p3, p2, p1, p0;
  mul4(x1, x0, y1, y0, p3, p2, p1, p0);
  // Leading bit at 47 of p3: one place left, p0 covered by its
  // stickiness in bit 0 of p1.
  const unsigned t = (unsigned)(p3 >> 48);
  if (Loop) {
    // The words added to themselves under a mask.
    const u64 m = (u64)t - 1;
    p1 |= (u64)(p0 != 0);
    asm("addq %[m1], %[p1]\n\tadcq %[m2], %[p2]\n\tadcq %[m3], %[p3]"
        : [p3] "+r"(p3), [p2] "+r"(p2), [p1] "+r"(p1)
        : [m1] "r"(p1 & m), [m2] "r"(p2 & m), [m3] "r"(p3 & m)
        : "cc");
  } else {
    const unsigned k = t ^ 1;
    const u64 g = (p1 << k) | (u64)(p0 != 0);
    p3 = (p3 << k) | ((p2 >> 63) & k);
    p2 = (p2 << k) | ((p1 >> 63) & k);
    p1 = g;
  }
  return finish_g<InRange>(sign, p3, p2, p1, e + (int)t, lost);
}

template <bool Loop = false>
CRQ_INLINE u128 mul_lost(u64 ah, u64 al, u64 bh, u64 bl, u64 &lost) {
  const unsigned ea = exp_of(ah), eb = exp_of(bh);
  if (__builtin_expect((ea - 1 >= 0x7ffeu) | (eb - 1 >= 0x7ffeu), 0)) return mul_rare(ah, al, bh, bl);
  return mul_sig<false, Loop>((ah ^ bh) & SIGN64, sig_hi(ah), al, sig_top(bh, bl), bl << 15, (int)(ea + eb) - BIAS,
                              lost);
}
CRQ_INLINE u128 mul(u128 a, u128 b) {
  u64 lost = 0;
  const u128 r = mul_lost(hi64(a), lo64(a), hi64(b), lo64(b), lost);
  raise_inexact_nz(lost);
  return r;
}

// 128 by 64 bit division, hi < d.
CRQ_INLINE u64 divq(u64 hi, u64 lo, u64 d, u64 &rem) {
  u64 q, r;
  asm("divq %[d]" : "=a"(q), "=d"(r) : [d] "r"(d), "a"(lo), "d"(hi) : "cc");
  rem = r;
  return q;
}

// The quotient digit floor((u2:u1:u0) / (d1:d0)) and the remainder rh:rl,
// for (u2:u1) < (d1:d0) and the top bit of d1 set.  The estimate from the
// top digits exceeds the digit by at most 2 (the divisor being
// normalised); the corrections are selected without branches.
CRQ_INLINE u64 div_digit(u64 u2, u64 u1, u64 u0, u64 d1, u64 d0, u64 &rh, u64 &rl) {
  if (__builtin_expect(u2 >= d1, 0)) return div_digit_top(u2, u1, u0, d1, d0, rh, rl);
  u64 r;
  const u64 q = divq(u2, u1, d1, r);
  u64 ph;
  const u64 pl = mulx(q, d0, ph);
  // (r:u0) - q d0, negative when a borrow comes out.
  u64 h = r, l = u0;
  const bool neg = sub2(h, l, ph, pl);
  u64 h1 = h, l1 = l;
  add2(h1, l1, d1, d0);
  const bool neg2 = neg && (make(h1, l1) >= make(h, l));   // no carry out: still negative
  const u64 m1 = mask_of(neg), m2 = mask_of(neg2);
  add2(h, l, d1 & m1, d0 & m1);
  add2(h, l, d1 & m2, d0 & m2);
  rh = h, rl = l;
  return q - (u64)neg - (u64)neg2;
}

// floor(ma 2^115 / mb) for significands with the leading bit at 112 (a
// value in [2^114, 2^116)), and whether the remainder is nonzero.
CRQ_INLINE u128 div_mant(u128 ma, u128 mb, bool &inexact) {
  const u128 D = mb << 15, A = ma << 2;   // (A 2^128) / D
  u64 rh, rl;
  const u64 q1 = div_digit(hi64(A), lo64(A), 0, hi64(D), lo64(D), rh, rl);
  const u64 q0 = div_digit(rh, rl, 0, hi64(D), lo64(D), rh, rl);
  inexact = (rh | rl) != 0;
  return make(q1, q0);
}

CRQ_INLINE u128 div(u128 a, u128 b) {
  const u64 ah = hi64(a), bh = hi64(b);
  const unsigned ea = (unsigned)(ah >> 48) & 0x7fff, eb = (unsigned)(bh >> 48) & 0x7fff;
  if (__builtin_expect((ea - 1 >= 0x7ffeu) | (eb - 1 >= 0x7ffeu), 0)) return div_rare(ah, lo64(a), bh, lo64(b));
  bool rem;
  const u128 q = div_mant(make(sig_hi(ah), lo64(a)), make(sig_hi(bh), lo64(b)), rem);
  // To bit 115, one place left when q < 2^115 (ma < mb).
  const unsigned t = (unsigned)(hi64(q) >> 51), k = t ^ 1;
  const u64 qh = (hi64(q) << k) | ((lo64(q) >> 63) & k), ql = (lo64(q) << k) | (u64)rem;
  return finish<3>((ah ^ bh) & SIGN64, qh, ql, (int)ea - (int)eb + BIAS - 1 + (int)t);
}

// x*y + c with one rounding for binary64 x, y: their product (at most 106
// bits) is exact, so this is one rounded addition.
CRQ_INLINE u128 fma_dd(double x, double y, u128 c) {
  const u64 bx = std::bit_cast<u64>(x), by = std::bit_cast<u64>(y), ch = hi64(c), cl = lo64(c);
  const unsigned fx = (unsigned)(bx >> 52) & 0x7ff, fy = (unsigned)(by >> 52) & 0x7ff;
  const unsigned ec = (unsigned)(ch >> 48) & 0x7fff;
  if (__builtin_expect((fx - 1 >= 0x7feu) | (fy - 1 >= 0x7feu) | (ec - 1 >= 0x7ffcu), 0))
    return fma_dd_rare(x, y, ch, cl);
  constexpr u64 M52 = (1ull << 52) - 1, H52 = 1ull << 52;
  // The product in [2^104, 2^106), its leading bit moved to 115 (as the
  // jammed sum needs): it stands for p 2^(ep - BIAS - 115).
  u64 p1;
  const u64 p0 = mulx((bx & M52) | H52, (by & M52) | H52, p1);
  const unsigned t = (unsigned)(p1 >> 41), s = 11 - t;
  u64 ph = (p1 << s) | (p0 >> (64 - s)), pl = p0 << s;
  const int ep = (int)(fx + fy) - 2046 + BIAS + (int)t, xc = (int)ec;
  u64 sp = (bx ^ by) & SIGN64, sc = ch & SIGN64;
  u64 qh = sig_hi3(ch, cl), ql = cl << 3;
  // The operand of the larger exponent first, exchanged without a branch.
  const u64 m = mask_of(xc > ep);
  const u64 th = (ph ^ qh) & m, tl = (pl ^ ql) & m;
  ph ^= th, qh ^= th, pl ^= tl, ql ^= tl;
  const u64 sx = ((sp ^ sc) & m) ^ sp, n = (u64)((i64)(sp ^ sc) >> 63);
  const unsigned d = (unsigned)(ep > xc ? ep - xc : xc - ep);
  return add_core<true>(sx, ep > xc ? ep : xc, ph, pl, n, d, qh, ql);
}

// 256-bit helpers of the fma, the words w3 (most significant) to w0.
// Right shift with every lost bit OR-ed into bit 0 (any s).
CRQ_INLINE void shr_jam4(u64 &w3, u64 &w2, u64 &w1, u64 &w0, unsigned s) {
  if (__builtin_expect(s >= 256, 0)) {
    w0 = (w3 | w2 | w1 | w0) != 0;
    w1 = w2 = w3 = 0;
    return;
  }
  for (; s >= 64; s -= 64) {
    w0 = w1 | (u64)(w0 != 0);
    w1 = w2, w2 = w3, w3 = 0;
  }
  if (s) {
    const u64 lost = (u64)((w0 << (64 - s)) != 0);
    w0 = (w0 >> s) | (w1 << (64 - s)) | lost;
    w1 = (w1 >> s) | (w2 << (64 - s));
    w2 = (w2 >> s) | (w3 << (64 - s));
    w3 >>= s;
  }
}
// Left shift, s < 256; no set bit leaves the top.
CRQ_INLINE void shl4(u64 &w3, u64 &w2, u64 &w1, u64 &w0, unsigned s) {
  for (; s >= 64; s -= 64) {
    w3 = w2, w2 = w1, w1 = w0, w0 = 0;
  }
  if (s) {
    w3 = (w3 << s) | (w2 >> (64 - s));
    w2 = (w2 << s) | (w1 >> (64 - s));
    w1 = (w1 << s) | (w0 >> (64 - s));
    w0 <<= s;
  }
}

// x*y + z rounded once: cr_fmaq bit for bit and flag for flag.  Inline for
// normal operands whose product's exponent is within the normal range, and
// a zero addend; a zero factor out of line, everything else to cr_fmaq.  With ma, mb, mc the significands
// (leading bit at 112), P = ma mb (226 bits) stands for x*y at the scale
// 2^(ex + ey - 2 BIAS - 224) and C = mc 2^112 for z at 2^(ez - BIAS - 224);
// d is the distance of the two scales.  The operand of the smaller scale is
// aligned to the other: C shifted right (exact up to 112 places, its low
// bits being zero, jammed beyond, where P exceeds it by far), or left by at
// most 30 places (exact); beyond that P is shifted right with its lost bits
// jammed, z exceeding the product by 2^29 or more.  So a jammed bit only
// occurs when the sum's leading bit stays within two places of the top
// operand's, far above the rounding place: the rounding sees the exact sum.
CRQ_INLINE u128 fma(u128 x, u128 y, u128 z) {
  const u64 xh = hi64(x), xl = lo64(x), yh = hi64(y), yl = lo64(y), zh = hi64(z), zl = lo64(z);
  const int ex = (int)(xh >> 48) & 0x7fff, ey = (int)(yh >> 48) & 0x7fff, ez = (int)(zh >> 48) & 0x7fff;
  const int ep = ex + ey - BIAS;   // the product's biased exponent, give or take one
  const bool xn = (unsigned)(ex - 1) < 0x7ffeu, yn = (unsigned)(ey - 1) < 0x7ffeu;
  if (__builtin_expect(!xn | !yn | ((unsigned)(ez - 1) >= 0x7ffeu) | ((unsigned)(ep - 1) >= 0x7ffdu), 0)) {
    // A zero addend (the first step of a sum): the product rounded once.
    if (xn & yn & (((zh << 1) | zl) == 0)) return mul(x, y);
    return fma_rare(x, y, z);
  }
  // P = (x1:x0) (y1:y0) in p3:p2:p1:p0, leading bit at 224 or 225.
  u64 p3, p2, p1, p0;
  mul4(sig_hi(xh), xl, sig_hi(yh), yl, p3, p2, p1, p0);
  // C = mc 2^112 in c3:c2:c1:c0, leading bit at 224.
  const u64 z1 = sig_hi(zh);
  u64 c3 = z1 >> 16, c2 = (z1 << 48) | (zl >> 16), c1 = zl << 48, c0 = 0;
  const u64 sp = (xh ^ yh) & SIGN64, sz = zh & SIGN64;
  const int d = ep - ez;
  // a: the operand that keeps its place, b: the aligned one; e: the
  // biased exponent of a's bit 240.
  u64 a3, a2, a1, a0, b3, b2, b1, b0, sa, sb;
  int e;
  if (d >= -30) {
    a3 = p3, a2 = p2, a1 = p1, a0 = p0, sa = sp;
    b3 = c3, b2 = c2, b1 = c1, b0 = c0, sb = sz;
    if (d > 0) shr_jam4(b3, b2, b1, b0, (unsigned)d);
    else shl4(b3, b2, b1, b0, (unsigned)-d);
    e = ep + 16;
  } else {
    a3 = c3, a2 = c2, a1 = c1, a0 = c0, sa = sz;
    b3 = p3, b2 = p2, b1 = p1, b0 = p0, sb = sp;
    shr_jam4(b3, b2, b1, b0, (unsigned)-d);
    e = ez + 16;
  }
  u64 sign = sa;
  if (sa == sb) {
    asm("addq %[b0], %[a0]\n\tadcq %[b1], %[a1]\n\tadcq %[b2], %[a2]\n\tadcq %[b3], %[a3]"
        : [a3] "+r"(a3), [a2] "+r"(a2), [a1] "+r"(a1), [a0] "+r"(a0)
        : [b3] "rme"(b3), [b2] "rme"(b2), [b1] "rme"(b1), [b0] "rme"(b0)
        : "cc");
  } else {
    bool borrow;
    asm("subq %[b0], %[a0]\n\tsbbq %[b1], %[a1]\n\tsbbq %[b2], %[a2]\n\tsbbq %[b3], %[a3]"
        : [a3] "+r"(a3), [a2] "+r"(a2), [a1] "+r"(a1), [a0] "+r"(a0), "=@ccc"(borrow)
        : [b3] "rme"(b3), [b2] "rme"(b2), [b1] "rme"(b1), [b0] "rme"(b0));
    if (borrow) {   // b was the larger (then nothing was jammed): negate
      a0 = ~a0, a1 = ~a1, a2 = ~a2, a3 = ~a3;
      asm("addq $1, %[a0]\n\tadcq $0, %[a1]\n\tadcq $0, %[a2]\n\tadcq $0, %[a3]"
          : [a3] "+r"(a3), [a2] "+r"(a2), [a1] "+r"(a1), [a0] "+r"(a0)
          :
          : "cc");
      sign = sb;
    }
    if (__builtin_expect((a3 | a2 | a1 | a0) == 0, 0)) return 0;   // exact cancellation: +0
  }
  // The leading bit to 240: left by lz - 15, or right by up to 14 places.
  const int lz = a3 ? clz64(a3) : a2 ? 64 + clz64(a2) : a1 ? 128 + clz64(a1) : 192 + clz64(a0);
  if (lz >= 15) shl4(a3, a2, a1, a0, (unsigned)(lz - 15));
  else shr_jam4(a3, a2, a1, a0, (unsigned)(15 - lz));
  u64 lost = 0;
  const u128 r = finish_g(sign, a3, a2, a1 | (u64)(a0 != 0), e - (lz - 15), lost);
  raise_inexact_nz(lost);
  return r;
}

// binary64 to binary128, exact; a signalling NaN raises invalid and is
// quieted, its payload moved to the top of the fraction.
inline u128 from_double(double x) {
  const u64 b = std::bit_cast<u64>(x);
  const u128 s = (u128)(b >> 63) << 127;
  const unsigned f = (unsigned)(b >> 52) & 0x7ff;
  u64 m = b & ((1ull << 52) - 1);
  if (__builtin_expect(f - 1 < 0x7feu, 1)) return s | ((u128)(f + BIAS - 1023) << 112) | ((u128)m << 60);
  if (f == 0x7ff) return from_double_nan(b);
  if (m == 0) return s;
  const int sh = std::countl_zero(m) - 11;   // leading bit to 52
  m <<= sh;
  return s | ((u128)(unsigned)(1 - sh - 1023 + BIAS) << 112) | ((u128)(m & ((1ull << 52) - 1)) << 60);
}

// A 64-bit integer, exactly.
constexpr u128 from_u64(std::uint64_t u, bool negative) {
  if (u == 0) return 0;
  const int lz = std::countl_zero(u);
  const u128 m = (u128)u << (49 + lz);   // leading bit at 112
  return ((u128)negative << 127) | (((u128)(unsigned)(BIAS + 62 - lz) << 112) + m);
}

// Both operands not NaN: a total order on the encodings (-0 == +0).
inline i128 order_key(u128 a) {
  const i128 m = (i128)(a & ~SIGN);
  return (a & SIGN) ? -m : m;
}
inline bool is_nan(u128 a) { return (a & ~SIGN) > EXPMASK; }

}  // namespace detail

// binary128 value with the platform's arithmetic done in integers.
struct __attribute__((may_alias)) q128 {
  u128 bits;

  q128() = default;
  constexpr q128(__float128 x) : bits(std::bit_cast<u128>(x)) {}
  q128(double x) : bits(detail::from_double(x)) {}
  q128(float x) : q128((double)x) {}   // exact; a signalling NaN is quieted either way
  template <std::integral I>
    requires(sizeof(I) <= 8)
  constexpr q128(I n)
      : bits(std::is_signed_v<I> ? detail::from_u64(n < 0 ? 0 - (std::uint64_t)n : (std::uint64_t)n, n < 0)
                                 : detail::from_u64((std::uint64_t)n, false)) {}

  static constexpr q128 from_bits(u128 b) {
    q128 q;
    q.bits = b;
    return q;
  }
  explicit constexpr operator __float128() const { return std::bit_cast<__float128>(bits); }
  // Rounded to nearest binary64 with the platform's flags and NaN payload.
  explicit operator double() const { return detail::to_double(bits); }

  CRQ_INLINE q128 &operator+=(q128 y) { bits = detail::add_sub<false>(bits, y.bits); return *this; }
  CRQ_INLINE q128 &operator-=(q128 y) { bits = detail::add_sub<true>(bits, y.bits); return *this; }
  CRQ_INLINE q128 &operator*=(q128 y) { bits = detail::mul(bits, y.bits); return *this; }
  CRQ_INLINE q128 &operator/=(q128 y) { bits = detail::div(bits, y.bits); return *this; }
};
static_assert(sizeof(q128) == 16 && alignof(q128) == alignof(__float128));

CRQ_INLINE q128 operator+(q128 x, q128 y) { return q128::from_bits(detail::add_sub<false>(x.bits, y.bits)); }
CRQ_INLINE q128 operator-(q128 x, q128 y) { return q128::from_bits(detail::add_sub<true>(x.bits, y.bits)); }
CRQ_INLINE q128 operator*(q128 x, q128 y) { return q128::from_bits(detail::mul(x.bits, y.bits)); }
CRQ_INLINE q128 operator/(q128 x, q128 y) { return q128::from_bits(detail::div(x.bits, y.bits)); }
inline constexpr q128 operator-(q128 x) { return q128::from_bits(x.bits ^ detail::SIGN); }
inline constexpr q128 operator+(q128 x) { return x; }

CRQ_INLINE bool operator==(q128 x, q128 y) {
  if (__builtin_expect(detail::is_nan(x.bits) || detail::is_nan(y.bits), 0))
    return detail::unordered_rare(x.bits, y.bits, false);
  return x.bits == y.bits || ((x.bits | y.bits) << 1) == 0;
}
CRQ_INLINE bool operator<(q128 x, q128 y) {
  if (__builtin_expect(detail::is_nan(x.bits) || detail::is_nan(y.bits), 0))
    return detail::unordered_rare(x.bits, y.bits, true);
  return detail::order_key(x.bits) < detail::order_key(y.bits);
}
CRQ_INLINE bool operator<=(q128 x, q128 y) {
  if (__builtin_expect(detail::is_nan(x.bits) || detail::is_nan(y.bits), 0))
    return detail::unordered_rare(x.bits, y.bits, true);
  return detail::order_key(x.bits) <= detail::order_key(y.bits);
}
inline bool operator>(q128 x, q128 y) { return y < x; }
inline bool operator>=(q128 x, q128 y) { return y <= x; }

// x*y + c rounded once, for binary64 x and y: cr_fmaq((Q)x, (Q)y, c) bit
// for bit and flag for flag (a signalling NaN x or y raises invalid in its
// conversion, as (Q)x does).
CRQ_INLINE q128 fma_dd(double x, double y, q128 c) { return q128::from_bits(detail::fma_dd(x, y, c.bits)); }

// x*y + z rounded once, cr_fmaq bit for bit and flag for flag.
CRQ_INLINE q128 fma(q128 x, q128 y, q128 z) { return q128::from_bits(detail::fma(x.bits, y.bits, z.bits)); }

// Loops of the linear algebra with every operation rounded as the
// operators round it, in the same order, with the same bits and flags: the
// bits below each fast result are gathered and inexact raised once at the
// end; a rare operand or result takes the operator itself.
//   axpy: y[i] = y[i] + t*x[i] (t_first) or y[i] + x[i]*t, i = 0 .. n-1.
//   dot:  s = s + a[i]*b[i] for i = 0 .. n-1 in turn; returns s.
//   dot2: two such sums, s0 over a0 and s1 over a1, side by side (the
//         second hides the latency of the first).
void axpy(std::int64_t n, q128 t, const q128 *x, q128 *y, bool t_first);
q128 dot(std::int64_t n, q128 s, const q128 *a, const q128 *b);
void dot2(std::int64_t n, q128 &s0, q128 &s1, const q128 *a0, const q128 *a1, const q128 *b);

// (re, im) += conj(a + bi) (c + di) as re = fma(a, c, fma(b, d, re)),
// im = fma(a, d, fma(-b, c, im)), the inner step first: the order of the
// Hermitian Gram sums.
inline void fma_dd_conj(double a, double b, double c, double d, q128 &re, q128 &im) {
  re = fma_dd(a, c, fma_dd(b, d, re));
  im = fma_dd(a, d, fma_dd(-b, c, im));
}

// Bit operations: no flag, NaN payloads kept.
inline constexpr q128 abs(q128 x) { return q128::from_bits(x.bits & ~detail::SIGN); }
inline constexpr q128 copysign(q128 x, q128 y) {
  return q128::from_bits((x.bits & ~detail::SIGN) | (y.bits & detail::SIGN));
}
inline constexpr bool signbit(q128 x) { return (x.bits >> 127) != 0; }
inline constexpr bool isnan(q128 x) { return (x.bits & ~detail::SIGN) > detail::EXPMASK; }
inline constexpr bool isfinite(q128 x) { return (x.bits & detail::EXPMASK) != detail::EXPMASK; }

}  // namespace crq

// crmath's binary128 functions on q128 (the same routines), so that calls
// in template bodies need no change.
inline crq::q128 cr_sqrtq(crq::q128 x) { return cr_sqrtq((__float128)x); }
inline crq::q128 cr_rsqrtq(crq::q128 x) { return cr_rsqrtq((__float128)x); }
inline crq::q128 cr_hypotq(crq::q128 x, crq::q128 y) { return cr_hypotq((__float128)x, (__float128)y); }
inline crq::q128 cr_fmaq(crq::q128 x, crq::q128 y, crq::q128 z) { return crq::fma(x, y, z); }

// The same operations on __float128, for code that keeps that type.
inline __float128 cr_addq(__float128 x, __float128 y) { return (__float128)(crq::q128(x) + crq::q128(y)); }
inline __float128 cr_subq(__float128 x, __float128 y) { return (__float128)(crq::q128(x) - crq::q128(y)); }
inline __float128 cr_mulq(__float128 x, __float128 y) { return (__float128)(crq::q128(x) * crq::q128(y)); }
inline __float128 cr_divq(__float128 x, __float128 y) { return (__float128)(crq::q128(x) / crq::q128(y)); }
inline __float128 cr_fmaq_dd(double x, double y, __float128 c) {
  return (__float128)crq::fma_dd(x, y, crq::q128(c));
}

#undef CRQ_INLINE

#endif  // CRMATH_Q128_H
