// The binary128 operations of q128.h against the platform's operators and
// MPFR: special operands, random operands of every kind, hand-computed
// cases, flags raised before a call, the exact-product addition against
// cr_fmaq, conversions, comparisons and the value type.
#include <gtest/gtest.h>

#include <fenv.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <cstring>
#include <vector>

#include "q128_check.hpp"
#include "q128_sums.h"

using namespace q128check;

namespace {

TEST(Q128Ops, SpecialOperandsMatchPlatformAndMpfr) {
  const std::vector<Q> v = specials();
  for (Op op : OPS)
    for (Q x : v)
      for (Q y : v) EXPECT_TRUE(agrees(op, x, y, true));
}

TEST(Q128Ops, RandomOperandsMatchPlatformAndMpfr) {
  std::mt19937_64 g(20240601);
  for (Op op : OPS) {
    long bad = 0;
    for (int i = 0; i < 25000 && bad < 10; ++i) {
      Q x, y;
      draw(g, op, x, y);
      const auto r = agrees(op, x, y, true);
      if (!r) {
        ++bad;
        ADD_FAILURE() << r.message();
      }
    }
  }
}

// Expected values worked out by hand: ties, the ends of the range, zeros,
// invalid operations and NaN choices.
TEST(Q128Ops, HandComputedCases) {
  const u128 ONE = (u128)0x3fff << 112, MAX = ((u128)0x7fff << 112) - 1, INF = (u128)0x7fff << 112;
  const u128 NEG = (u128)1 << 127, MINN = (u128)1 << 112, BELOW1 = ((u128)0x3fff << 112) - 1;
  const u128 DNAN = ((u128)0xffff8) << 108, QN = INF | ((u128)1 << 111);
  const int X = FE_INEXACT, U = FE_UNDERFLOW | FE_INEXACT, O = FE_OVERFLOW | FE_INEXACT;
  const struct {
    Op op;
    u128 x, y, want;
    int flags;
  } cases[] = {
      {ADD, ONE, (u128)0x3f8e << 112, ONE, X},                  // 1 + 2^-113: tie, to 1
      {ADD, ONE | 1, (u128)0x3f8e << 112, ONE | 2, X},          // tie from an odd significand: up
      {SUB, ONE, (u128)0x3f8d << 112, ONE, X},                  // 1 - 2^-114: tie below 1, to 1
      {ADD, MAX, MAX, INF, O},
      {ADD, MAX, (u128)0x7f8d << 112, INF, O},                  // max + ulp/2: tie, to the even 2^16384
      {ADD, MAX, (u128)0x7f8c << 112, MAX, X},                  // max + ulp/4
      {MUL, 3, (u128)0x3ffe << 112, 2, U},                      // 1.5 units of the subnormal quantum: to 2
      {MUL, 1, (u128)0x3ffe << 112, 0, U},                      // half the smallest subnormal: to 0
      {MUL, MINN, BELOW1, MINN, U},                             // tiny after rounding to 113 bits: underflow
      {MUL, MINN | 1, BELOW1, MINN, X},                         // above 2^-16382 once rounded: no underflow
      {ADD, NEG, NEG, NEG, 0},                                  // (-0) + (-0) = -0
      {ADD, 0, NEG, 0, 0},
      {SUB, NEG, 0, NEG, 0},
      {SUB, NEG, NEG, 0, 0},
      {SUB, ONE | 7, ONE | 7, 0, 0},                            // x - x = +0
      {ADD, NEG | ONE, ONE, 0, 0},
      {SUB, INF, INF, DNAN, FE_INVALID},
      {ADD, NEG | INF, NEG | INF, NEG | INF, 0},
      {MUL, 0, INF, DNAN, FE_INVALID},
      {DIV, 0, NEG, DNAN, FE_INVALID},
      {DIV, INF, NEG | INF, DNAN, FE_INVALID},
      {DIV, ONE, 0, INF, FE_DIVBYZERO},
      {DIV, ONE, NEG, NEG | INF, FE_DIVBYZERO},
      {DIV, ONE, (u128)0x4000 << 112 | (u128)1 << 111, ((u128)0x3ffd5555 << 96) | (((u128)1 << 96) - 1) / 3, X},   // 1/3
      {DIV, ONE, INF, 0, 0},
      {ADD, QN | 5, QN | 3, QN | 5, 0},                         // the larger fraction
      {SUB, NEG | QN | 5, QN | 5, QN | 5, 0},                   // equal fractions: the second for -
      {ADD, NEG | QN | 5, QN | 5, NEG | QN | 5, 0},             // and the first for +
      {DIV, QN | 5, NEG | QN | 5, NEG | QN | 5, 0},
      {MUL, INF | 5, ONE, QN | 5, FE_INVALID},                  // signalling: quieted, invalid
      {ADD, INF | 9, QN | 1, QN | 1, FE_INVALID},               // a quiet NaN beats a signalling one
  };
  for (const auto &c : cases) {
    const Res r = run([&] { return our_op(c.op, from_bits<Q>(c.x), from_bits<Q>(c.y)); });
    EXPECT_EQ(show(r), show(Res{c.want, c.flags})) << hex(c.x) << " " << name(c.op) << " " << hex(c.y);
  }
}

// Quotients whose second digit starts from a remainder whose top word
// equals the divisor's (the digit estimate by DIV would overflow there):
// ma 2^66 = q1 D + r with D = mb 2^15 and r in [d1 2^64, D), built from
// chosen mb, q1 and r.
TEST(Q128Ops, DivisionWithEqualTopWordsInTheSecondDigit) {
  std::mt19937_64 g(3);
  int found = 0;
  for (int it = 0; it < 100000 && found < 40; ++it) {
    const u128 mb = ((u128)1 << 112) | ((((u128)g() << 64) | g()) & (((u128)1 << 112) - 1));
    const u128 D = mb << 15;
    const uint64_t d1 = (uint64_t)(D >> 64), d0 = (uint64_t)D, q1 = (g() >> 12) | (1ull << 51);
    const u128 p0 = (u128)q1 * d0, p1 = (u128)q1 * d1;
    const uint64_t t = 0 - (uint64_t)p0;   // makes the low word of q1 D + r zero
    if (t >= d0) continue;
    const u128 A = p1 + (p0 >> 64) + d1 + ((uint64_t)p0 != 0);   // (q1 D + d1 2^64 + t) / 2^64
    if ((A & 3) != 0 || (A >> 114) != 1) continue;
    ++found;
    const Q x = enc(g() & 1, 1 + (unsigned)(g() % 0x7ffd), A >> 2), y = enc(g() & 1, 0x3fff, mb);
    EXPECT_TRUE(agrees(DIV, x, y, true));
  }
  EXPECT_EQ(found, 40);
}

TEST(Q128Ops, FlagsRaisedBeforeACallSurviveIt) {
  const std::vector<Q> v = {(Q)1.5, (Q)3, enc(false, 0, 5), enc(false, 0x7ffe, 1), enc(true, 0x7fff, 0)};
  for (Op op : OPS)
    for (Q x : v)
      for (Q y : v) {
        feraiseexcept(ALLF);
        (void)our_op(op, x, y);
        EXPECT_EQ(fetestexcept(ALLF), ALLF) << hex(bits(x)) << " " << name(op) << " " << hex(bits(y));
      }
  feraiseexcept(ALLF);
  (void)our_fma_dd(1.5, 2.0, 3);
  EXPECT_EQ(fetestexcept(ALLF), ALLF);
  feclearexcept(FE_ALL_EXCEPT);
}

// The vector loops against the same loops on the platform's operators:
// factors of every kind (products that overflow, underflow or meet a
// special operand), addends of every kind relative to the product
// (cancellation of any depth, any exponent distance, special), every
// element's bits and the flags of the whole loop.
TEST(Q128Loops, MatchThePlatformOperators) { check_loops(4242, 3000); }

// Long runs of additions whose every product is inexact, exact, or
// cancels: the flags gathered over a loop are raised once, and a loop
// whose operations are all exact raises none.
TEST(Q128Loops, InexactOnlyWhenAnOperationIsInexact) {
  const std::vector<Q> ones(64, (Q)1), halves(64, (Q)0.5);
  std::vector<Q> y(64, (Q)3);
  Res r = run([&] { our_axpy(64, 2, halves.data(), y.data(), true); return Q(0); });
  EXPECT_EQ(r.flags, 0);
  EXPECT_EQ(hex(bits(y[63])), hex(bits((Q)4)));
  r = run([&] { return our_dot(64, 0, ones.data(), halves.data()); });
  EXPECT_EQ(show(r), hex(bits((Q)32)) + " " + flagstr(0));
  // One inexact product in the middle of exact ones.
  std::vector<Q> x = ones;
  x[31] = 1 + 0x1p-112Q;
  r = run([&] { return our_dot(64, 0, x.data(), std::vector<Q>(64, 1 + 0x1p-112Q).data()); });
  const Res p = run([&] { return platform_dot(64, 0, x.data(), std::vector<Q>(64, 1 + 0x1p-112Q).data()); });
  EXPECT_EQ(show(r), show(p));
  EXPECT_NE(p.flags & FE_INEXACT, 0);
}

TEST(Q128FmaDd, MatchesCrFmaqAndMpfr) {
  std::mt19937_64 g(77);
  long bad = 0;
  for (int i = 0; i < 40000 && bad < 10; ++i) {
    const double x = draw_double(g), y = draw_double(g);
    const auto r = agrees_fma_dd(x, y, draw_addend(g, x, y), true);
    if (!r) {
      ++bad;
      ADD_FAILURE() << r.message();
    }
  }
}

TEST(Q128Fma, MatchesCrFmaqAndMpfr) {
  std::mt19937_64 g(78);
  long bad = 0;
  for (int i = 0; i < 60000 && bad < 10; ++i) {
    Q x, y, z;
    draw_fma(g, x, y, z);
    const auto r = agrees_fma(x, y, z, true);
    if (!r) {
      ++bad;
      ADD_FAILURE() << r.message();
    }
  }
  // Exact cancellation (+0), sums near ties and the alignments at the
  // limits of each way: the addend 30 and 31 places above the product,
  // 112 and 113 below it.
  const Q third = (Q)1 / 3, t = third * third;
  for (int k : {-240, -226, -114, -113, -112, -111, -2, -1, 0, 1, 2, 29, 30, 31, 32, 240}) {
    const Q p2 = enc(false, (unsigned)(0x3fff + k), 0), zk = t * p2;
    for (Q z : {zk, -zk, -t, p2, -p2 + p2 * enc(false, 0x3fff - 113, 0)}) {
      EXPECT_TRUE(agrees_fma(third, third, z, true));
      EXPECT_TRUE(agrees_fma(-third, third, z, true));
    }
  }
}

TEST(Q128FmaDd, ConjugateProductInTheGramOrder) {
  std::mt19937_64 g(5);
  for (int i = 0; i < 2000; ++i) {
    const double a = random_finite<double>(g) * 0x1p-900, b = random_finite<double>(g) * 0x1p-900;
    const double c = random_finite<double>(g) * 0x1p-900, d = random_finite<double>(g) * 0x1p-900;
    const Q re0 = random_finite<Q>(g), im0 = random_finite<Q>(g);
    q128 re = re0, im = im0;
    crq::fma_dd_conj(a, b, c, d, re, im);
    const Q wr = cr_fmaq((Q)a, (Q)c, cr_fmaq((Q)b, (Q)d, re0));
    const Q wi = cr_fmaq((Q)a, (Q)d, cr_fmaq(-(Q)b, (Q)c, im0));
    EXPECT_EQ(hex(re.bits), hex(bits(wr)));
    EXPECT_EQ(hex(im.bits), hex(bits(wi)));
  }
}

// The lower-triangle sums against cr_fmaq on the widened factors, step by
// step: binary64 and binary32 data with zeros, infinities, subnormals and
// NaNs, orders that leave 0 to 3 columns after the groups of four.
template <class R>
void check_lower_fma_dd(std::mt19937_64 &g, int m, int n) {
  std::vector<R> a(std::size_t(m) * n), b(a.size());
  std::uniform_real_distribution<double> u(-1, 1);
  std::uniform_int_distribution<int> e(-30, 30);
  for (std::size_t k = 0; k < a.size(); ++k) {
    a[k] = R(std::ldexp(u(g), e(g)));
    b[k] = R(std::ldexp(u(g), e(g)));
  }
  const R sp[] = {R(0), -R(0), std::numeric_limits<R>::infinity(), std::numeric_limits<R>::denorm_min(),
                  std::numeric_limits<R>::quiet_NaN(), R(1), std::numeric_limits<R>::max()};
  for (std::size_t k = 0; k < std::size(sp) && k * 7 < a.size(); ++k) a[k * 7] = sp[k], b[a.size() - 1 - k * 5] = sp[k];
  std::vector<q128> c(std::size_t(n) * n);
  std::vector<Q> w(c.size());
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = w[k] = random_finite<Q>(g);
  crq::lower_fma_dd<R>(m, n, a.data(), b.data(), c.data(), n);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      Q s = w[k + std::size_t(i) * n];
      if (k >= i)
        for (int j = 0; j < m; ++j)
          s = cr_fmaq((Q)a[j + std::size_t(k) * m], (Q)b[j + std::size_t(i) * m], s);
      EXPECT_EQ(hex(c[k + std::size_t(i) * n].bits), hex(bits(s))) << m << " x " << n << " (" << k << ", " << i << ")";
    }
}

