// Agreement of the correctly rounded functions and the binary128 fma with
// MPFR (rounded to the target format, subnormals and flags included), and
// of cr_fmaq with libquadmath's fmaq and glibc's fmaf128 bit for bit, flags
// and NaN payloads included.
#include <gtest/gtest.h>
#include <quadmath.h>
#include <cmath>
#include <vector>
#include "crmath.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"

using namespace qt;
typedef __float128 Q;

extern "C" Q fmaf128(Q, Q, Q);   // glibc's binary128 fma

namespace {

template <class T> T pinf() { return from_bits<T>(0) + (T)1 / (T)0; }

// A signaling NaN: the quiet bit clear, the lowest payload bit set.
template <class T> T snan() {
  // The fraction of an infinity is zero, so setting bit 0 alone makes it a NaN with the quiet bit
  // still clear. For long double the explicit integer bit stays set from the infinity.
  u128 b = bits(pinf<T>());
  return from_bits<T>(b | 1);
}

// Compares one call with the oracle: same bits (any NaN for a NaN) and
// the same flags.
template <class T>
::testing::AssertionResult same(const char *what, T got, int gflags, const Out<T> &want) {
  bool ok;
  // MPFR's NaN carries no payload, so any NaN is accepted here; tests that care about NaN bits
  // compare them directly.
  if (want.nan) ok = got != got;
  else ok = bits(got) == bits(want.v);
  // Equality, not inclusion: an extra flag fails as well as a missing one.
  ok = ok && (gflags == want.flags);
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << ": got " << hex(bits(got)) << " flags " << flagstr(gflags) << ", want "
         << (want.nan ? std::string("NaN") : hex(bits(want.v))) << " flags " << flagstr(want.flags);
}

template <class T> std::string argstr(T x) { return hex(bits(x)); }

// ---------------------------------------------------------------- fma

Out<Q> fma_oracle(Q x, Q y, Q z) {
  // The 113-bit operands hold any binary128 value exactly, so the only rounding is that of r. The
  // ternary value t tells eval whether, and in which direction, MPFR rounded.
  return eval<Q>([&](mpfr_ptr r) {
    mpfr_t a, b, c;
    mpfr_inits2(113, a, b, c, (mpfr_ptr)0);
    set(a, x); set(b, y); set(c, z);
    int t = mpfr_fma(r, a, b, c, MPFR_RNDN);
    mpfr_clears(a, b, c, (mpfr_ptr)0);
    return t;
  });
}

// Runs cr_fmaq once and compares that single result and its flags with three references. The two
// platform functions must match in every bit, NaN payloads included.
void check_fma(Q x, Q y, Q z) {
  Q got = 0, ref = 0;
  int gf = flags_of([&] { got = cr_fmaq(x, y, z); });
  int rf = flags_of([&] { ref = fmaq(x, y, z); });
  std::string args = argstr(x) + " " + argstr(y) + " " + argstr(z);
  EXPECT_EQ(hex(bits(got)), hex(bits(ref))) << "fmaq " << args;
  EXPECT_EQ(flagstr(gf), flagstr(rf)) << "fmaq flags " << args;
  rf = flags_of([&] { ref = fmaf128(x, y, z); });
  EXPECT_EQ(hex(bits(got)), hex(bits(ref))) << "fmaf128 " << args;
  EXPECT_EQ(flagstr(gf), flagstr(rf)) << "fmaf128 flags " << args;
  // A NaN result has already been compared bit for bit above, so MPFR is asked only about numbers
  // and infinities.
  if (!(got != got)) {
    EXPECT_TRUE(same("mpfr fma", got, gf, fma_oracle(x, y, z))) << args;
  }
}

std::vector<Q> special_q() {
  std::vector<Q> v;
  const u128 one = 1;
  // In order: zero, the smallest and largest subnormals, the smallest normal, 1, its upper
  // neighbour, the largest finite value, infinity, a quiet NaN with payload 5, a signaling NaN
  // with payload 7, and a quiet NaN with no payload.
  u128 pats[] = {0, one, (one << 112) - 1, one << 112, (u128)0x3fff << 112,
                 ((u128)0x3fff << 112) | 1, ((u128)0x7ffe << 112) | ((one << 112) - 1),
                 (u128)0x7fff << 112, ((u128)0x7fff << 112) | (one << 111) | 5,
                 ((u128)0x7fff << 112) | 7, ((u128)0x7fff << 112) | (one << 111)};
  for (u128 b : pats) {
    v.push_back(from_bits<Q>(b));
    // Bit 127 is the sign, so each pattern also enters negated. With the two values below, that
    // makes 24 operands and 24^3 = 13824 triples for the test that combines them.
    v.push_back(from_bits<Q>(b | (one << 127)));
  }
  v.push_back(3);
  v.push_back(0.5);
  return v;
}

TEST(FmaQ, SpecialOperandsMatchPlatform) {
  auto v = special_q();
  for (Q x : v)
    for (Q y : v)
      for (Q z : v) check_fma(x, y, z);
}

TEST(FmaQ, RandomOperandsAndCancellation) {
  std::mt19937_64 g(12345);
  for (int i = 0; i < 20000; ++i) {
    Q x = random_finite<Q>(g), y = random_finite<Q>(g), z;
    int kind = i % 4;
    if (kind == 0) z = random_finite<Q>(g);
    else {
      // z near -x*y: heavy cancellation, and results near the subnormal range.
      Q p = x * y;
      // The shift lies in -120 to 119, so the term it scales reaches from far above p to below the
      // last of its 113 bits.
      int sh = (int)(g() % 240) - 120;
      // Gives -p/2, -p or -3p/2. With -p the fma must return exactly what the rounding of p lost.
      // Kinds 2 and 3 replace this value below.
      z = -p * (Q)(1 + (g() % 3)) / (Q)2;
      if (kind == 2) z = -p + scalbnq(p, sh);
      // The first term is only a signed zero, so z is p scaled down by 0 to 119 binades. It has
      // the sign of the product, which makes this an addition rather than a cancellation.
      if (kind == 3) z = scalbnq(random_finite<Q>(g), 0) * 0 + scalbnq(p, -(int)(g() % 120));
      // p may overflow, and z is then infinite or, as -inf + inf, a NaN; a random finite value
      // takes its place.
      if (!finiteq(z)) z = random_finite<Q>(g);
    }
    check_fma(x, y, z);
  }
}

TEST(FmaQ, TinyAndHugeResults) {
  std::mt19937_64 g(777);
  for (int i = 0; i < 5000; ++i) {
    Q x = random_finite<Q>(g, true), y;
    int ex = ilogbq(x);
    // Products around the subnormal range and around overflow.
    int target = (i & 1) ? -16494 + (int)(g() % 130) : 16383 - (int)(g() % 3);
    y = scalbnq(random_finite<Q>(g, true), 0);
    // Moves the exponent of y to target - ex, so x * y lies in [2^target, 2^(target + 2)): at
    // 16383 it may or may not overflow. When target - ex itself is out of range, y becomes
    // subnormal, zero or infinite, and the triple is still checked.
    y = scalbnq(y, target - ex - ilogbq(y));
    // Every third addend is zero, so the product alone is rounded; the others are signed powers of
    // two up to 199 binades below the target. The periods 2 and 3 together pair both kinds of
    // target with both kinds of addend.
    Q z = (i % 3 == 0) ? 0 : scalbnq((Q)1, target - (int)(g() % 200)) * ((g() & 1) ? 1 : -1);
    check_fma(x, y, z);
  }
}

// ---------------------------------------------------------------- sqrt

Out<Q> sqrt_oracle(Q x) {
  return eval<Q>([&](mpfr_ptr r) {
    mpfr_t a;
    mpfr_init2(a, 113);
    set(a, x);
    int t = mpfr_sqrt(r, a, MPFR_RNDN);
    mpfr_clear(a);
    return t;
  });
}

void check_sqrtq(Q x) {
  Q got = 0;
  int gf = flags_of([&] { got = cr_sqrtq(x); });
  EXPECT_TRUE(same("sqrtq", got, gf, sqrt_oracle(x))) << argstr(x);
}

TEST(SqrtQ, SpecialValues) {
  // The wanted patterns fix NaN bits too: a negative operand yields the negative quiet NaN with no
  // payload, and a signaling NaN keeps its payload 9 but gains the quiet bit. In the last case the
  // result 2^-8247 has the exponent field 16383 - 8247 = 8136 = 0x1fc8.
  struct { Q x; u128 want; int flags; } cases[] = {
      {0, 0, 0},
      {-(Q)0, (u128)1 << 127, 0},
      {pinf<Q>(), (u128)0x7fff << 112, 0},
      {-pinf<Q>(), bits(from_bits<Q>(((u128)0xffff8) << 108)), FE_INVALID},
      {-1, bits(from_bits<Q>(((u128)0xffff8) << 108)), FE_INVALID},
      {from_bits<Q>(((u128)0x7fff << 112) | 9), ((u128)0x7fff8 << 108) | 9, FE_INVALID},
      {from_bits<Q>(((u128)0x7fff8 << 108) | 9), ((u128)0x7fff8 << 108) | 9, 0},
      {4, bits((Q)2), 0},
      {from_bits<Q>(1), (u128)0x1fc8 << 112, 0},   // 2^-16494 -> 2^-8247
  };
  for (auto &c : cases) {
    Q got = 0;
    int f = flags_of([&] { got = cr_sqrtq(c.x); });
    EXPECT_EQ(hex(bits(got)), hex(c.want)) << argstr(c.x);
    EXPECT_EQ(flagstr(f), flagstr(c.flags)) << argstr(c.x);
  }
}

TEST(SqrtQ, RandomAndPerfectSquares) {
  std::mt19937_64 g(99);
  for (int i = 0; i < 20000; ++i) check_sqrtq(random_finite<Q>(g, true));
  for (int i = 0; i < 2000; ++i) {
    // Squares of 56-bit integers, scaled: exact, no flag.
    Q r = (Q)(g() >> 8);
    // The exponent must be even so that halving it gives the exact root r * 2^(e/2). r * r has at
    // most 112 bits and fits in binary128, and the range of e keeps x clear of overflow and
    // subnormals.
    int e = 2 * ((int)(g() % 16000) - 8000);
    Q x = scalbnq(r * r, e);
    Q got = 0;
    int f = flags_of([&] { got = cr_sqrtq(x); });
    EXPECT_EQ(f, 0) << argstr(x);
    EXPECT_EQ(hex(bits(got)), hex(bits(scalbnq(r, e / 2)))) << argstr(x);
    check_sqrtq(x);
  }
}

TEST(SqrtQ, NearMidpoints) {
  // x = the 113 leading bits of M^2 for a 114-bit odd M (a midpoint between
  // two binary128 numbers), and its neighbours: sqrt(x) lies within a tiny
  // fraction of an ulp of the midpoint.
  std::mt19937_64 g(4242);
  mpz_t M, S;
  mpz_inits(M, S, (mpz_ptr)0);
  mpfr_t v;
  mpfr_init2(v, 113);
  for (int i = 0; i < 3000; ++i) {
    // Bit 0 of the low word makes M odd. The high word keeps 49 random bits below a forced bit 49,
    // so M has 50 + 64 = 114 bits.
    uint64_t w[2] = {g() | 1, (g() & ((1ull << 49) - 1)) | (1ull << 49)};
    mpz_import(M, 2, -1, 8, 0, 0, w);              // 114 bits, odd
    mpz_mul(S, M, M);
    mpfr_set_z(v, S, MPFR_RNDZ);                   // truncate to 113 bits
    // Changes the exponent only, so v keeps the 113 truncated bits. The -227 cancels the size of S
    // and leaves x within about 2^1000 either way of 1, where get has no subnormal to round.
    mpfr_mul_2si(v, v, (long)(g() % 2000) - 1000 - 227, MPFR_RNDN);
    Q x = get<Q>(v);
    for (int k = -2; k <= 2; ++k) {
      // Only the sign of k counts: a negative k takes the next value below x, a positive one the
      // next above, and zero uses x itself.
      Q y = nextafterq(x, k < 0 ? (Q)0 : pinf<Q>());
      check_sqrtq(k == 0 ? x : y);
    }
  }
  mpfr_clear(v);
  mpz_clears(M, S, (mpz_ptr)0);
}

// ---------------------------------------------------------------- hypot and rsqrt, every format

template <class T> T call_hypot(T x, T y);
// The primary template has no body, so a format without a specialization fails to link instead of
// being converted to another one.
template <> float call_hypot(float x, float y) { return cr_hypotf(x, y); }
template <> double call_hypot(double x, double y) { return cr_hypot(x, y); }
template <> long double call_hypot(long double x, long double y) { return cr_hypotl(x, y); }
template <> Q call_hypot(Q x, Q y) { return cr_hypotq(x, y); }
template <class T> T call_rsqrt(T x);
template <> float call_rsqrt(float x) { return cr_rsqrtf(x); }
template <> double call_rsqrt(double x) { return cr_rsqrt(x); }
template <> long double call_rsqrt(long double x) { return cr_rsqrtl(x); }
template <> Q call_rsqrt(Q x) { return cr_rsqrtq(x); }

// A precision of 113 bits identifies binary128, which goes to libquadmath; the other formats use
// the standard overloads. The branch not taken is discarded at compile time.
template <class T> T scal(T x, int e) {
  if constexpr (Fmt<T>::P == 113) return scalbnq(x, e);
  else return std::scalbn(x, e);
}
template <class T> int ilog(T x) {
  if constexpr (Fmt<T>::P == 113) return ilogbq(x);
  else return std::ilogb(x);
}

// 113 bits is the widest precision of the formats called here, so narrower operands convert
// exactly too and only r is rounded.
template <class T> Out<T> hypot_oracle(T x, T y) {
  return eval<T>([&](mpfr_ptr r) {
    mpfr_t a, b;
    mpfr_inits2(113, a, b, (mpfr_ptr)0);
    set<T>(a, x); set<T>(b, y);
    int t = mpfr_hypot(r, a, b, MPFR_RNDN);
    mpfr_clears(a, b, (mpfr_ptr)0);
    return t;
  });
}
template <class T> Out<T> rsqrt_oracle(T x) {
  return eval<T>([&](mpfr_ptr r) {
    mpfr_t a;
    mpfr_init2(a, 113);
    set<T>(a, x);
    int t = mpfr_rec_sqrt(r, a, MPFR_RNDN);
    mpfr_clear(a);
    return t;
  });
}

template <class T> void check_hypot(T x, T y) {
  T got = 0;
  int gf = flags_of([&] { got = call_hypot(x, y); });
  EXPECT_TRUE(same("hypot", got, gf, hypot_oracle(x, y))) << argstr(x) << " " << argstr(y);
}
template <class T> void check_rsqrt(T x) {
  T got = 0;
  int gf = flags_of([&] { got = call_rsqrt(x); });
  EXPECT_TRUE(same("rsqrt", got, gf, rsqrt_oracle(x))) << argstr(x);
}

template <class T> class Formats : public ::testing::Test {};
TYPED_TEST_SUITE(Formats, RealTypes);

TYPED_TEST(Formats, HypotSpecialValues) {
  typedef TypeParam T;
  T inf = pinf<T>(), qnan = inf - inf, one = 1;
  T snan = from_bits<T>(bits(qnan));
  // A signaling NaN: the quiet bit cleared, another payload bit set.
  {
    u128 b = bits(qnan);
    // The quiet bit is the top fraction bit, at index P - 2: 22 for float, 51 for double, 111 for
    // binary128. It is 62 for long double as well, whose bit 63 is the explicit integer bit.
    int qb = Fmt<T>::P - 2;
    b &= ~((u128)1 << qb);
    // Without a fraction bit left set, clearing the quiet bit could leave the pattern of an
    // infinity.
    b |= 1;
    snan = from_bits<T>(b);
  }
  // Kind 1 expects +infinity, kind 2 any NaN, kind 3 +0. An infinity wins over a quiet NaN in
  // either position, but a signaling NaN beside an infinity still gives NaN and raises invalid.
  struct { T x, y; int kind; int flags; } cases[] = {
      {inf, qnan, 1, 0}, {qnan, -inf, 1, 0}, {-inf, one, 1, 0}, {one, -inf, 1, 0},
      {qnan, one, 2, 0}, {one, qnan, 2, 0}, {snan, one, 2, FE_INVALID}, {inf, snan, 2, FE_INVALID},
      {0, 0, 3, 0}, {-(T)0, -(T)0, 3, 0},
  };
  for (auto &c : cases) {
    T got = 0;
    int f = flags_of([&] { got = call_hypot(c.x, c.y); });
    if (c.kind == 1) { EXPECT_EQ(bits(got), bits(inf)); }
    if (c.kind == 2) { EXPECT_TRUE(got != got); }
    if (c.kind == 3) { EXPECT_EQ(bits(got), bits((T)0)); }
    EXPECT_EQ(flagstr(f), flagstr(c.flags)) << argstr(c.x) << " " << argstr(c.y);
  }
  // One zero operand: |other| exactly, no flag, subnormals included.
  std::mt19937_64 g(5);
  for (int i = 0; i < 200; ++i) {
    T x = random_finite<T>(g);
    T got = 0;
    int f = flags_of([&] { got = call_hypot((T)-0.0, x); });
    EXPECT_EQ(bits(got), bits(x < 0 ? -x : x));
    EXPECT_EQ(f, 0);
  }
}

TYPED_TEST(Formats, HypotRandom) {
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  // Adding p to the seed gives each format its own reproducible sequence.
  std::mt19937_64 g(2024 + p);
  for (int i = 0; i < 8000; ++i) {
    T x = random_finite<T>(g), y = random_finite<T>(g);
    if (i % 2) {
      // Exponents close together, or 1/2..1 precision apart.
      int d = (int)(g() % (2 * p + 10)) - p - 5;
      // Puts the exponent of y at that of x plus d, with d from -p - 5 to p + 4, which is -29 to
      // 28 for float. Once the gap passes about p/2 binades, the smaller operand adds less than
      // half an ulp, so both sides of that limit are covered.
      y = scal(y, ilog(x) - ilog(y) + d);
      // y - y is NaN for an infinity, so a y that the scaling pushed past the range is drawn
      // again.
      if (!(y - y == 0)) y = random_finite<T>(g);
    }
    check_hypot(x, y);
  }
}

TYPED_TEST(Formats, HypotExactTriples) {
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(31 + p);
  int hb = (p - 1) / 2;   // 2mn and m^2 - n^2 fit in p bits
  for (int i = 0; i < 2000; ++i) {
    // m has at most hb - 1 random bits and is at least 2, and n is reduced below it. For float hb
    // is 11, so m < 2^10 and m^2 + n^2 < 2^21 is exact in 24 bits.
    uint64_t m = (g() >> (64 - hb + 1)) | 2, n = g() % m;
    // n = 0 would make b zero and the triangle degenerate. The smallest pair, m = 2 and n = 1,
    // gives 3, 4, 5.
    if (n == 0) n = 1;
    T a = (T)(m * m - n * n), b = (T)(2 * m * n), c = (T)(m * m + n * n);
    // For binary128 m has up to 55 bits and its square overflows 64 bits, so the three sides are
    // computed again in 128-bit arithmetic.
    if constexpr (p == 113) {
      u128 M = m, N = n;
      a = (T)(M * M - N * N); b = (T)(2 * M * N); c = (T)(M * M + N * N);
    }
    int e = (int)(g() % (2 * Fmt<T>::EMAX)) - Fmt<T>::EMAX;
    T x = scal(a, e), y = scal(b, e);
    check_hypot(x, y);
    T got = 0;
    int f = flags_of([&] { got = call_hypot(x, y); });
    // The exact result is demanded only if c * 2^e is below the top binade and both operands are
    // far enough above the subnormals to have kept all their bits. Outside that range only the
    // oracle comparison above applies.
    if (ilog(c) + e < Fmt<T>::EMAX && ilog(x) > Fmt<T>::EMIN + p && ilog(y) > Fmt<T>::EMIN + p) {
      EXPECT_EQ(bits(got), bits(scal(c, e)));
      EXPECT_EQ(f, 0);
    }
  }
}

TYPED_TEST(Formats, HypotNearMidpoints) {
  // hypot(x, y) next to M = x + (k + 1/2) ulp(x): y = RN(sqrt(M^2 - x^2)) is
  // about 2^(-p/2) of x, and the result falls within ~2^-p ulp of M.
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(77 + p);
  mpfr_t M, X, Y;
  // With 4p + 10 bits the sums, squares and difference below are exact, so the square root is the
  // first step that rounds.
  mpfr_inits2(4 * p + 10, M, X, Y, (mpfr_ptr)0);
  for (int i = 0; i < 3000; ++i) {
    T x = random_finite<T>(g, true);
    // y is about p/2 binades smaller than x and must not come near the subnormals; the upper bound
    // leaves room for M above x.
    if (ilog(x) < Fmt<T>::EMIN + 2 * p || ilog(x) > Fmt<T>::EMAX - 2) continue;
    set<T>(X, x);
    // M = x + (k + 1/2) * ulp
    mpfr_set_ui(M, 2 * (g() % 4) + 1, MPFR_RNDN);
    // The odd number 2k + 1 times 2^(ilog(x) - p) is (k + 1/2) ulp(x). For float, x = 1 and k = 0
    // it is 2^-24, half of the ulp 2^-23, and y comes out near 2^-11.5.
    mpfr_mul_2si(M, M, ilog(x) - p, MPFR_RNDN);
    mpfr_add(M, M, X, MPFR_RNDN);
    // From here on M holds its own square, and Y becomes sqrt(M^2 - x^2).
    mpfr_sqr(M, M, MPFR_RNDN);
    mpfr_sqr(Y, X, MPFR_RNDN);
    mpfr_sub(Y, M, Y, MPFR_RNDN);
    mpfr_sqrt(Y, Y, MPFR_RNDN);
    mpfr_t yr;
    // yr has the precision of T, so mpfr_set does the rounding to the format and get receives a
    // value that already fits.
    mpfr_init2(yr, p);
    mpfr_set(yr, Y, MPFR_RNDN);
    T y = get<T>(yr);
    mpfr_clear(yr);
    check_hypot(x, y);
    // Swapping the operands and negating one must change neither the result nor the flags.
    check_hypot(y, -x);
  }
  mpfr_clears(M, X, Y, (mpfr_ptr)0);
}

TYPED_TEST(Formats, HypotExactMidpoints) {
  // hypot(M - k, y) = M when y^2 = 2kM - k^2: k = 1, y odd, M = (y^2 + 1)/2
  // (M = 1 mod 4), and k = 3, y = 3u, u odd, M = 3(u^2 + 1)/2 (M = 3 mod 4).
  // With M odd of p + 1 bits this is a tie, rounded to even (down for k = 1,
  // up for k = 3).  The neighbours y +- 2 give results just off the midpoint.
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(4711 + p);
  int ties = 0;
  for (int i = 0; i < 4000; ++i) {
    int k = (i & 1) ? 3 : 1;
    u128 r = ((u128)g() << 64 | g()) % ((u128)1 << (p / 2 + 1));
    // y is odd and has exactly p/2 + 1 bits, which puts M near p + 1 bits. In small numbers, y = 3
    // gives M = 5 and hypot(4, 3) = 5; the k = 3 form gives y = 9, M = 15 and hypot(12, 9) = 15.
    u128 y = r | 1 | ((u128)1 << (p / 2));
    u128 M = (y * y + 1) / 2;
    if (k == 3) { M = 3 * ((y * y + 1) / 2); y *= 3; }
    // Keeps only an M of exactly p + 1 bits. A shorter one would be representable in T, and a
    // longer one would not lie halfway between two neighbours.
    if (M >> (p + 1) || !(M >> p)) continue;
    ++ties;
    int e = (int)(g() % 200) - 100;
    // M and k are both odd, so M - k is even and its p + 1 bits fit in T without rounding.
    T xt = scal((T)(M - k), e);
    for (int j = -2; j <= 2; j += 2) check_hypot(xt, scal((T)(y + j), e));
  }
  // The filter above drops many draws; this bound keeps the test from passing on almost no ties.
  EXPECT_GT(ties, 100);
}

TYPED_TEST(Formats, HypotTinyAndHuge) {
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(9 + p);
  for (int i = 0; i < 3000; ++i) {
    T x = random_finite<T>(g), y = random_finite<T>(g);
    // Odd rounds run from one binade below the smallest subnormal to just above the smallest
    // normal, even rounds use the top two binades. There two finite operands can have a hypotenuse
    // that overflows, since it may exceed the larger one by a factor up to sqrt(2).
    int ex = (i & 1) ? Fmt<T>::EMIN - p + (int)(g() % (p + 3)) : Fmt<T>::EMAX - (int)(g() % 2);
    x = scal(x, ex - ilog(x));
    y = scal(y, ex - ilog(y) - (int)(g() % 4));
    check_hypot(x, y);
  }
}

TYPED_TEST(Formats, RsqrtSpecialValues) {
  typedef TypeParam T;
  T inf = pinf<T>();
  // The kinds select the wanted result in the switch below: +infinity for +0, -infinity for -0, +0
  // for +infinity, any NaN, 0.5 and 2. A quiet NaN passes through without a flag, while a negative
  // operand raises invalid.
  struct { T x; int kind; int flags; } cases[] = {
      {0, 1, FE_DIVBYZERO}, {-(T)0, 2, FE_DIVBYZERO}, {inf, 3, 0}, {-inf, 4, FE_INVALID},
      {-1, 4, FE_INVALID}, {inf - inf, 4, 0}, {4, 5, 0}, {(T)0.25, 6, 0},
  };
  for (auto &c : cases) {
    T got = 0;
    int f = flags_of([&] { got = call_rsqrt(c.x); });
    switch (c.kind) {
      case 1: EXPECT_EQ(bits(got), bits(inf)); break;
      case 2: EXPECT_EQ(bits(got), bits(-inf)); break;
      case 3: EXPECT_EQ(bits(got), bits((T)0)); break;
      case 4: EXPECT_TRUE(got != got); break;
      case 5: EXPECT_EQ(bits(got), bits((T)0.5)); break;
      case 6: EXPECT_EQ(bits(got), bits((T)2)); break;
    }
    EXPECT_EQ(flagstr(f), flagstr(c.flags)) << argstr(c.x);
  }
}

TYPED_TEST(Formats, RsqrtRandomAndPowersOfTwo) {
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(555 + p);
  for (int i = 0; i < 20000; ++i) check_rsqrt(random_finite<T>(g, true));
  // Starts at the smallest subnormal. An even e gives an exact power of two, an odd one an
  // irrational root. The wide formats step by 7, which is odd, so they still meet both parities.
  for (int e = Fmt<T>::EMIN - p + 1; e <= Fmt<T>::EMAX; e += (p > 60 ? 7 : 1)) {
    check_rsqrt(scal((T)1, e));
  }
}

TYPED_TEST(Formats, RsqrtNearMidpoints) {
  // x = RN(1/M^2) for a midpoint M of the result format: 1/sqrt(x) is within
  // |x M^2 - 1| / 2 of M; keep the candidates where that is far below an ulp.
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(8080 + p);
  mpfr_t M, X, D;
  mpfr_inits2(4 * p + 10, M, X, D, (mpfr_ptr)0);
  mpfr_t xr;
  mpfr_init2(xr, p);
  int found = 0;
  for (int i = 0; i < 200000 && found < 300; ++i) {
    mpz_t z;
    mpz_init(z);
    uint64_t w[2] = {g() | 1, g()};
    mpz_import(z, 2, -1, 8, 0, 0, w);
    // Reduces the 128 random bits to p + 1; setting bit p then fixes the length, and bit 0 is
    // already set, so M is a midpoint of the format.
    mpz_fdiv_r_2exp(z, z, p + 1);
    mpz_setbit(z, p);                               // p+1 bits, odd
    mpfr_set_z_2exp(M, z, -p, MPFR_RNDN);           // M in [1, 2)
    mpz_clear(z);
    mpfr_sqr(X, M, MPFR_RNDN);
    mpfr_ui_div(X, 1, X, MPFR_RNDN);
    mpfr_set(xr, X, MPFR_RNDN);
    // D = xr * M^2 - 1 needs about 3p + 2 bits and is exact in 4p + 10, so it measures precisely
    // how far xr is from 1/M^2.
    mpfr_mul(D, xr, M, MPFR_RNDN);
    mpfr_mul(D, D, M, MPFR_RNDN);
    mpfr_sub_ui(D, D, 1, MPFR_RNDN);
    // An exponent of at most -p - 10 means |D| < 2^(-p - 10), so 1/sqrt(xr) is within about 2^-11
    // ulp of M. Few draws pass, hence the large limit on attempts; a D of zero is skipped too.
    if (mpfr_zero_p(D) || mpfr_get_exp(D) > -p - (p > 100 ? 8 : 10)) continue;
    ++found;
    T x = get<T>(xr);
    // An even shift moves the result by a whole number of binades, so as long as the scaled x
    // stays in range its root remains next to a midpoint.
    int sh = 2 * (int)((g() % 200) - 100);
    check_rsqrt(scal(x, sh));
  }
  EXPECT_GT(found, 0);
  mpfr_clear(xr);
  mpfr_clears(M, X, D, (mpfr_ptr)0);
}

} // namespace

