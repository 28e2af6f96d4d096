// oracle.h: MPFR as the exact reference of the tests.
//
// - Fmt<T>: precision, exponent range and storage of the binary formats
//   (binary32, binary64, x87 extended, binary128).
// - bits, from_bits, hex, same, show: the stored bits of a value.
// - set, get: exact conversion of a value into MPFR, and an MPFR number
//   rounded to nearest into a format, subnormals and overflow included,
//   whatever MPFR's current exponent range.
// - Mp: an MPFR number freed on scope exit; det2, ulps, sci, from_decimal.
// - Scope, Num, Op: IEEE arithmetic of a format emulated with MPFR, every
//   operation rounded once to the format (subnormals and overflow included),
//   so that a step-by-step evaluation gives the bits a correct routine must
//   produce.
// - Out, eval, flags_of, flagstr: a correctly rounded result of an exact
//   function with the IEEE flags it raises (tininess after rounding, as on
//   x86).
// - random_finite, random_value, random_in, Rng: random values of a format.
// - Hi, Hi2, log2fro: high-precision complex numbers for residual checks.
#ifndef QZT_TESTING_ORACLE_H
#define QZT_TESTING_ORACLE_H

#include <stdint.h>  // before mpfr.h: mpfr_set_uj
#include <stdlib.h>  // before mpfr.h: glibc's _Float128 for g++ before 13

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>

#include <gmp.h>
#ifndef MPFR_WANT_FLOAT128
#define MPFR_WANT_FLOAT128 1
#endif
#include <mpfr.h>

#include "q128.h"

