// Formats, the rounding of an exact value to a format, and the packing and
// unpacking of the encodings, written once over the layouts of qzt::fp (the
// x87 80-bit format, with its explicit leading bit, in a branch of its own).
#ifndef CR_ROUND_HPP
#define CR_ROUND_HPP

#include <cstdint>
#include <type_traits>

#include "qzt/fp.h"
#include "cr_flags.hpp"
#include "cr_wide.hpp"

namespace crm {

template <class T> inline constexpr bool is_x87 = std::is_same_v<T, long double>;

// Description of a binary floating-point format: precision p (with the
// leading bit), exponent of the smallest normal and of the largest binade.
struct Fmt {
  int p, emin, emax;
};
template <class T>
inline constexpr Fmt fmt{qzt::fp<T>::digits, qzt::fp<T>::min_exp - 1, qzt::fp<T>::max_exp - 1};
constexpr Fmt F32 = fmt<float>;
constexpr Fmt F64 = fmt<double>;
constexpr Fmt F80 = fmt<long double>;
constexpr Fmt F128 = fmt<__float128>;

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

// Normalises a nonzero significand so that its leading bit is at 112.
static inline void norm113(u128 &m, int &e) {
  int s = clz128(m) - 15;
  if (s > 0) { m <<= s; e -= s; }
  else if (s < 0) { m >>= -s; e += -s; }   // never inexact for our callers
}

// Finite nonzero values as (sign, class, significand with the leading bit at
// 112, exponent).  x87: unnormals, pseudo-infinities and pseudo-NaNs are
// invalid encodings (class 5); pseudo-denormals are read by value.
template <class T> static inline Unpacked unpack(T x) {
  Unpacked u;
  if constexpr (is_x87<T>) {
    uint64_t m; uint16_t se;
    bits_l(x, m, se);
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
  } else {
    using F = qzt::fp<T>;
    using U = typename F::bits_t;
    constexpr int M = F::frac_bits, W = F::width;
    const U b = F::bits(x);
    u.sign = (b >> (W - 1)) != 0;
    int be = (int)((b >> M) & F::exp_ones);
    U f = b & F::frac_mask;
    u.m = 0; u.e = 0;
    if (be == (int)F::exp_ones) {
      u.cls = f == 0 ? 2 : ((f >> (M - 1)) & 1 ? 3 : 4);
      u.m = f;
      return u;
    }
    if (be == 0) {
      if (f == 0) { u.cls = 0; return u; }
      u.cls = 1; u.m = f; u.e = 1 - F::bias - M;
      norm113(u.m, u.e);
      return u;
    }
    u.cls = 1; u.m = f | (U(1) << M); u.e = be - F::bias - M;
    if constexpr (M < 112) norm113(u.m, u.e);
    return u;
  }
}

// Packing of a rounded result (normal, subnormal or infinity): the
// significand has its leading bit at p - 1 for normals; subnormals have the
// exponent at the minimum.
template <class T> static inline T pack(bool s, const Rounded &r) {
  if constexpr (is_x87<T>) {
    uint16_t se = (uint16_t)(s ? 0x8000 : 0);
    if (r.inf) return from_bits_l(1ull << 63, (uint16_t)(se | 0x7fff));
    if (r.m == 0) return from_bits_l(0, se);
    uint64_t m = (uint64_t)r.m;
    if (m >> 63) se = (uint16_t)(se | (r.e + 16383 + 63));
    return from_bits_l(m, se);
  } else {
    using F = qzt::fp<T>;
    using U = typename F::bits_t;
    constexpr int M = F::frac_bits;
    U b = (U)s << (F::width - 1);
    if (r.inf) return F::from_bits(b | (U(F::exp_ones) << M));
    if (r.m == 0) return F::from_bits(b);
    const U m = (U)r.m;
    if (m >> M) b |= ((U)(r.e + F::bias + M) << M) | (m & F::frac_mask);
    else b |= m;
    return F::from_bits(b);
  }
}

// A quiet NaN built from an input NaN (the quiet bit set, payload kept).
template <class T> static inline T quiet(T x) {
  if constexpr (is_x87<T>) {
    uint64_t m; uint16_t se;
    bits_l(x, m, se);
    return from_bits_l(m | (3ull << 62), se);
  } else {
    using F = qzt::fp<T>;
    using U = typename F::bits_t;
    return F::from_bits(F::bits(x) | (U(1) << (F::frac_bits - 1)));
  }
}
// The default NaN (as x86 produces it for an invalid operation: sign set,
// quiet bit only).
template <class T> static inline T dnan() {
  if constexpr (is_x87<T>) {
    return from_bits_l(0xc000000000000000ull, 0xffff);
  } else {
    using F = qzt::fp<T>;
    using U = typename F::bits_t;
    return F::from_bits(F::sign_bit | (U(F::exp_ones) << F::frac_bits) |
                        (U(1) << (F::frac_bits - 1)));
  }
}
// +infinity.
template <class T> static inline T inf() { return pack<T>(false, Rounded{0, 0, true, 0}); }

// The binary128 helpers under their own names.
static inline Unpacked unpack_q(__float128 x) { return unpack(x); }
static inline __float128 pack_q(bool s, const Rounded &r) { return pack<__float128>(s, r); }
static inline __float128 quiet_q(__float128 x) { return quiet(x); }
static inline __float128 dnan_q() { return dnan<__float128>(); }

} // namespace crm

#endif