// ---------------------------------------------------------------- pow and sincos

namespace {

template <class T> T call_pow(T x, T y);
// The specializations cover the three formats of PowTypes, so binary128 takes no part in the pow
// tests.
template <> float call_pow(float x, float y) { return cr_powf(x, y); }
template <> double call_pow(double x, double y) { return cr_pow(x, y); }
template <> long double call_pow(long double x, long double y) { return cr_powl(x, y); }

template <class T> class PowFormats : public ::testing::Test {};
typedef ::testing::Types<float, double, long double> PowTypes;
TYPED_TEST_SUITE(PowFormats, PowTypes);

template <class T> void check_pow(T x, T y) {
  T got = 0;
  int gf = flags_of([&] { got = call_pow(x, y); });
  Out<T> want = eval<T>([&](mpfr_ptr r) {
    mpfr_t a, b;
    mpfr_inits2(113, a, b, (mpfr_ptr)0);
    set<T>(a, x); set<T>(b, y);
    int t = mpfr_pow(r, a, b, MPFR_RNDN);
    mpfr_clears(a, b, (mpfr_ptr)0);
    return t;
  });
  EXPECT_TRUE(same("pow", got, gf, want)) << argstr(x) << " " << argstr(y);
}

TYPED_TEST(PowFormats, SpecialValues) {
  typedef TypeParam T;
  // z is a floating-point zero, so -z in the table is a negative zero; negating an integer 0 would
  // lose the sign.
  T inf = pinf<T>(), nan = inf - inf, z = 0;
  // No entry wants a NaN, because the results are compared as bits; the NaN cases follow the
  // table. The sign of a zero or an infinity survives only for an odd integer exponent: (-0)^-3 is
  // -infinity but (-0)^-2 is +infinity.
  struct { T x, y, want; int flags; } cases[] = {
      {z, -3, inf, FE_DIVBYZERO}, {-z, -3, -inf, FE_DIVBYZERO}, {-z, -2, inf, FE_DIVBYZERO},
      {z, 3, z, 0}, {-z, 3, -z, 0}, {-z, 2, z, 0}, {-z, (T)0.5, z, 0},
      {-1, inf, 1, 0}, {-1, -inf, 1, 0}, {1, nan, 1, 0}, {nan, 0, 1, 0}, {nan, -z, 1, 0},
      {(T)0.5, -inf, inf, 0}, {2, -inf, z, 0}, {(T)0.5, inf, z, 0}, {2, inf, inf, 0},
      {-inf, -3, -z, 0}, {-inf, -2, z, 0}, {-inf, 3, -inf, 0}, {-inf, (T)0.5, inf, 0},
      {inf, -1, z, 0}, {inf, 2, inf, 0}, {-2, 3, -8, 0}, {4, (T)0.5, 2, 0},
  };
  for (auto &c : cases) {
    T got = 0;
    int f = flags_of([&] { got = call_pow(c.x, c.y); });
    EXPECT_EQ(hex(bits(got)), hex(bits(c.want))) << (double)c.x << " ^ " << (double)c.y;
    EXPECT_EQ(flagstr(f), flagstr(c.flags)) << (double)c.x << " ^ " << (double)c.y;
  }
  // pow(sNaN, 0) and pow(1, sNaN) are 1 without a flag (as the C library);
  // any other signaling NaN operand raises invalid.
  T sn = snan<T>(), got = 0;
  int f = flags_of([&] { got = call_pow(sn, (T)0); });
  EXPECT_EQ(bits(got), bits((T)1));
  EXPECT_EQ(f, 0);
  f = flags_of([&] { got = call_pow((T)1, sn); });
  EXPECT_EQ(bits(got), bits((T)1));
  EXPECT_EQ(f, 0);
  f = flags_of([&] { got = call_pow((T)2, sn); });
  EXPECT_TRUE(got != got);
  EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  f = flags_of([&] { got = call_pow((T)-2, (T)0.5); });
  EXPECT_TRUE(got != got);
  EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  f = flags_of([&] { got = call_pow(nan, (T)2); });
  EXPECT_TRUE(got != got);
  EXPECT_EQ(f, 0);
  check_pow((T)10, (T)(Fmt<T>::EMAX + 10));      // overflow
  check_pow((T)10, -(T)(Fmt<T>::EMAX + 10));     // underflow to zero
  check_pow((T)2, (T)(Fmt<T>::EMIN - Fmt<T>::P + 1));   // smallest subnormal, exact
  check_pow((T)2, (T)(Fmt<T>::EMIN - Fmt<T>::P));       // half of it: ties to zero
}

TYPED_TEST(PowFormats, Random) {
  typedef TypeParam T;
  constexpr int p = Fmt<T>::P;
  std::mt19937_64 g(313 + p);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < 1500; ++i) {
    T x = random_finite<T>(g), y;
    switch (i % 4) {
      case 0: y = random_finite<T>(g); break;
      case 1: y = (T)std::ldexp(u(g), (int)(g() % 12)); break;                   // moderate y
      // The base is made positive and y is a whole number from -100 to 99.
      case 2: x = x < 0 ? -x : x; y = (T)((int)(g() % 200) - 100); break;         // integer y
      default: {
        // Results near the subnormal range and near overflow.
        x = (T)(1 + std::fabs(u(g)));
        double lx = std::log2((double)x);
        double target = (g() & 1) ? Fmt<T>::EMIN - (double)(g() % (p + 2)) : Fmt<T>::EMAX + 0.5 - (double)(g() % 2);
        // Since x^y = 2^(y * log2(x)), dividing the wanted exponent by log2(x) places the result
        // there. With x = 1.5 and a target of 126.5, y is about 216.3. The double logarithm
        // suffices, as the result only has to land near the limit.
        y = (T)(target / lx);
      }
    }
    check_pow(x, y);
  }
  // Exact powers: integers and their reciprocals.
  for (int b = 2; b < 12; ++b)
    for (int e = -20; e <= 20; ++e) check_pow((T)b, (T)e);
}

