// The out-of-line cases of the binary128 operations of q128.h: special
// operands, subnormal operands, results outside the normal range, and the
// conversions' rare cases.  The rounding is cr_internal's round_to.
#include "q128.h"

#include <algorithm>
#include <utility>

#include "cr_internal.hpp"
#include "crmath.h"

namespace crq::detail {

namespace {

constexpr u128 DNAN = ((u128)0xffff8ull) << 108;   // sign set, quiet bit only

inline bool is_snan(u128 a) { return is_nan(a) && !(a & QBIT); }
inline bool is_inf(u128 a) { return (a & ~SIGN) == EXPMASK; }
inline bool is_zero(u128 a) { return (a << 1) == 0; }

u128 invalid() {
  crm::raise_flags(crm::F_INVALID);
  return DNAN;
}

// The NaN returned for operands a, b (at least one a NaN): the larger
// fraction, the quiet bit included; equal fractions give a when
// first_on_tie (+ and *), else b (- and /).  Quieted; invalid when either
// operand is a signalling NaN.
u128 nan_of(u128 a, u128 b, bool first_on_tie) {
  if (is_snan(a) || is_snan(b)) crm::raise_flags(crm::F_INVALID);
  u128 r;
  if (is_nan(a) && is_nan(b)) {
    const u128 fa = a & FRAC, fb = b & FRAC;
    r = (fa > fb || (fa == fb && first_on_tie)) ? a : b;
  } else {
    r = is_nan(a) ? a : b;
  }
  return r | QBIT;
}

// A finite nonzero operand with its significand normalised to bit 112:
// value m 2^(x - BIAS - 112), x below 1 for a subnormal.
struct Op {
  u128 m;
  int x;
};
Op unpack(u128 a) {
  const crm::Unpacked u = crm::unpack_q(crm::from_bits_q(a));
  return Op{u.m, u.e + BIAS + 112};
}

u128 pack(u128 sign, const crm::Rounded &r) {
  crm::raise_flags(r.flags);
  return crm::bits_q(crm::pack_q(sign != 0, r));
}

}  // namespace

u128 add_rare(u64 ah, u64 al, u64 bh, u64 bl, bool sub) {
  u128 a = make(ah, al), b = make(bh, bl);
  if (is_nan(a) || is_nan(b)) return nan_of(a, b, !sub);
  if (sub) b ^= SIGN;
  if (is_inf(a) || is_inf(b)) {
    if (is_inf(a) && is_inf(b) && ((a ^ b) & SIGN)) return invalid();
    return is_inf(a) ? a : b;
  }
  if (is_zero(a) || is_zero(b)) {
    // -0 only for (-0) + (-0); otherwise the nonzero operand unchanged.
    if (is_zero(a) && is_zero(b)) return a & b;
    return is_zero(a) ? b : a;
  }
  Op x = unpack(a), y = unpack(b);
  u64 sx = hi64(a) & SIGN64, sy = hi64(b) & SIGN64;
  if (y.x > x.x) {
    std::swap(x, y);
    std::swap(sx, sy);
  }
  const u128 mx = x.m << 3, my = y.m << 3;
  return add_core<true>(sx, x.x, hi64(mx), lo64(mx), (u64)((i64)(sx ^ sy) >> 63), (unsigned)(x.x - y.x), hi64(my),
                        lo64(my));
}

u128 mul_rare(u64 ah, u64 al, u64 bh, u64 bl) {
  const u128 a = make(ah, al), b = make(bh, bl);
  if (is_nan(a) || is_nan(b)) return nan_of(a, b, true);
  const u128 s = (a ^ b) & SIGN;
  if (is_inf(a) || is_inf(b)) return (is_zero(a) || is_zero(b)) ? invalid() : s | EXPMASK;
  if (is_zero(a) || is_zero(b)) return s;
  const Op x = unpack(a), y = unpack(b);
  // The 225- or 226-bit product, exact.
  return pack(s, crm::round_to(crm::F128, crm::mul128(x.m, y.m), x.x + y.x - 2 * (BIAS + 112), false));
}

u128 div_rare(u64 ah, u64 al, u64 bh, u64 bl) {
  const u128 a = make(ah, al), b = make(bh, bl);
  if (is_nan(a) || is_nan(b)) return nan_of(a, b, false);
  const u128 s = (a ^ b) & SIGN;
  if (is_inf(a)) return is_inf(b) ? invalid() : s | EXPMASK;
  if (is_inf(b)) return s;
  if (is_zero(b)) {
    if (is_zero(a)) return invalid();
    crm::raise_flags(crm::F_DIVZERO);
    return s | EXPMASK;
  }
  if (is_zero(a)) return s;
  const Op x = unpack(a), y = unpack(b);
  bool rem;
  const u128 q = div_mant(x.m, y.m, rem);
  return pack(s, crm::round_to(crm::F128, crm::u256{0, q}, x.x - y.x - 115, rem));
}

u128 finish_low(u64 sign, u64 l, int e) {
  if (l == 0) return 0;   // exact cancellation: +0
  // Leading bit at 63 - lz of the low word, moved to 116.
  const int lz = clz64(l);
  const u128 m = (u128)l << (53 + lz);
  return finish<4>(sign, hi64(m), lo64(m), e - 52 - lz);
}

u128 round_rare(u64 sign, u64 w2, u64 w1, u64 w0, int e0) {
  return pack((u128)sign << 64, crm::round_to(crm::F128, crm::u256{w2, make(w1, w0)}, e0, false));
}

u128 fma_dd_rare(double a, double b, u64 ch, u64 cl) {
  const u128 c = make(ch, cl);
  const __float128 qa = crm::from_bits_q(from_double(a)), qb = crm::from_bits_q(from_double(b));
  return crm::bits_q(cr_fmaq(qa, qb, crm::from_bits_q(c)));
}

u128 fma_rare(u128 a, u128 b, u128 c) {
  // A zero factor and finite operands (frequent: zeros of the identity):
  // c unchanged, a signed zero for a zero c, as cr_fmaq gives them.
  const bool finite =
      (a & EXPMASK) != EXPMASK && (b & EXPMASK) != EXPMASK && (c & EXPMASK) != EXPMASK;
  if (finite && (is_zero(a) || is_zero(b))) {
    const u128 sp = (a ^ b) & SIGN;
    if (!is_zero(c)) return c;
    return sp == (c & SIGN) ? sp : 0;
  }
  return crm::bits_q(cr_fmaq(crm::from_bits_q(a), crm::from_bits_q(b), crm::from_bits_q(c)));
}

u128 from_double_nan(u64 b) {
  const u128 s = (u128)(b >> 63) << 127;
  const u64 m = b & ((1ull << 52) - 1);
  if (m == 0) return s | EXPMASK;
  if (!(m >> 51)) crm::raise_flags(crm::F_INVALID);
  return s | EXPMASK | ((u128)m << 60) | QBIT;
}

double to_double(u128 a) {
  const u64 s = (u64)(a >> 127) << 63;
  if (is_nan(a)) {
    if (is_snan(a)) crm::raise_flags(crm::F_INVALID);
    return crm::from_bits_d(s | (0x7ffull << 52) | (u64)((a & FRAC) >> 60) | (1ull << 51));
  }
  if (is_inf(a)) return crm::from_bits_d(s | (0x7ffull << 52));
  if (is_zero(a)) return crm::from_bits_d(s);
  const Op x = unpack(a);
  const crm::Rounded r = crm::round_to(crm::F64, crm::u256{0, x.m}, x.x - BIAS - 112, false);
  crm::raise_flags(r.flags);
  return crm::pack<double>(s != 0, r);
}

bool unordered_rare(u128 a, u128 b, bool signalling) {
  if (signalling || is_snan(a) || is_snan(b)) crm::raise_flags(crm::F_INVALID);
  return false;
}

u64 div_digit_top(u64 u2, u64 u1, u64 u0, u64 d1, u64 d0, u64 &rh, u64 &rl) {
  // The top digits are equal: the digit is at least 2^64 - 3; step down
  // from 2^64 - 1 until q D fits below the dividend.
  const crm::u256 N{(u128)u2, make(u1, u0)};
  const u128 D = make(d1, d0);
  u64 q = ~0ull;
  crm::u256 qD = crm::mul128(q, D);
  while (crm::cmp(qD, N) > 0) {
    --q;
    qD = crm::sub(qD, crm::u256{0, D});
  }
  const u128 r = crm::sub(N, qD).lo;
  rh = hi64(r), rl = lo64(r);
  return q;
}

}  // namespace crq::detail