TEST(Q128FmaDd, LowerTriangleSumsStepByStep) {
  std::mt19937_64 g(31);
  for (int n : {1, 4, 6, 7, 9})
    for (int m : {1, 5, 16}) {
      check_lower_fma_dd<double>(g, m, n);
      check_lower_fma_dd<float>(g, m, n);
    }
}

// axpy with a multiplier widened from binary64 or binary32 (two-word
// products), and with one of full width (crq::axpy), one column and two
// side by side, against the loops on the platform's operators: every
// element and the loop's flags.
__attribute__((noipa)) void our_axpy_short(long n, Q t, const Q *x, Q *y) {
  crq::axpy_short(n, q128(t), reinterpret_cast<const q128 *>(x), reinterpret_cast<q128 *>(y));
}
__attribute__((noipa)) void our_axpy2_short(long n, Q t, Q u, const Q *x, Q *y, Q *z) {
  crq::axpy2_short(n, q128(t), q128(u), reinterpret_cast<const q128 *>(x), reinterpret_cast<q128 *>(y),
                   reinterpret_cast<q128 *>(z));
}

Q draw_multiplier(std::mt19937_64 &g, int trial) {
  const double d = draw_double(g);
  return trial % 5 == 4 ? random_finite<Q>(g) : trial % 5 == 3 ? (Q)(float)d : (Q)d;
}