template <class T> void call_sincos(T x, T *s, T *c);
template <> void call_sincos(float x, float *s, float *c) { cr_sincosf(x, s, c); }
template <> void call_sincos(double x, double *s, double *c) { cr_sincos(x, s, c); }

template <class T> class SincosFormats : public ::testing::Test {};
typedef ::testing::Types<float, double> SincosTypes;
TYPED_TEST_SUITE(SincosFormats, SincosTypes);

template <class T> void check_sincos(T x) {
  T s = 0, c = 0;
  int gf = flags_of([&] { call_sincos(x, &s, &c); });
  // Turns a one-argument MPFR function into an oracle for x, so sine and cosine share the same
  // conversion and rounding.
  auto fn = [&](int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    return eval<T>([&](mpfr_ptr r) {
      mpfr_t a;
      mpfr_init2(a, 113);
      set<T>(a, x);
      int t = f(r, a, MPFR_RNDN);
      mpfr_clear(a);
      return t;
    });
  };
  Out<T> ws = fn(mpfr_sin), wc = fn(mpfr_cos);
  Out<T> both = ws;
  // One call delivers both results and one set of flags, so the reference is the union of the
  // flags of the two separate evaluations. Each result is then compared by its own value together
  // with that union.
  both.flags = ws.flags | wc.flags;
  Out<T> bothc = wc;
  bothc.flags = both.flags;
  EXPECT_TRUE(same("sin", s, gf, both)) << argstr(x);
  EXPECT_TRUE(same("cos", c, gf, bothc)) << argstr(x);
}