namespace crq {

using namespace detail;

void axpy(std::int64_t n, q128 t, const q128 *x, q128 *y, bool t_first) {
  const u64 th = hi64(t.bits), tl = lo64(t.bits);
  const int et = (int)exp_of(th);
  // The exponent fields of x[i] for which x[i] and the product are normal
  // (ex + et - BIAS from 1 to 0x7ffc, a carry of the product included).
  const int lo = std::max(1, 1 + BIAS - et), hi = std::min(0x7ffe, 0x7ffc + BIAS - et);
  if (et == 0 || et == 0x7fff || lo > hi) {
    for (std::int64_t i = 0; i < n; ++i) y[i] = y[i] + (t_first ? t * x[i] : x[i] * t);
    return;
  }
  // t's significand as the second factor of mul_sig; for normal factors
  // the product does not depend on their order.
  const u64 t1 = sig_top(th, tl), t0 = tl << 15;
  u64 lost = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const u64 xh = hi64(x[i].bits), xl = lo64(x[i].bits);
    const int ex = (int)exp_of(xh);
    u128 p;
    if (__builtin_expect((unsigned)(ex - lo) <= (unsigned)(hi - lo), 1))
      p = mul_sig<true, true>((xh ^ th) & SIGN64, sig_hi(xh), xl, t1, t0, ex + et - BIAS, lost);
    else
      p = (t_first ? t * x[i] : x[i] * t).bits;
    y[i].bits = add_lost<false>(hi64(y[i].bits), lo64(y[i].bits), hi64(p), lo64(p), lost);
  }
  raise_inexact_nz(lost);
}