TEST(Q128Loops, ShortMultiplierMatchesThePlatformOperators) {
  std::mt19937_64 g(4243);
  for (int trial = 0; trial < 4000; ++trial) {
    const long n = (long)(g() % 24);
    const Q t = draw_multiplier(g, trial), u = trial % 7 == 6 ? t : draw_multiplier(g, trial / 2);
    std::vector<Q> x(n), y(n), z(n);
    for (long i = 0; i < n; ++i) {
      x[i] = draw_factor(g, (g() & 1) ? t : u);
      y[i] = draw_addend(g, x[i] * t);
      z[i] = draw_addend(g, x[i] * u);
    }
    std::vector<Q> yp = y, zp = z, yp2 = y, yo = y, yo2 = y, zo2 = z;
    const Res rp = run([&] { platform_axpy(n, t, x.data(), yp.data(), false); return Q(0); });
    const Res ro = run([&] { our_axpy_short(n, t, x.data(), yo.data()); return Q(0); });
    const Res rp2 = run([&] {
      platform_axpy(n, t, x.data(), yp2.data(), false);
      platform_axpy(n, u, x.data(), zp.data(), false);
      return Q(0);
    });
    const Res ro2 = run([&] { our_axpy2_short(n, t, u, x.data(), yo2.data(), zo2.data()); return Q(0); });
    const std::string at = "trial " + std::to_string(trial) + ", t = " + hex(bits(t)) + ", u = " + hex(bits(u));
    ASSERT_EQ(flagstr(ro.flags), flagstr(rp.flags)) << at;
    ASSERT_EQ(flagstr(ro2.flags), flagstr(rp2.flags)) << at;
    for (long i = 0; i < n; ++i) {
      const std::string el = at + ", element " + std::to_string(i) + ", x = " + hex(bits(x[i]));
      ASSERT_EQ(loop_bits(yo[i]), loop_bits(yp[i])) << el << ", y = " << hex(bits(y[i]));
      ASSERT_EQ(loop_bits(yo2[i]), loop_bits(yp2[i])) << el << ", y = " << hex(bits(y[i]));
      ASSERT_EQ(loop_bits(zo2[i]), loop_bits(zp[i])) << el << ", z = " << hex(bits(z[i]));
    }
  }
}