TYPED_TEST(SincosFormats, SpecialValuesAndRandom) {
  typedef TypeParam T;
  T inf = pinf<T>(), s = 0, c = 0;
  int f = flags_of([&] { call_sincos((T)-0.0, &s, &c); });
  EXPECT_EQ(bits(s), bits((T)-0.0));
  EXPECT_EQ(bits(c), bits((T)1));
  EXPECT_EQ(f, 0);
  for (T x : {inf, -inf}) {
    f = flags_of([&] { call_sincos(x, &s, &c); });
    EXPECT_TRUE(s != s && c != c);
    EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  }
  T sn = snan<T>();
  f = flags_of([&] { call_sincos(sn, &s, &c); });
  EXPECT_TRUE(s != s && c != c);
  EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  // inf - inf itself raises invalid; passing it through a volatile object keeps the operation
  // ahead of the measured call, where no flag is allowed.
  volatile T vnan = inf - inf;
  T qnan = vnan;
  f = flags_of([&] { call_sincos(qnan, &s, &c); });
  EXPECT_TRUE(s != s && c != c);
  EXPECT_EQ(f, 0);
  std::mt19937_64 g(17);
  std::uniform_real_distribution<double> u(-10, 10);
  for (int i = 0; i < 3000; ++i) check_sincos(i % 2 ? random_finite<T>(g) : (T)u(g));
  // Tiny arguments: sin rounds to x (underflow for subnormals), cos to 1.
  for (int e = Fmt<T>::EMIN - Fmt<T>::P + 1; e < Fmt<T>::EMIN + 5; ++e)
    check_sincos(scal((T)1.5, e));
}

} // namespace