q128 dot(std::int64_t n, q128 s, const q128 *a, const q128 *b) {
  u64 lost = 0;
  u128 r = s.bits;
  for (std::int64_t i = 0; i < n; ++i) {
    const u128 p = mul_lost<true>(hi64(a[i].bits), lo64(a[i].bits), hi64(b[i].bits), lo64(b[i].bits), lost);
    r = add_lost<false>(hi64(r), lo64(r), hi64(p), lo64(p), lost);
  }
  raise_inexact_nz(lost);
  return q128::from_bits(r);
}

void dot2(std::int64_t n, q128 &s0, q128 &s1, const q128 *a0, const q128 *a1, const q128 *b) {
  u64 lost = 0;
  u128 r0 = s0.bits, r1 = s1.bits;
  for (std::int64_t i = 0; i < n; ++i) {
    const u64 bh = hi64(b[i].bits), bl = lo64(b[i].bits);
    const u128 p0 = mul_lost<true>(hi64(a0[i].bits), lo64(a0[i].bits), bh, bl, lost);
    const u128 p1 = mul_lost<true>(hi64(a1[i].bits), lo64(a1[i].bits), bh, bl, lost);
    r0 = add_lost<false>(hi64(r0), lo64(r0), hi64(p0), lo64(p0), lost);
    r1 = add_lost<false>(hi64(r1), lo64(r1), hi64(p1), lo64(p1), lost);
  }
  raise_inexact_nz(lost);
  s0 = q128::from_bits(r0);
  s1 = q128::from_bits(r1);
}

}  // namespace crq