__attribute__((noipa)) Q platform_from(double x) { return (Q)x; }
__attribute__((noipa)) Q our_from(double x) { return (Q)q128(x); }
__attribute__((noipa)) double platform_to(Q x) { return (double)x; }
__attribute__((noipa)) double our_to(Q x) { return (double)q128(x); }

TEST(Q128Convert, FromBinary64AndIntegers) {
  std::mt19937_64 g(9);
  for (int i = 0; i < 20000; ++i) {
    const double x = draw_double(g);
    EXPECT_EQ(show(run([&] { return our_from(x); })), show(run([&] { return platform_from(x); })))
        << hex(bits(x));
  }
  const long long ints[] = {0, 1, -1, 3, -1000, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1, 1ll << 53, (1ll << 53) + 1};
  for (long long n : ints) EXPECT_EQ(hex(q128(n).bits), hex(bits((Q)n))) << n;
  for (int i = 0; i < 2000; ++i) {
    const unsigned long long u = g() >> (g() % 64);
    EXPECT_EQ(hex(q128(u).bits), hex(bits((Q)u))) << u;
    EXPECT_EQ(hex(q128((int)u).bits), hex(bits((Q)(int)u)));
  }
  // binary32 through binary64: the same bits and flags as the direct
  // conversion, a signalling NaN quieted once.
  for (uint32_t b : {0x3fc00000u, 0x00000001u, 0xff800000u, 0x7fa00001u, 0xffc00003u}) {
    const float f = from_bits<float>(b);
    const Res p = run([&] { volatile float v = f; return (Q)v; });
    const Res m = run([&] { volatile float v = f; return (Q)q128((float)v); });
    EXPECT_EQ(show(m), show(p)) << hex(b);
  }
}