namespace {

TEST(ExtendedEncodings, UnnormalsAreInvalidPseudoDenormalsAreValues) {
  // x87 rejects an unnormal (exponent nonzero, explicit bit clear) as an
  // invalid operand; a pseudo-denormal (exponent zero, explicit bit set)
  // has the value m * 2^-16445.
  long double un = from_bits<long double>(((u128)0x3fff << 64) | 0x4000000000000000ull);
  long double got = 0;
  int f = flags_of([&] { got = cr_hypotl(un, 1.0L); });
  EXPECT_TRUE(got != got);
  EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  f = flags_of([&] { got = cr_rsqrtl(un); });
  EXPECT_TRUE(got != got);
  EXPECT_EQ(flagstr(f), flagstr(FE_INVALID));
  long double pd = from_bits<long double>(0x8000000000000000ull);   // 2^-16382
  // Exponent field 1 has the same scale as field 0, so with the same 64-bit significand nm is the
  // normal encoding of the value of pd, and both must give identical results.
  long double nm = from_bits<long double>(((u128)1 << 64) | 0x8000000000000000ull);
  EXPECT_EQ(bits(cr_rsqrtl(pd)), bits(cr_rsqrtl(nm)));
  EXPECT_EQ(bits(cr_hypotl(pd, pd)), bits(cr_hypotl(nm, nm)));
}

} // namespace