namespace qt {

using u128 = unsigned __int128;
using quad = __float128;

// ---------------------------------------------------------------- formats

template <int P_, int EMIN_, int EMAX_, int EBITS_, int BYTES_> struct FmtOf {
  static constexpr int P = P_;          // precision in bits, leading bit included
  static constexpr int EMIN = EMIN_;    // the smallest normal is 2^EMIN
  static constexpr int EMAX = EMAX_;    // the largest finite value is below 2^(EMAX+1)
  static constexpr int EBITS = EBITS_;  // width of the exponent field
  static constexpr int BYTES = BYTES_;  // bytes that hold the value (x87: 10 of 16)
  // The same range as MPFR (frexp) exponents, x = m 2^e with 1/2 <= |m| < 1:
  // e of the smallest subnormal and of the largest finite value.
  static constexpr int MPFR_EMIN = EMIN_ - P_ + 2;
  static constexpr int MPFR_EMAX = EMAX_ + 1;
};

template <class T> struct Fmt;
template <> struct Fmt<float> : FmtOf<24, -126, 127, 8, 4> {
  static constexpr const char *name = "float";
};
template <> struct Fmt<double> : FmtOf<53, -1022, 1023, 11, 8> {
  static constexpr const char *name = "double";
};
template <> struct Fmt<long double> : FmtOf<64, -16382, 16383, 15, 10> {
  static constexpr const char *name = "long double";
};
template <> struct Fmt<quad> : FmtOf<113, -16382, 16383, 15, 16> {
  static constexpr const char *name = "binary128";
};
// crmath's binary128 value type: the same format, the same bits.
template <> struct Fmt<crq::q128> : FmtOf<113, -16382, 16383, 15, 16> {
  static constexpr const char *name = "binary128 (q128)";
};

// A real type of one of the formats, and a complex element (re, im) of one.
template <class T> concept Real = requires { Fmt<T>::P; };
template <class C> concept Complex = requires(const C &c) {
  requires Real<std::remove_cv_t<decltype(c.re)>>;
  requires Real<std::remove_cv_t<decltype(c.im)>>;
};

// ---------------------------------------------------------------- bits

// The stored bits of a value (x87: the 80 meaningful bits, no padding).
template <Real T> u128 bits(T x) {
  u128 b = 0;
  std::memcpy(&b, &x, Fmt<T>::BYTES);
  return b;
}
template <Real T> T from_bits(u128 b) {
  T x;
  std::memset(&x, 0, sizeof x);
  std::memcpy(&x, &b, Fmt<T>::BYTES);
  return x;
}

// The binary128 value of two 64-bit words, the high one (sign, exponent)
// first.
inline quad from_words(std::uint64_t hi, std::uint64_t lo) {
  return from_bits<quad>(static_cast<u128>(hi) << 64 | lo);
}

// 32 hexadecimal digits, the high word first.
std::string hex(u128 b);

// Bit-for-bit equality (signed zeros and NaN payloads distinguished).
template <Real T> bool same(T a, T b) { return bits(a) == bits(b); }
template <Complex C> bool same(const C &a, const C &b) {
  return same(a.re, b.re) && same(a.im, b.im);
}

// ---------------------------------------------------------------- conversions

// Sets r to x rounded to r's precision (exact when it holds Fmt<T>::P bits);
// returns MPFR's ternary value.
template <Real T> int set(mpfr_ptr r, T x) {
  if constexpr (std::is_same_v<T, float>) return mpfr_set_flt(r, x, MPFR_RNDN);
  else if constexpr (std::is_same_v<T, double>) return mpfr_set_d(r, x, MPFR_RNDN);
  else if constexpr (std::is_same_v<T, long double>) return mpfr_set_ld(r, x, MPFR_RNDN);
  else return mpfr_set_float128(r, static_cast<quad>(x), MPFR_RNDN);
}

namespace detail {
// r exactly representable in T (or infinite, zero, NaN).
template <Real T> T get_exact(mpfr_srcptr r) {
  if constexpr (std::is_same_v<T, float>) return mpfr_get_flt(r, MPFR_RNDN);
  else if constexpr (std::is_same_v<T, double>) return mpfr_get_d(r, MPFR_RNDN);
  else if constexpr (std::is_same_v<T, long double>) return mpfr_get_ld(r, MPFR_RNDN);
  else return T(mpfr_get_float128(r, MPFR_RNDN));
}
// Saves MPFR's exponent range and restores it on scope exit.
struct RangeKeeper {
  mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  ~RangeKeeper() {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
};
}  // namespace detail

namespace detail {
// t, of Fmt<T>::P bits, set to the finite nonzero r rounded once to nearest
// (ties to even) in T: subnormal results keep the bits T has for them,
// values beyond the range become infinities.  The rounding to P bits in the
// widest range, then to the subnormal precision with the first rounding's
// ternary value, is exact: MPFR's subnormalize avoids the double rounding.
template <Real T> void round_to(mpfr_ptr t, mpfr_srcptr r) {
  RangeKeeper keep;
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  int tern = mpfr_set(t, r, MPFR_RNDN);
  mpfr_set_emin(Fmt<T>::MPFR_EMIN);
  mpfr_set_emax(Fmt<T>::MPFR_EMAX);
  tern = mpfr_check_range(t, tern, MPFR_RNDN);
  mpfr_subnormalize(t, tern, MPFR_RNDN);
}
}  // namespace detail

// r rounded once to nearest in T, whatever MPFR's current exponent range.
template <Real T> T get(mpfr_srcptr r) {
  if (!mpfr_number_p(r) || mpfr_zero_p(r)) return detail::get_exact<T>(r);
  mpfr_t t;
  mpfr_init2(t, Fmt<T>::P);
  detail::round_to<T>(t, r);
  const T v = detail::get_exact<T>(t);
  mpfr_clear(t);
  return v;
}

// The decimal text s (MPFR's syntax: digits, point, exponent, "inf", "nan")
// rounded once to nearest in T, subnormals and overflow included.
template <Real T> T from_decimal(const std::string &s) {
  detail::RangeKeeper keep;
  mpfr_set_emin(Fmt<T>::MPFR_EMIN);
  mpfr_set_emax(Fmt<T>::MPFR_EMAX);
  mpfr_t t;
  mpfr_init2(t, Fmt<T>::P);
  const int tern = mpfr_strtofr(t, s.c_str(), nullptr, 10, MPFR_RNDN);
  mpfr_subnormalize(t, tern, MPFR_RNDN);
  const T v = detail::get_exact<T>(t);
  mpfr_clear(t);
  return v;
}

// ---------------------------------------------------------------- MPFR numbers

// An MPFR number (NaN until set), freed on scope exit.
struct Mp {
  mpfr_t v;
  explicit Mp(mpfr_prec_t prec = 400) { mpfr_init2(v, prec); }
  template <Real T> Mp(T x, mpfr_prec_t prec) : Mp(prec) { qt::set(v, x); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp &) = delete;
  Mp &operator=(const Mp &) = delete;
};

// r = a*d - b*c with exact products, rounded once to r's precision.
template <Real T> void det2(Mp &r, T a, T b, T c, T d) {
  Mp A(a, 113), B(b, 113), C(c, 113), D(d, 113), p(240), q(240);
  mpfr_mul(p.v, A.v, D.v, MPFR_RNDN);
  mpfr_mul(q.v, B.v, C.v, MPFR_RNDN);
  mpfr_sub(r.v, p.v, q.v, MPFR_RNDN);
}

// |m 2^e - ref| / |ref| in units of 2^-P of T (0 when both are zero,
// infinity when only ref is).
template <Real T> double ulps(T m, int e, const Mp &ref) {
  Mp x(m, 128);
  mpfr_mul_2si(x.v, x.v, e, MPFR_RNDN);
  if (mpfr_zero_p(ref.v)) return mpfr_zero_p(x.v) ? 0.0 : INFINITY;
  Mp d;
  mpfr_sub(d.v, x.v, ref.v, MPFR_RNDN);
  mpfr_div(d.v, d.v, ref.v, MPFR_RNDN);
  mpfr_mul_2si(d.v, d.v, Fmt<T>::P, MPFR_RNDN);
  return std::fabs(mpfr_get_d(d.v, MPFR_RNDN));
}
template <Real T> double ulps(T x, const Mp &ref) { return ulps(x, 0, ref); }

// The exact value of x with d digits after the point in %e style, rounded
// to nearest: "d.ddd...e+x".
std::string sci_text(mpfr_srcptr x, int d);
template <Real T> std::string sci(T x, int d) {
  Mp m(x, Fmt<T>::P);
  return sci_text(m.v, d);
}

// x in the programs' layout ESw.dEe: one digit, the point, d digits (the
// exact value rounded to nearest), 'E', the exponent's sign and at least e
// digits, right-aligned in w characters: es(0.5, 25, 17, 3) is
// " 5.00000000000000000E-001".
std::string es_text(mpfr_srcptr x, int w, int d, int e);
template <Real T> std::string es(T x, int w, int d, int e) {
  Mp m(x, Fmt<T>::P);
  return es_text(m.v, w, d, e);
}

// The value as MPFR's %.40Rg prints it; "-0" for a negative zero.
std::string show_text(mpfr_srcptr x);
template <Real T> std::string show(T x) {
  Mp m(x, 128);
  return show_text(m.v);
}

// ---------------------------------------------------------------- IEEE emulation

// Sets MPFR's exponent range to that of T while alive.
template <Real T> struct Scope {
  detail::RangeKeeper keep;
  Scope() {
    mpfr_set_emin(Fmt<T>::MPFR_EMIN);
    mpfr_set_emax(Fmt<T>::MPFR_EMAX);
  }
};

// A value of T held in MPFR; every operation below rounds once to T (a
// Scope<T> must be alive).
template <Real T> struct Num {
  mpfr_t v;
  Num() {
    mpfr_init2(v, Fmt<T>::P);
    mpfr_set_zero(v, 1);
  }
  Num(T x) {
    mpfr_init2(v, Fmt<T>::P);
    qt::set(v, x);
  }
  Num(const Num &o) {
    mpfr_init2(v, Fmt<T>::P);
    mpfr_set(v, o.v, MPFR_RNDN);
  }
  Num &operator=(const Num &o) {
    mpfr_set(v, o.v, MPFR_RNDN);
    return *this;
  }
  ~Num() { mpfr_clear(v); }
  T get() const { return qt::get<T>(v); }
  bool zero() const { return mpfr_zero_p(v); }
  bool nan() const { return mpfr_nan_p(v); }
  bool inf() const { return mpfr_inf_p(v); }
  bool neg() const { return mpfr_signbit(v); }
  // Rounds to the subnormal precision after an operation with ternary t.
  void fix(int t) {
    t = mpfr_check_range(v, t, MPFR_RNDN);
    mpfr_subnormalize(v, t, MPFR_RNDN);
  }
};

#define QZT_NUM_OP2(NAME, CALL)                                              \
  template <class T> Num<T> NAME(const Num<T> &a, const Num<T> &b) {         \
    Num<T> r;                                                                \
    r.fix(CALL(r.v, a.v, b.v, MPFR_RNDN));                                   \
    return r;                                                                \
  }
QZT_NUM_OP2(add, mpfr_add)
QZT_NUM_OP2(sub, mpfr_sub)
QZT_NUM_OP2(mul, mpfr_mul)
QZT_NUM_OP2(div, mpfr_div)
QZT_NUM_OP2(hypot, mpfr_hypot)
#undef QZT_NUM_OP2
template <class T> Num<T> fma(const Num<T> &a, const Num<T> &b, const Num<T> &c) {
  Num<T> r;
  r.fix(mpfr_fma(r.v, a.v, b.v, c.v, MPFR_RNDN));
  return r;
}
template <class T> Num<T> sqrt(const Num<T> &a) {
  Num<T> r;
  r.fix(mpfr_sqrt(r.v, a.v, MPFR_RNDN));
  return r;
}
template <class T> Num<T> rsqrt(const Num<T> &a) {
  Num<T> r;
  r.fix(mpfr_rec_sqrt(r.v, a.v, MPFR_RNDN));
  return r;
}
template <class T> Num<T> neg(const Num<T> &a) {
  Num<T> r;
  mpfr_neg(r.v, a.v, MPFR_RNDN);
  return r;
}
template <class T> Num<T> abs(const Num<T> &a) {
  Num<T> r;
  mpfr_abs(r.v, a.v, MPFR_RNDN);
  return r;
}
template <class T> Num<T> copysign(const Num<T> &a, const Num<T> &s) {
  Num<T> r;
  mpfr_copysign(r.v, a.v, s.v, MPFR_RNDN);
  return r;
}
// a 2^k rounded once.
template <class T> Num<T> scale(const Num<T> &a, long k) {
  Num<T> r;
  r.fix(mpfr_mul_2si(r.v, a.v, k, MPFR_RNDN));
  return r;
}
// The frexp exponent of a nonzero finite value.
template <class T> long expo(const Num<T> &a) { return mpfr_get_exp(a.v); }
template <class T> bool lt(const Num<T> &a, const Num<T> &b) { return mpfr_less_p(a.v, b.v); }
template <class T> Num<T> maxv(const Num<T> &a, const Num<T> &b) { return lt(a, b) ? b : a; }
template <class T> Num<T> minv(const Num<T> &a, const Num<T> &b) { return lt(b, a) ? b : a; }
// The smallest subnormal, the smallest normal and the largest finite value.
template <class T> Num<T> tiny() {
  Num<T> r(T(1));
  mpfr_mul_2si(r.v, r.v, Fmt<T>::MPFR_EMIN - 1, MPFR_RNDN);
  return r;
}
template <class T> Num<T> norm() {
  Num<T> r(T(1));
  mpfr_mul_2si(r.v, r.v, Fmt<T>::EMIN, MPFR_RNDN);
  return r;
}
template <class T> Num<T> huge() {
  Num<T> r;
  mpfr_set_inf(r.v, 1);
  mpfr_nextbelow(r.v);
  return r;
}
template <class T> bool below_normal(const Num<T> &a) { return lt(abs(a), norm<T>()); }

// One operation of T, rounded once to nearest: Op<double>().fma(a, b, c).
template <Real T> struct Op {
  T add(T a, T b) const { Scope<T> s; return qt::add(Num<T>(a), Num<T>(b)).get(); }
  T sub(T a, T b) const { Scope<T> s; return qt::sub(Num<T>(a), Num<T>(b)).get(); }
  T mul(T a, T b) const { Scope<T> s; return qt::mul(Num<T>(a), Num<T>(b)).get(); }
  T div(T a, T b) const { Scope<T> s; return qt::div(Num<T>(a), Num<T>(b)).get(); }
  T fma(T a, T b, T c) const {
    Scope<T> s;
    return qt::fma(Num<T>(a), Num<T>(b), Num<T>(c)).get();
  }
  T hypot(T a, T b) const { Scope<T> s; return qt::hypot(Num<T>(a), Num<T>(b)).get(); }
  T sqrt(T a) const { Scope<T> s; return qt::sqrt(Num<T>(a)).get(); }
  T rsqrt(T a) const { Scope<T> s; return qt::rsqrt(Num<T>(a)).get(); }
};

// ---------------------------------------------------------------- flags

constexpr int ALLF = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

// A correctly rounded result and the flags IEEE arithmetic raises for it.
template <Real T> struct Out {
  T v;
  int flags;
  bool nan;
};

// f(y) computes the exact function into y rounded to nearest and returns
// MPFR's ternary value; eval rounds it to T and works out the flags.
template <Real T> Out<T> eval(const std::function<int(mpfr_ptr)> &f) {
  constexpr int p = Fmt<T>::P, emin = Fmt<T>::EMIN, emax = Fmt<T>::EMAX;
  detail::RangeKeeper keep;
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_t y;
  mpfr_init2(y, p);
  mpfr_clear_flags();
  int t = f(y);
  Out<T> o{};
  o.flags = 0;
  o.nan = false;
  if (mpfr_divby0_p()) o.flags |= FE_DIVBYZERO;
  if (mpfr_nan_p(y)) {
    o.nan = true;
    if (mpfr_nanflag_p()) o.flags |= FE_INVALID;
  } else if (mpfr_inf_p(y) || mpfr_zero_p(y)) {
    // Beyond even MPFR's exponent range.
    if (t) o.flags |= FE_INEXACT | (mpfr_inf_p(y) ? FE_OVERFLOW : FE_UNDERFLOW);
  } else {
    const long E = static_cast<long>(mpfr_get_exp(y)) - 1;
    if (E > emax) {
      mpfr_set_inf(y, mpfr_signbit(y) ? -1 : 1);
      o.flags |= FE_OVERFLOW | FE_INEXACT;
    } else if (E < emin) {
      // Again with the subnormal range: rounded once to its precision.
      mpfr_set_emin(Fmt<T>::MPFR_EMIN);
      t = f(y);
      t = mpfr_check_range(y, t, MPFR_RNDN);
      t = mpfr_subnormalize(y, t, MPFR_RNDN);
      mpfr_set_emin(mpfr_get_emin_min());
      if (t) o.flags |= FE_UNDERFLOW | FE_INEXACT;
    } else if (t) {
      o.flags |= FE_INEXACT;
    }
  }
  if (!o.nan) o.v = detail::get_exact<T>(y);
  mpfr_clear(y);
  return o;
}

// Calls fn with clear flags and returns the flags it raised.
template <class F> int flags_of(F fn) {
  std::feclearexcept(FE_ALL_EXCEPT);
  fn();
  return std::fetestexcept(ALLF);
}

// "IZOUX" letters of the raised flags, "-" for none.
std::string flagstr(int f);

// ---------------------------------------------------------------- random values

// Random finite values of T from random bit patterns (every binade alike),
// with extra weight on subnormals and the extremes.
template <Real T> T random_finite(std::mt19937_64 &g, bool positive = false) {
  constexpr int p = Fmt<T>::P, eb = Fmt<T>::EBITS;
  const u128 r = (static_cast<u128>(g()) << 64) | g();
  const int emaxfield = (1 << eb) - 1;
  const int kind = static_cast<int>(g() % 16);
  int be;
  if (kind == 0) be = 0;                                                     // subnormal
  else if (kind == 1) be = 1 + static_cast<int>(g() % 4);                    // smallest normals
  else if (kind == 2) be = emaxfield - 1 - static_cast<int>(g() % 4);        // largest
  else be = 1 + static_cast<int>(g() % (emaxfield - 1));
  const bool s = positive ? false : (g() & 1);
  if constexpr (p == 64) {  // x87: explicit leading bit
    u128 m = static_cast<std::uint64_t>(r);
    if (be) m |= static_cast<u128>(1) << 63;
    else m &= ~(static_cast<u128>(1) << 63);
    return from_bits<T>(m | (static_cast<u128>(be) << 64) | (static_cast<u128>(s) << 79));
  } else {
    const int fb = p - 1;
    const u128 f = r & ((static_cast<u128>(1) << fb) - 1);
    return from_bits<T>(f | (static_cast<u128>(be) << fb) | (static_cast<u128>(s) << (fb + eb)));
  }
}

// A value with a random 128-bit significand and frexp exponent e, rounded
// once to T (subnormal when e is small, the largest finite value when it
// would overflow).
template <Real T> T random_value(std::mt19937_64 &g, long e, bool negative) {
  Mp m(128), t(Fmt<T>::P);
  mpfr_set_uj(m.v, g() | (std::uint64_t(1) << 63), MPFR_RNDN);
  mpfr_mul_2ui(m.v, m.v, 64, MPFR_RNDN);
  mpfr_add_ui(m.v, m.v, static_cast<unsigned long>(g()), MPFR_RNDN);
  mpfr_mul_2si(m.v, m.v, e - 128, MPFR_RNDN);
  detail::round_to<T>(t.v, m.v);
  T x;
  if (mpfr_inf_p(t.v)) {
    Scope<T> sc;
    x = huge<T>().get();
  } else {
    x = detail::get_exact<T>(t.v);
  }
  return negative ? -x : x;
}

// A value of magnitude in [2^lo, 2^hi) (before the rounding to T) with a
// random sign; both parts of a complex element so.
template <class W> W random_in(std::mt19937_64 &g, long lo, long hi) {
  if constexpr (Complex<W>) {
    W z{};
    z.re = random_in<std::remove_cv_t<decltype(z.re)>>(g, lo, hi);
    z.im = random_in<std::remove_cv_t<decltype(z.im)>>(g, lo, hi);
    return z;
  } else {
    const long e = std::uniform_int_distribution<long>(lo + 1, hi)(g);
    const bool negative = g() & 1;
    return random_value<W>(g, e, negative);
  }
}

// A generator of the tests' own with helpers for exponents.
struct Rng {
  std::mt19937_64 g;
  explicit Rng(std::uint64_t seed) : g(seed) {}
  std::uint64_t bits() { return g(); }
  long uni(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(g); }
  template <Real T> T value(long e, bool negative) { return random_value<T>(g, e, negative); }
  // frexp exponents of T: from the smallest subnormal to the largest finite.
  template <Real T> static long elo() { return Fmt<T>::MPFR_EMIN; }
  template <Real T> static long ehi() { return Fmt<T>::MPFR_EMAX; }
  // An exponent near a base drawn over the whole range: entries of one
  // matrix are sometimes close in magnitude, sometimes far apart.
  template <Real T> long near(long base, long width) {
    long e = base + uni(-width, width);
    if (e < elo<T>()) e = elo<T>();
    if (e > ehi<T>()) e = ehi<T>();
    return e;
  }
};

// ---------------------------------------------------------------- high precision

// A complex number at 600 bits for residual checks.
struct Hi {
  mpfr_t re, im;
  static constexpr int PREC = 600;
  Hi() {
    mpfr_inits2(PREC, re, im, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_zero(re, 1);
    mpfr_set_zero(im, 1);
  }
  template <Real T> Hi(T r, T i) : Hi() {
    qt::set(re, r);
    qt::set(im, i);
  }
  Hi(const Hi &o) : Hi() {
    mpfr_set(re, o.re, MPFR_RNDN);
    mpfr_set(im, o.im, MPFR_RNDN);
  }
  Hi &operator=(const Hi &o) {
    mpfr_set(re, o.re, MPFR_RNDN);
    mpfr_set(im, o.im, MPFR_RNDN);
    return *this;
  }
  ~Hi() { mpfr_clears(re, im, static_cast<mpfr_ptr>(nullptr)); }
  Hi conj() const;
  Hi scaled(long k) const;  // times 2^k
  double absd() const;      // |z| rounded to double
  double log2abs() const;   // log2 |z| (or -inf), for magnitudes far outside double
};
Hi operator+(const Hi &a, const Hi &b);
Hi operator-(const Hi &a, const Hi &b);
Hi operator*(const Hi &a, const Hi &b);

// A 2x2 complex matrix, row-major m[i][j].
struct Hi2 {
  Hi m[2][2];
  Hi2 h() const;  // conjugate transpose
};
Hi2 operator*(const Hi2 &a, const Hi2 &b);
double log2fro(const Hi2 &a);  // log2 of the Frobenius norm

}  // namespace qt

#endif  // QZT_TESTING_ORACLE_H