TEST(Q128Convert, ToBinary64) {
  std::mt19937_64 g(11);
  std::vector<Q> v = specials();
  for (int i = 0; i < 20000; ++i) {
    Q x = random_finite<Q>(g);
    // Every third value near the binary64 range ends.
    if (i % 3 == 0) x = enc(g() & 1, 16383 + (unsigned)(g() % 2) * 2048 - 1024 - 52 + (unsigned)(g() % 56), frac(x));
    v.push_back(x);
  }
  v.push_back(enc(false, 16383 - 1075, 0));                     // half the smallest subnormal: to 0
  v.push_back(enc(false, 16383 + 1023, ((u128)1 << 112) - 1));  // rounds up to 2^1024: overflow
  for (Q x : v) {
    const Res p = run([&] { Q r; double d = platform_to(x); std::memcpy(&r, &d, 8); return r; });
    const Res m = run([&] { Q r; double d = our_to(x); std::memcpy(&r, &d, 8); return r; });
    EXPECT_EQ(hex((u128)(uint64_t)m.bits) + flagstr(m.flags), hex((u128)(uint64_t)p.bits) + flagstr(p.flags))
        << hex(bits(x));
  }
}

enum Cmp { EQ, NE, LT, LE, GT, GE };
// The comparison in T: __float128 (the platform's) or q128 (ours).
template <class T> __attribute__((noipa)) bool compare(Cmp c, Q x, Q y) {
  const T a = x, b = y;
  switch (c) {
    case EQ: return a == b;
    case NE: return a != b;
    case LT: return a < b;
    case LE: return a <= b;
    case GT: return a > b;
    default: return a >= b;
  }
}