namespace {

TEST(Flags, RaisedFlagsAreNeverCleared) {
  // Exact results (perfect squares, Pythagorean triples, powers of four)
  // take the paths that save and restore the status; flags raised before
  // the call must survive every path.
  Q three = 3, four = 4, q9 = 9, q16 = 16;
  Q sq = (Q)((unsigned __int128)0x1234567890abcdull * 0x1234567890abcdull);   // 106 bits
  // The order matters: the flag check below takes the first 12 calls as exact and the last three
  // as inexact, so a new exact call belongs before those three and changes the 12.
  std::vector<std::function<void()>> calls = {
      [&] { cr_sqrtq(q9); }, [&] { cr_sqrtq(sq); }, [&] { cr_rsqrtq(q16); },
      [&] { cr_hypotq(three, four); }, [] { cr_hypot(3.0, 4.0); }, [] { cr_hypotf(3.0f, 4.0f); },
      [] { cr_hypotl(3.0L, 4.0L); }, [] { cr_rsqrt(0.25); }, [] { cr_rsqrtf(16.0f); },
      [] { cr_rsqrtl(4.0L); }, [&] { cr_fmaq(three, four, -q9); }, [] { cr_pow(2.0, 10.0); },
      [] { cr_hypot(1.0, 0x1p-600); }, [] { cr_rsqrt(2.0); }, [&] { cr_sqrtq(three); }};
  for (size_t i = 0; i < calls.size(); ++i) {
    feclearexcept(FE_ALL_EXCEPT);
    calls[i]();
    EXPECT_EQ(fetestexcept(ALLF), i < 12 ? 0 : FE_INEXACT) << "call " << i;
    // With every flag already up, a path that restores an older status or clears one shows as a
    // missing flag.
    feraiseexcept(ALLF);
    calls[i]();
    EXPECT_EQ(fetestexcept(ALLF), ALLF) << "call " << i;
    feclearexcept(FE_ALL_EXCEPT);
    // With only inexact up beforehand, the call must neither drop it nor add another flag, whether
    // its own result is exact or not.
    feraiseexcept(FE_INEXACT);
    calls[i]();
    EXPECT_EQ(fetestexcept(ALLF), FE_INEXACT) << "call " << i;
  }
  // Leaves no raised flags behind for whatever runs next in this thread.
  feclearexcept(FE_ALL_EXCEPT);
}

} // namespace
