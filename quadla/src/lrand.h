// The 48-bit multiplicative congruential stream of the random-number
// routines: seed digits, the multiplier table a^i mod 2^48 (i = 1..128) and
// the exact conversion of a 48-bit state to a binary128 value in (0, 1).
#ifndef QLA_LRAND_H
#define QLA_LRAND_H

#include <array>

#include <quadmath.h>

#include "crmath.h"

#include "qla.h"

namespace qla {

// Row i-1 holds the four 12-bit digits of a^i mod 2^48, a = 33952834046453,
// most significant first (LAPACK's DLARUV table, computed here).
struct MultTable {
  std::array<std::array<i64, 4>, 128> row{};
  constexpr MultTable() {
    constexpr std::uint64_t a = 33952834046453ULL, mask = (1ULL << 48) - 1;
    std::uint64_t p = 1;
    for (int i = 0; i < 128; ++i) {
      p = (a * p) & mask;  // unsigned products wrap mod 2^64, a multiple of 2^48
      row[i] = {i64(p >> 36), i64((p >> 24) & 4095), i64((p >> 12) & 4095), i64(p & 4095)};
    }
  }
};
inline constexpr MultTable kMult{};

// s*m mod 2^48 on 12-bit digits, in the digit order of the reference.
inline void seed_mul(const i64 *s, const std::array<i64, 4> &m, i64 *t) {
  const i64 i1 = s[0], i2 = s[1], i3 = s[2], i4 = s[3];
  const i64 m1 = m[0], m2 = m[1], m3 = m[2], m4 = m[3];
  i64 t4 = i4 * m4;
  i64 t3 = t4 / 4096;
  t4 = t4 % 4096;
  t3 = t3 + i3 * m4 + i4 * m3;
  i64 t2 = t3 / 4096;
  t3 = t3 % 4096;
  t2 = t2 + i2 * m4 + i3 * m3 + i4 * m2;
  i64 t1 = t2 / 4096;
  t2 = t2 % 4096;
  t1 = (t1 + i1 * m4 + i2 * m3 + i3 * m2 + i4 * m1) % 4096;
  t[0] = t1;
  t[1] = t2;
  t[2] = t3;
  t[3] = t4;
}

// R*(t1 + R*(t2 + R*(t3 + R*t4))) with R = 2^-12; every step is exact.
inline wreal digits_value(const i64 *t) {
  const wreal r = 0x1p-12Q;
  return r * (wreal(t[0]) + r * (wreal(t[1]) + r * (wreal(t[2]) + r * wreal(t[3]))));
}

// The angle constant of the normal, disc and circle draws: bits
// 4001921FB54442D18469898CC511E068 (6.2831853071795864769252867663 rounded
// to binary128, not the nearest binary128 value to 2*pi).
inline wreal twopi() {
  return wconst(0x4001921FB54442D1ULL, 0x8469898CC511E068ULL);
}

// The platform's binary128 logarithm, cosine and complex exponential (no
// crmath counterpart); their arguments and results are exchanged as bits.
inline wreal qlog(wreal x) { return logq(qreal(x)); }
inline wreal qcos(wreal x) { return cosq(qreal(x)); }

// exp(i*TWOPI*u2) as the binary128 complex exponential of (0, angle).
inline wcx unit_angle(wreal u2) {
  const __complex128 e = cexpq(__complex128{0, qreal(twopi() * u2)});
  return wcx{__real__ e, __imag__ e};
}

// The complex value of distribution dist (1 to 5) from two uniform values;
// set is false for any other code.
inline wcx complex_draw(i64 dist, wreal u1, wreal u2, bool &set) {
  set = true;
  switch (dist) {
    case 1: return wcx{u1, u2};
    case 2: return wcx{2 * u1 - 1, 2 * u2 - 1};
    case 3: return wcx{cr_sqrtq(-(2 * qlog(u1))), 0} * unit_angle(u2);
    case 4: return wcx{cr_sqrtq(u1), 0} * unit_angle(u2);
    case 5: return unit_angle(u2);
    default: set = false; return wcx{0, 0};
  }
}

}  // namespace qla

#endif
