// Longer sweeps against MPFR (CTest label "long", not run in CI): every
// binary32 reciprocal square root over a full period [1, 4), and many more
// random operands for the binary64 and binary128 functions and the fma.
#include <gtest/gtest.h>
#include <quadmath.h>
#include "crmath.h"
#include "qzt/testing/oracle.h"

using namespace qt;
typedef __float128 Q;

namespace {

// The value comes back through got and the flags through the return, so a caller checks both from
// one and the same call. Binary128 takes the last branch.
template <class T> int run_rsqrt(T x, T &got) {
  return flags_of([&] {
    if constexpr (std::is_same_v<T, float>) got = cr_rsqrtf(x);
    else if constexpr (std::is_same_v<T, double>) got = cr_rsqrt(x);
    else got = cr_rsqrtq(x);
  });
}

// Any NaN satisfies an expected NaN. Other results are compared as bits, so +0 and -0 differ, and
// the flags must be equal, so a spurious flag fails just as a missing one does.
template <class T> bool agrees(T got, int gf, const Out<T> &w) {
  return (w.nan ? got != got : bits(got) == bits(w.v)) && gf == w.flags;
}

TEST(LongSweep, RsqrtfEveryValueOfAPeriod) {
  // 1/sqrt(4x) = 1/sqrt(x) / 2, so [1, 4) covers every significand and
  // exponent parity.
  mpfr_t a;
  mpfr_init2(a, 24);
  long bad = 0;
  // The bounds are the bit patterns of 1.0f and 4.0f, so the loop visits 2^24 values, and the
  // 24-bit a holds each of them exactly.
  for (uint32_t b = 0x3f800000u; b < 0x40800000u; ++b) {
    float x = from_bits<float>(b), got = 0;
    int gf = run_rsqrt(x, got);
    mpfr_set_flt(a, x, MPFR_RNDN);
    Out<float> w = eval<float>([&](mpfr_ptr r) { return mpfr_rec_sqrt(r, a, MPFR_RNDN); });
    // The counter moves only on a mismatch. The first nine are reported one by one, the rest show
    // only in the final total.
    if (!agrees(got, gf, w) && ++bad < 10) ADD_FAILURE() << "rsqrtf " << hex(b);
  }
  mpfr_clear(a);
  EXPECT_EQ(bad, 0);
}

template <class T> void hypot_sweep(int n, uint64_t stream) {
  std::mt19937_64 g(stream);
  mpfr_t a, b;
  mpfr_inits2(113, a, b, (mpfr_ptr)0);
  long bad = 0;
  for (int i = 0; i < n; ++i) {
    T x = random_finite<T>(g), y = random_finite<T>(g);
    // Odd rounds put y at 1/1024 to 1000/1024 of x, where both operands affect the rounding. The
    // product is formed before the division, so an x near the top of the range can make y
    // infinite.
    if (i & 1) y = x * (T)(1 + (g() % 1000)) / (T)1024;
    T got = 0;
    int gf = flags_of([&] {
      if constexpr (std::is_same_v<T, float>) got = cr_hypotf(x, y);
      else if constexpr (std::is_same_v<T, double>) got = cr_hypot(x, y);
      else if constexpr (std::is_same_v<T, long double>) got = cr_hypotl(x, y);
      else got = cr_hypotq(x, y);
    });
    set<T>(a, x);
    set<T>(b, y);
    Out<T> w = eval<T>([&](mpfr_ptr r) { return mpfr_hypot(r, a, b, MPFR_RNDN); });
    if (!agrees(got, gf, w) && ++bad < 10) ADD_FAILURE() << "hypot " << hex(bits(x)) << " " << hex(bits(y));
  }
  mpfr_clears(a, b, (mpfr_ptr)0);
  EXPECT_EQ(bad, 0);
}

TEST(LongSweep, HypotRandom) {
  hypot_sweep<float>(5000000, 1);
  hypot_sweep<double>(5000000, 2);
  hypot_sweep<long double>(2000000, 3);
  hypot_sweep<Q>(2000000, 4);
}

TEST(LongSweep, SqrtqRsqrtRandom) {
  std::mt19937_64 g(5);
  mpfr_t a;
  mpfr_init2(a, 113);
  long bad = 0;
  for (int i = 0; i < 1000000; ++i) {
    Q x = random_finite<Q>(g, true), got = 0;
    int gf = flags_of([&] { got = cr_sqrtq(x); });
    set(a, x);
    Out<Q> w = eval<Q>([&](mpfr_ptr r) { return mpfr_sqrt(r, a, MPFR_RNDN); });
    if (!agrees(got, gf, w) && ++bad < 10) ADD_FAILURE() << "sqrtq " << hex(bits(x));
    gf = run_rsqrt(x, got);
    // a still holds x from the square root above; it is overwritten only once the binary128 checks
    // are done.
    w = eval<Q>([&](mpfr_ptr r) { return mpfr_rec_sqrt(r, a, MPFR_RNDN); });
    if (!agrees(got, gf, w) && ++bad < 10) ADD_FAILURE() << "rsqrtq " << hex(bits(x));
    double xd = random_finite<double>(g, true), gd = 0;
    gf = run_rsqrt(xd, gd);
    mpfr_set_d(a, xd, MPFR_RNDN);
    Out<double> wd = eval<double>([&](mpfr_ptr r) { return mpfr_rec_sqrt(r, a, MPFR_RNDN); });
    if (!agrees(gd, gf, wd) && ++bad < 10) ADD_FAILURE() << "rsqrt " << hex(bits(xd));
  }
  mpfr_clear(a);
  EXPECT_EQ(bad, 0);
}

TEST(LongSweep, FmaqAgainstPlatform) {
  std::mt19937_64 g(6);
  long bad = 0;
  for (int i = 0; i < 10000000; ++i) {
    Q x = random_finite<Q>(g), y = random_finite<Q>(g), z = random_finite<Q>(g);
    // The factor runs from -2/4 to 4/4. At 4/4, z is the negated rounded product, and the fma must
    // return just the rounding error of x * y.
    if (i & 1) z = -x * y * (Q)(1 + (int)(g() % 7) - 3) / (Q)4;
    Q a = 0, b = 0;
    int fa = flags_of([&] { a = cr_fmaq(x, y, z); });
    int fb = flags_of([&] { b = fmaq(x, y, z); });
    if ((bits(a) != bits(b) || fa != fb) && ++bad < 10)
      ADD_FAILURE() << "fmaq " << hex(bits(x)) << " " << hex(bits(y)) << " " << hex(bits(z));
  }
  EXPECT_EQ(bad, 0);
}

} // namespace
