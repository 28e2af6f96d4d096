// Checks of the binary128 operations of q128.h shared by the quick and the
// long tests: each operation is run beside the platform's operator (GCC's
// soft-float routines) and compared bit for bit and flag for flag, and
// beside MPFR (113 bits, subnormals emulated) for every non-NaN result.
#ifndef CRMATH_TESTS_Q128_CHECK_HPP
#define CRMATH_TESTS_Q128_CHECK_HPP

#include <gtest/gtest.h>

#include <fenv.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "crmath.h"
#include "qzt/testing/oracle.h"
#include "q128.h"

namespace q128check {

using qt::ALLF;
using qt::bits;
using qt::eval;
using qt::flagstr;
using qt::from_bits;
using qt::hex;
using qt::Out;
using qt::random_finite;
using qt::same;
using qt::set;
using qt::u128;
using crq::q128;
typedef __float128 Q;

enum Op { ADD, SUB, MUL, DIV };
constexpr Op OPS[] = {ADD, SUB, MUL, DIV};
inline const char *name(Op op) { return op == ADD ? "+" : op == SUB ? "-" : op == MUL ? "*" : "/"; }

// A result and the flags its call raised.  The calls sit in functions the
// optimiser may not look into: GCC takes the platform's operators for
// functions without side effects and would move them across the flag
// reads.
struct Res {
  u128 bits;
  int flags;
};
inline bool operator==(const Res &a, const Res &b) { return a.bits == b.bits && a.flags == b.flags; }

// The operation in T: __float128 (the platform's) or q128 (ours).
template <class T> __attribute__((noipa)) Q apply(Op op, Q x, Q y) {
  const T a = x, b = y;
  switch (op) {
    case ADD: return (Q)(a + b);
    case SUB: return (Q)(a - b);
    case MUL: return (Q)(a * b);
    default: return (Q)(a / b);
  }
}
inline Q platform_op(Op op, Q x, Q y) { return apply<Q>(op, x, y); }
inline Q our_op(Op op, Q x, Q y) { return apply<q128>(op, x, y); }
// cr_fmaq((Q)x, (Q)y, c), the conversions included (a signalling NaN
// raises invalid there).
__attribute__((noipa)) inline Q platform_fma_dd(double x, double y, Q c) { return cr_fmaq((Q)x, (Q)y, c); }
__attribute__((noipa)) inline Q our_fma_dd(double x, double y, Q c) { return cr_fmaq_dd(x, y, c); }
// The fma: cr_fmaq against ours.
__attribute__((noipa)) inline Q platform_fma(Q x, Q y, Q z) { return cr_fmaq(x, y, z); }
__attribute__((noipa)) inline Q our_fma(Q x, Q y, Q z) { return (Q)crq::fma(q128(x), q128(y), q128(z)); }

template <class F> Res run(F f) {
  feclearexcept(FE_ALL_EXCEPT);
  const Q r = f();
  return Res{bits(r), fetestexcept(ALLF)};
}

inline std::string show(const Res &r) { return hex(r.bits) + " " + flagstr(r.flags); }

// MPFR's correctly rounded result of a finite operation (113 bits,
// subnormal range emulated, flags with tininess after rounding).
inline Out<Q> oracle_op(Op op, Q x, Q y) {
  return eval<Q>([&](mpfr_ptr r) {
    mpfr_t a, b;
    mpfr_inits2(113, a, b, (mpfr_ptr)0);
    set(a, x);
    set(b, y);
    int t;
    switch (op) {
      case ADD: t = mpfr_add(r, a, b, MPFR_RNDN); break;
      case SUB: t = mpfr_sub(r, a, b, MPFR_RNDN); break;
      case MUL: t = mpfr_mul(r, a, b, MPFR_RNDN); break;
      default: t = mpfr_div(r, a, b, MPFR_RNDN); break;
    }
    mpfr_clears(a, b, (mpfr_ptr)0);
    return t;
  });
}
inline Out<Q> oracle_fma_dd(double x, double y, Q c) {
  return eval<Q>([&](mpfr_ptr r) {
    mpfr_t a, b, z;
    mpfr_inits2(113, a, b, z, (mpfr_ptr)0);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    set(z, c);
    const int t = mpfr_fma(r, a, b, z, MPFR_RNDN);
    mpfr_clears(a, b, z, (mpfr_ptr)0);
    return t;
  });
}

inline Out<Q> oracle_fma(Q x, Q y, Q c) {
  return eval<Q>([&](mpfr_ptr r) {
    mpfr_t a, b, z;
    mpfr_inits2(113, a, b, z, (mpfr_ptr)0);
    set(a, x);
    set(b, y);
    set(z, c);
    const int t = mpfr_fma(r, a, b, z, MPFR_RNDN);
    mpfr_clears(a, b, z, (mpfr_ptr)0);
    return t;
  });
}

// Ours against the platform; with_mpfr adds MPFR for a non-NaN result.
inline ::testing::AssertionResult agrees(Op op, Q x, Q y, bool with_mpfr) {
  const Res p = run([&] { return platform_op(op, x, y); });
  const Res m = run([&] { return our_op(op, x, y); });
  const std::string args = hex(bits(x)) + " " + name(op) + " " + hex(bits(y));
  if (!(p == m))
    return ::testing::AssertionFailure() << args << ": ours " << show(m) << ", platform " << show(p);
  if (with_mpfr && !(m.bits << 1 > (u128)0xfffe << 112)) {
    const Out<Q> o = oracle_op(op, x, y);
    if (o.nan || bits(o.v) != m.bits || o.flags != m.flags)
      return ::testing::AssertionFailure() << args << ": ours " << show(m) << ", MPFR "
                                           << (o.nan ? std::string("NaN") : hex(bits(o.v))) << " "
                                           << flagstr(o.flags);
  }
  return ::testing::AssertionSuccess();
}
// An fma (what: its name, args: its operands in hex) run as cr_fmaq and as
// ours; with_mpfr adds MPFR's fma for finite operands.
template <class P, class M, class O>
::testing::AssertionResult agrees_fma_with(const char *what, const std::string &args, P platform,
                                           M ours, O oracle, bool with_mpfr) {
  const Res p = run(platform);
  const Res m = run(ours);
  if (!(p == m))
    return ::testing::AssertionFailure() << what << " " << args << ": ours " << show(m)
                                         << ", cr_fmaq " << show(p);
  if (with_mpfr) {
    const Out<Q> o = oracle();
    if (o.nan || bits(o.v) != m.bits || o.flags != m.flags)
      return ::testing::AssertionFailure() << what << " " << args << ": ours " << show(m) << ", MPFR "
                                           << (o.nan ? std::string("NaN") : hex(bits(o.v))) << " "
                                           << flagstr(o.flags);
  }
  return ::testing::AssertionSuccess();
}
inline bool finite_q(Q v) { return (bits(v) << 1) < (u128)0xfffe << 112; }
inline bool finite_d(double v) { return (bits(v) & ~((u128)1 << 63)) < (u128)0x7ff << 52; }
inline ::testing::AssertionResult agrees_fma_dd(double x, double y, Q c, bool with_mpfr) {
  return agrees_fma_with(
      "fma_dd", hex(bits(x)) + " " + hex(bits(y)) + " " + hex(bits(c)),
      [&] { return platform_fma_dd(x, y, c); }, [&] { return our_fma_dd(x, y, c); },
      [&] { return oracle_fma_dd(x, y, c); }, with_mpfr && finite_d(x) && finite_d(y) && finite_q(c));
}
inline ::testing::AssertionResult agrees_fma(Q x, Q y, Q z, bool with_mpfr) {
  return agrees_fma_with(
      "fma", hex(bits(x)) + " " + hex(bits(y)) + " " + hex(bits(z)),
      [&] { return platform_fma(x, y, z); }, [&] { return our_fma(x, y, z); },
      [&] { return oracle_fma(x, y, z); }, with_mpfr && finite_q(x) && finite_q(y) && finite_q(z));
}

// Encodings by field: sign, biased exponent, fraction.
inline Q enc(bool s, unsigned e, u128 f) {
  return from_bits<Q>(((u128)s << 127) | ((u128)e << 112) | (f & (((u128)1 << 112) - 1)));
}
inline unsigned field(Q x) { return (unsigned)(bits(x) >> 112) & 0x7fff; }
inline u128 frac(Q x) { return bits(x) & (((u128)1 << 112) - 1); }

// Zeros, subnormals, normals at both ends and around 1, infinities, quiet
// and signalling NaNs with payloads (two fractions that are equal but for
// the sign, to reach the equal-fraction choice), both signs of each.
inline std::vector<Q> specials() {
  const u128 one = 1, top = (one << 112) - 1, qb = one << 111;
  const struct { unsigned e; u128 f; } pats[] = {
      {0, 0},       {0, 1},       {0, top},          {1, 0},          {1, 1},
      {0x3fff, 0},  {0x3fff, 1},  {0x3ffe, top},     {0x4000, one << 111},
      {0x7ffe, top}, {0x7ffe, 0}, {0x7fff, 0},       {0x7fff, qb | 5}, {0x7fff, qb | 3},
      {0x7fff, 5},  {0x7fff, 9},  {0x7fff, qb},
  };
  std::vector<Q> v;
  for (const auto &p : pats) {
    v.push_back(enc(false, p.e, p.f));
    v.push_back(enc(true, p.e, p.f));
  }
  return v;
}

// Operand pairs that visit every kind of case: independent operands over
// every binade, every exponent distance and cancellation depth, results
// near the overflow threshold and in the subnormal range, short
// significands (exact results and ties), special operands.
inline void draw(std::mt19937_64 &g, Op op, Q &x, Q &y) {
  x = random_finite<Q>(g);
  const bool s = g() & 1;
  const u128 r = ((u128)g() << 64) | g();
  const unsigned ex = field(x);
  switch (g() % 8) {
    case 0: y = random_finite<Q>(g); break;
    case 1:   // nearly equal magnitudes: cancellation for +/-, quotients near 1
      y = enc(s, ex, frac(x) ^ (r >> (g() % 128)));
      break;
    case 2: {   // every exponent distance up to beyond the precision
      const int d = (int)(g() % 132) - 4;
      y = enc(s, (unsigned)std::clamp((int)ex - d, 0, 0x7ffe), r);
      break;
    }
    case 3: {   // results at the top of the range
      const int target = 0x7ffe - (int)(g() % 3), e2 = op == DIV ? (int)ex - target + 16383 : target - (int)ex + 16383;
      y = enc(s, (unsigned)std::clamp(op <= SUB ? target : e2, 1, 0x7ffe), r);
      if (op <= SUB) x = enc(g() & 1, (unsigned)target, frac(x));
      break;
    }
    case 4: {   // results around and below the smallest normal
      const int target = 1 - (int)(g() % 120), e2 = op == DIV ? (int)ex - target + 16383 : target - (int)ex + 16383;
      y = enc(s, (unsigned)std::clamp(op <= SUB ? (int)(g() % 3) : e2, 0, 0x7ffe), r);
      if (op <= SUB) x = enc(g() & 1, g() % 3, frac(x));
      break;
    }
    case 5: {   // short significands: exact results and halfway cases
      const int kx = (int)(g() % 114), ky = (int)(g() % 114);
      x = enc(g() & 1, ex, frac(x) & ~((((u128)1 << kx) - 1)));
      y = enc(s, (unsigned)std::clamp((int)ex + (int)(g() % 240) - 120, 1, 0x7ffe), r & ~((((u128)1 << ky) - 1)));
      break;
    }
    case 6: {   // a special operand
      static const std::vector<Q> sp = specials();
      y = sp[g() % sp.size()];
      if (g() & 1) std::swap(x, y);
      break;
    }
    default: y = (g() & 1) ? x : -x; break;
  }
  if (g() & 1) std::swap(x, y);
}

// binary64 operands: random_finite's, and now and then a zero, an
// infinity, a quiet or signalling NaN, or a value at an end of the range.
inline double draw_double(std::mt19937_64 &g) {
  static const std::uint64_t sp[] = {0,
                                     1ull << 63,
                                     0x7ff0000000000000ull,
                                     0xfff0000000000000ull,
                                     0x7ff8000000000003ull,
                                     0xfff0000000000005ull,
                                     0x7ff4000000000001ull,
                                     1,
                                     0x800fffffffffffffull,
                                     0x0010000000000000ull,
                                     0xffefffffffffffffull};
  switch (g() % 8) {
    case 0: return from_bits<double>(sp[g() % (sizeof sp / sizeof sp[0])]);
    case 1: {   // few significant bits: products at or just above a power of two
      const double x = random_finite<double>(g);
      return from_bits<double>(bits(x) & ~((((u128)1 << 52) - 1) >> (g() % 4)));
    }
    default: return random_finite<double>(g);
  }
}

// The addend of an exact-product addition: independent, special, or near
// the negated product (cancellation of any depth) or at any distance
// from it.
inline Q draw_addend(std::mt19937_64 &g, Q p) {
  static const std::vector<Q> sp = specials();
  const int fp = (int)field(p);
  switch (g() % 6) {
    case 0: return random_finite<Q>(g);
    case 1: return sp[g() % sp.size()];
    case 2: return -p;
    case 3: return enc(!(bits(p) >> 127), (unsigned)fp, frac(p) ^ ((((u128)g() << 64) | g()) >> (g() % 128)));
    default: {
      const int e = std::clamp(fp + (int)(g() % 280) - 140, 0, 0x7ffe);
      return enc(g() & 1, (unsigned)e, ((u128)g() << 64) | g());
    }
  }
}

inline Q draw_addend(std::mt19937_64 &g, double x, double y) { return draw_addend(g, (Q)x * (Q)y); }

// Operands of the fma: factors as for a product (results at both ends of
// the range, short significands, special operands), and an addend as for
// the exact-product addition.
inline void draw_fma(std::mt19937_64 &g, Q &x, Q &y, Q &z) {
  draw(g, MUL, x, y);
  z = draw_addend(g, x * y);
}

// The loops of q128.h (axpy, dot, dot2) beside the same loops written with
// the platform's operators: every element's bits and the flags the whole
// loop raised.
__attribute__((noipa)) inline void platform_axpy(long n, Q t, const Q *x, Q *y, bool t_first) {
  for (long i = 0; i < n; ++i) y[i] = y[i] + (t_first ? t * x[i] : x[i] * t);
}
__attribute__((noipa)) inline Q platform_dot(long n, Q s, const Q *a, const Q *b) {
  for (long i = 0; i < n; ++i) s = s + a[i] * b[i];
  return s;
}
__attribute__((noipa)) inline void our_axpy(long n, Q t, const Q *x, Q *y, bool t_first) {
  crq::axpy(n, q128(t), reinterpret_cast<const q128 *>(x), reinterpret_cast<q128 *>(y), t_first);
}
__attribute__((noipa)) inline Q our_dot(long n, Q s, const Q *a, const Q *b) {
  return (Q)crq::dot(n, q128(s), reinterpret_cast<const q128 *>(a), reinterpret_cast<const q128 *>(b));
}
__attribute__((noipa)) inline void our_dot2(long n, Q &s0, Q &s1, const Q *a0, const Q *a1, const Q *b) {
  q128 r0 = s0, r1 = s1;
  crq::dot2(n, r0, r1, reinterpret_cast<const q128 *>(a0), reinterpret_cast<const q128 *>(a1),
            reinterpret_cast<const q128 *>(b));
  s0 = (Q)r0, s1 = (Q)r1;
}

// A factor for a loop with the factor t: mostly of every binade, now and
// then one that puts t*x at the ends of the range or is special.
inline Q draw_factor(std::mt19937_64 &g, Q t) {
  static const std::vector<Q> sp = specials();
  const u128 r = ((u128)g() << 64) | g();
  switch (g() % 8) {
    case 0: {   // the product near the overflow threshold or the subnormal range
      const int target = (g() & 1) ? 0x7ffe - (int)(g() % 3) : 1 - (int)(g() % 115);
      return enc(g() & 1, (unsigned)std::clamp(target - (int)field(t) + 16383, 0, 0x7ffe), r);
    }
    case 1: return sp[g() % sp.size()];
    default: return random_finite<Q>(g);
  }
}

// The bits of a loop's result, a NaN's sign left out: which NaN of equal
// fraction the platform's loop returns depends on the order in which GCC
// passes the operands of + and * (it differs between -O0 and -O2); the
// operators' own choice is checked above.
inline std::string loop_bits(Q v) {
  const u128 b = bits(v);
  return hex((b << 1) > ((u128)0x7fff << 113) ? b & ~((u128)1 << 127) : b);
}

// The loops with n up to 23 elements on random data, trials times: see
// Q128Loops in q128_test.cpp.
inline void check_loops(unsigned seed, int trials) {
  std::mt19937_64 g(seed);
  for (int trial = 0; trial < trials; ++trial) {
    const long n = (long)(g() % 24);
    Q t = random_finite<Q>(g);
    if (trial % 4 == 1) t = specials()[g() % specials().size()];
    if (trial % 4 == 2) t = enc(g() & 1, 0x3fff + (unsigned)(g() % 9) - 4, ((u128)g() << 64) | g());
    std::vector<Q> x(n), y(n), a1(n);
    for (long i = 0; i < n; ++i) {
      x[i] = draw_factor(g, t);
      y[i] = draw_addend(g, t * x[i]);
      a1[i] = draw_factor(g, t);
    }
    const bool t_first = g() & 1;
    std::vector<Q> yp = y, yo = y;
    const Res rp = run([&] { platform_axpy(n, t, x.data(), yp.data(), t_first); return Q(0); });
    const Res ro = run([&] { our_axpy(n, t, x.data(), yo.data(), t_first); return Q(0); });
    EXPECT_EQ(flagstr(ro.flags), flagstr(rp.flags)) << "axpy, trial " << trial;
    for (long i = 0; i < n; ++i)
      ASSERT_EQ(loop_bits(yo[i]), loop_bits(yp[i])) << "axpy, trial " << trial << ", element " << i << ": "
                                                     << hex(bits(y[i])) << " + " << hex(bits(t)) << " * "
                                                     << hex(bits(x[i]));
    // Sums over y (factors) and x: the running sum meets products of
    // every size; a start of either sign.
    const Q s = (g() & 1) ? draw_addend(g, t) : Q(0);
    const Res dp = run([&] { return platform_dot(n, s, y.data(), x.data()); });
    const Res dm = run([&] { return our_dot(n, s, y.data(), x.data()); });
    EXPECT_EQ(loop_bits(from_bits<Q>(dm.bits)) + " " + flagstr(dm.flags),
              loop_bits(from_bits<Q>(dp.bits)) + " " + flagstr(dp.flags))
        << "dot, trial " << trial;
    Q s0 = s, s1 = -s;
    const Res d2 = run([&] {
      our_dot2(n, s0, s1, y.data(), a1.data(), x.data());
      return Q(0);
    });
    Q p0 = s, p1 = -s;
    const Res p2 = run([&] {
      p0 = platform_dot(n, p0, y.data(), x.data());
      p1 = platform_dot(n, p1, a1.data(), x.data());
      return Q(0);
    });
    EXPECT_EQ(loop_bits(s0) + " " + loop_bits(s1) + " " + flagstr(d2.flags),
              loop_bits(p0) + " " + loop_bits(p1) + " " + flagstr(p2.flags))
        << "dot2, trial " << trial;
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace q128check

#endif  // CRMATH_TESTS_Q128_CHECK_HPP