TEST(Q128Compare, MatchPlatformWithFlags) {
  std::vector<Q> v = specials();
  v.push_back((Q)-2);
  v.push_back((Q)0.75);
  for (int c = EQ; c <= GE; ++c)
    for (Q x : v)
      for (Q y : v) {
        const Res p = run([&] { return (Q)compare<Q>((Cmp)c, x, y); });
        const Res m = run([&] { return (Q)compare<q128>((Cmp)c, x, y); });
        EXPECT_EQ(show(m), show(p)) << c << " " << hex(bits(x)) << " " << hex(bits(y));
      }
}

TEST(Q128Type, SameBitsAsFloat128AndTheSameRoutinesEverywhere) {
  static_assert(sizeof(q128) == sizeof(Q) && alignof(q128) == alignof(Q));
  std::vector<Q> v = {(Q)1 / 3, (Q)-7.25, enc(false, 0, 1)};
  const q128 *p = reinterpret_cast<const q128 *>(v.data());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(hex(p[i].bits), hex(bits(v[i])));
  q128 s = p[0];
  s += p[1];
  EXPECT_EQ(hex(s.bits), hex(bits(cr_addq(v[0], v[1]))));
  s -= p[2];
  EXPECT_EQ(hex(s.bits), hex(bits(cr_subq(cr_addq(v[0], v[1]), v[2]))));
  s *= p[1];
  s /= p[0];
  const Q w = cr_divq(cr_mulq(cr_subq(cr_addq(v[0], v[1]), v[2]), v[1]), v[0]);
  EXPECT_EQ(hex(s.bits), hex(bits(w)));
  EXPECT_EQ(hex(s.bits), hex(bits((((v[0] + v[1]) - v[2]) * v[1]) / v[0])));
  // crmath's functions take q128 too: the same routines.
  const q128 r = crq::abs(s);
  EXPECT_EQ(hex(cr_sqrtq(r).bits), hex(bits(cr_sqrtq((Q)r))));
  EXPECT_EQ(hex(cr_hypotq(p[0], p[1]).bits), hex(bits(cr_hypotq(v[0], v[1]))));
  EXPECT_EQ(hex(cr_fmaq(p[0], p[1], p[2]).bits), hex(bits(cr_fmaq(v[0], v[1], v[2]))));
  EXPECT_EQ(hex(cr_rsqrtq(p[0]).bits), hex(bits(cr_rsqrtq(v[0]))));
  // Sign operations are bit operations: NaN payloads stay, no flag.
  const q128 n = from_bits<Q>(((u128)0x7fff << 112) | 5);
  feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(hex((-n).bits), hex(n.bits | ((u128)1 << 127)));
  EXPECT_EQ(hex(crq::abs(-n).bits), hex(n.bits));
  EXPECT_EQ(hex(crq::copysign(q128(2), -n).bits), hex(bits((Q)-2)));
  EXPECT_TRUE(crq::isnan(n) && !crq::isfinite(n) && crq::signbit(-n));
  EXPECT_EQ(fetestexcept(ALLF), 0);
}

}  // namespace
