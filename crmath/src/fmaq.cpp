// Exact binary128 fused multiply-add in integer arithmetic.
#include "cr_round.hpp"
#include "crmath.h"

using namespace crm;

namespace {

inline bool is_nan_cls(int c) { return c == 3 || c == 4; }

// The NaN that a binary128 addition or multiplication of a and b returns
// (at least one is a NaN): a quiet NaN beats a signaling one; between two of
// the same kind the larger significand wins, the first on a tie.
u128 pick_nan(u128 a, u128 b) {
  const u128 expmask = (u128)0x7fff << 112, fmask = ((u128)1 << 112) - 1, qbit = (u128)1 << 111;
  bool an = (a & expmask) == expmask && (a & fmask);
  bool bn = (b & expmask) == expmask && (b & fmask);
  u128 r;
  if (an && bn) {
    bool aq = a & qbit, bq = b & qbit;
    if (aq != bq) r = aq ? a : b;
    else r = (b & fmask) > (a & fmask) ? b : a;
  } else {
    r = an ? a : b;
  }
  return r | qbit;
}

bool is_snan(u128 a) {
  const u128 expmask = (u128)0x7fff << 112, fmask = ((u128)1 << 112) - 1, qbit = (u128)1 << 111;
  return (a & expmask) == expmask && (a & fmask) && !(a & qbit);
}

// Non-finite operands: the result of the product followed by the sum, with
// the NaN choice and the invalid flag of the binary128 operations.
__float128 fma_special(__float128 x, __float128 y, __float128 z, const Unpacked &ux,
                       const Unpacked &uy, const Unpacked &uz) {
  unsigned flags = 0;
  u128 bx = bits_q(x), by = bits_q(y), bz = bits_q(z);
  const u128 dnan = bits_q(dnan_q());
  const u128 inf = (u128)0x7fff << 112;
  // Product.
  u128 p;
  bool p_nan = false, p_inf = false, ps = ux.sign != uy.sign;
  if (is_nan_cls(ux.cls) || is_nan_cls(uy.cls)) {
    if (is_snan(bx) || is_snan(by)) flags |= F_INVALID;
    p = pick_nan(bx, by);
    p_nan = true;
  } else if ((ux.cls == 2 && uy.cls == 0) || (ux.cls == 0 && uy.cls == 2)) {
    flags |= F_INVALID;
    p = dnan;
    p_nan = true;
  } else if (ux.cls == 2 || uy.cls == 2) {
    p = inf | ((u128)ps << 127);
    p_inf = true;
  } else {
    p = 0;  // finite product: only the class matters below
  }
  // Sum.
  u128 r;
  if (p_nan || is_nan_cls(uz.cls)) {
    if (is_snan(bz)) flags |= F_INVALID;
    r = pick_nan(p, bz);
  } else if (p_inf) {
    if (uz.cls == 2 && uz.sign != ps) { flags |= F_INVALID; r = dnan; }
    else r = p;
  } else {
    r = bz;  // finite product plus an infinite z
  }
  raise_flags(flags);
  return from_bits_q(r);
}

} // namespace

extern "C" __float128 cr_fmaq(__float128 x, __float128 y, __float128 z) {
  Unpacked ux = unpack_q(x), uy = unpack_q(y), uz = unpack_q(z);
  if (ux.cls >= 2 || uy.cls >= 2 || uz.cls >= 2) return fma_special(x, y, z, ux, uy, uz);
  bool ps = ux.sign != uy.sign;
  if (ux.cls == 0 || uy.cls == 0) {
    // Exact zero product: z unchanged, or a signed zero.
    if (uz.cls != 0) return z;
    bool s = (ps == uz.sign) ? ps : false;
    return from_bits_q((u128)s << 127);
  }
  // Product: 226 bits, placed at bits [28, 254).
  u256 P = shl(mul128(ux.m, uy.m), 28);
  int pe = ux.e + uy.e - 28;
  Rounded R;
  bool sign;
  if (uz.cls == 0) {
    R = round_to(F128, P, pe, false);
    sign = ps;
  } else {
    u256 Z = shl(mk256(0, uz.m), 141);  // bits [141, 254)
    int ze = uz.e - 141;
    int d = pe - ze;
    int ce;
    if (d >= 0) { Z = shr_jam(Z, d); ce = pe; }
    else { P = shr_jam(P, -d); ce = ze; }
    u256 S;
    if (ps == uz.sign) {
      S = add(P, Z);
      sign = ps;
    } else {
      int c = cmp(P, Z);
      if (c == 0) return from_bits_q(0);   // exact cancellation: +0
      if (c > 0) { S = sub(P, Z); sign = ps; }
      else { S = sub(Z, P); sign = uz.sign; }
    }
    R = round_to(F128, S, ce, false);
  }
  raise_flags(R.flags);
  return pack_q(sign, R);
}
