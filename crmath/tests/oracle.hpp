// Test oracle: MPFR evaluation rounded to a binary format with its
// subnormal range and the IEEE flags of the correctly rounded result
// (tininess detected after rounding, as on x86).
#ifndef CRMATH_TEST_ORACLE_HPP
#define CRMATH_TEST_ORACLE_HPP

#include <fenv.h>
#include <gmp.h>
#include <mpfr.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace oracle {

// Works out what a function should return in a binary format, and which exception flags it should
// raise, by evaluating it in MPFR. eval runs the caller's function on a p-bit variable, sorts the
// result by exponent, fits it to the format's range and converts it through get. set and get move
// values between the formats and MPFR, binary128 being packed and unpacked by hand, while bits,
// hex and flagstr make results easy to compare and print. eval widens MPFR's exponent range while
// it works and restores it before returning.
typedef unsigned __int128 u128;

constexpr int ALLF = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

// p counts the leading significand bit, stored or implied; emin and emax are exponents for a
// significand in [1, 2).
template <class T> struct Traits;
template <> struct Traits<float> {
  static constexpr int p = 24, emin = -126, emax = 127, ebits = 8;
};
template <> struct Traits<double> {
  static constexpr int p = 53, emin = -1022, emax = 1023, ebits = 11;
};
template <> struct Traits<long double> {
  static constexpr int p = 64, emin = -16382, emax = 16383, ebits = 15;
};
template <> struct Traits<__float128> {
  static constexpr int p = 113, emin = -16382, emax = 16383, ebits = 15;
};

// Bits of a value (long double: the 80 meaningful bits).
template <class T> u128 bits(T x) {
  u128 b = 0;
  // Of these types only long double has 16 bytes and p = 64; copying 10 bytes keeps its padding
  // out of comparisons.
  std::memcpy(&b, &x, sizeof(T) == 16 && Traits<T>::p == 64 ? 10 : sizeof(T));
  return b;
}
template <class T> T from_bits(u128 b) {
  T x;
  std::memset(&x, 0, sizeof x);
  std::memcpy(&x, &b, sizeof(T) == 16 && Traits<T>::p == 64 ? 10 : sizeof(T));
  return x;
}

// Exact only when r has at least 113 bits of precision; a shorter r gets a rounded value.
inline void set_q(mpfr_t r, __float128 x) {
  u128 b = bits(x);
  bool s = b >> 127;
  int be = (int)((b >> 112) & 0x7fff);
  u128 f = b & (((u128)1 << 112) - 1);
  if (be == 0x7fff) {
    if (f) mpfr_set_nan(r); else mpfr_set_inf(r, s ? -1 : 1);
    return;
  }
  if (be) f |= (u128)1 << 112;
  mpz_t z;
  mpz_init(z);
  uint64_t w[2] = {(uint64_t)f, (uint64_t)(f >> 64)};
  mpz_import(z, 2, -1, 8, 0, 0, w);
  // Subnormals use the scale of biased exponent 1: field 0 with fraction 1 gives 2^(1 - 16383 -
  // 112) = 2^-16494.
  mpfr_set_z_2exp(r, z, (be ? be : 1) - 16383 - 112, MPFR_RNDN);
  // z holds only the magnitude, so the sign goes on last; this is what preserves -0.
  if (s) mpfr_neg(r, r, MPFR_RNDN);
  else if (mpfr_zero_p(r)) mpfr_abs(r, r, MPFR_RNDN);
  mpz_clear(z);
}
inline __float128 get_q(mpfr_srcptr r) {
  // r is exactly representable (finite) or infinite/zero.
  bool s = mpfr_signbit(r);
  u128 b = (u128)s << 127;
  if (mpfr_inf_p(r)) return from_bits<__float128>(b | ((u128)0x7fff << 112));
  if (mpfr_zero_p(r)) return from_bits<__float128>(b);
  mpz_t z;
  mpz_init(z);
  long e = mpfr_get_z_2exp(z, r);
  mpz_abs(z, z);
  long top = (long)mpz_sizeinbase(z, 2) - 1;   // value = z * 2^e, leading bit 2^(top+e)
  long E = top + e;
  long shift;                                   // bring to m * 2^(qe)
  // Exponent of the last stored bit: 112 below the leading bit for normals, fixed at -16494 for
  // subnormals.
  long qe = E >= -16382 ? E - 112 : -16494;
  shift = e - qe;
  // z spans r's whole precision, trailing zeros included. For r = 2^-16494 at 113 bits, z = 2^112
  // and e = -16606, so shift = -112 and m = 1.
  if (shift >= 0) mpz_mul_2exp(z, z, shift); else mpz_tdiv_q_2exp(z, z, -shift);
  // mpz_export writes only the words z needs, so the high word must start at zero.
  uint64_t w[2] = {0, 0};
  mpz_export(w, nullptr, -1, 8, 0, 0, z);
  u128 m = ((u128)w[1] << 64) | w[0];
  if (E >= -16382) b |= ((u128)(E + 16383) << 112) | (m & (((u128)1 << 112) - 1));
  else b |= m;
  mpz_clear(z);
  return from_bits<__float128>(b);
}

template <class T> void set(mpfr_t r, T x);
template <> inline void set<float>(mpfr_t r, float x) { mpfr_set_flt(r, x, MPFR_RNDN); }
template <> inline void set<double>(mpfr_t r, double x) { mpfr_set_d(r, x, MPFR_RNDN); }
template <> inline void set<long double>(mpfr_t r, long double x) { mpfr_set_ld(r, x, MPFR_RNDN); }
template <> inline void set<__float128>(mpfr_t r, __float128 x) { set_q(r, x); }
template <class T> T get(mpfr_srcptr r);
template <> inline float get<float>(mpfr_srcptr r) { return mpfr_get_flt(r, MPFR_RNDN); }
template <> inline double get<double>(mpfr_srcptr r) { return mpfr_get_d(r, MPFR_RNDN); }
template <> inline long double get<long double>(mpfr_srcptr r) { return mpfr_get_ld(r, MPFR_RNDN); }
template <> inline __float128 get<__float128>(mpfr_srcptr r) { return get_q(r); }

template <class T> struct Out {
  // Stays zero when nan is set, so test nan before comparing it.
  T v;
  int flags;
  bool nan;
};

// f(y) computes the exact function into y with round to nearest and
// returns MPFR's ternary value.
template <class T> Out<T> eval(const std::function<int(mpfr_ptr)> &f) {
  constexpr int p = Traits<T>::p, emin = Traits<T>::emin, emax = Traits<T>::emax;
  mpfr_exp_t emin0 = mpfr_get_emin(), emax0 = mpfr_get_emax();
  // With the widest range the first rounding is limited by precision alone, as detecting tininess
  // after rounding requires.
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
    // MPFR significands lie in [1/2, 1), so 1.0 has MPFR exponent 1 and E = 0.
    long E = (long)mpfr_get_exp(y) - 1;
    if (E > emax) {
      mpfr_set_inf(y, mpfr_signbit(y) ? -1 : 1);
      o.flags |= FE_OVERFLOW | FE_INEXACT;
    } else if (E < emin) {
      // MPFR's exponent of the smallest subnormal, 2^(emin - p + 1); for double, -1022 - 53 + 2 =
      // -1073.
      mpfr_set_emin(emin - p + 2);
      // f runs a second time here, so it must give the same result on every call.
      t = f(y);
      t = mpfr_check_range(y, t, MPFR_RNDN);
      // t tells on which side of the exact value y lies, which prevents a double rounding error.
      // An exact subnormal leaves t zero and raises nothing.
      t = mpfr_subnormalize(y, t, MPFR_RNDN);
      mpfr_set_emin(mpfr_get_emin_min());
      if (t) o.flags |= FE_UNDERFLOW | FE_INEXACT;
    } else if (t) {
      o.flags |= FE_INEXACT;
    }
  }
  if (!o.nan) o.v = get<T>(y);
  mpfr_clear(y);
  mpfr_set_emin(emin0);
  mpfr_set_emax(emax0);
  return o;
}

// Calls fn and returns its raised flags.
template <class F> int flags_of(F fn) {
  feclearexcept(FE_ALL_EXCEPT);
  fn();
  return fetestexcept(ALLF);
}

inline std::string flagstr(int f) {
  std::string s;
  if (f & FE_INVALID) s += "I";
  if (f & FE_DIVBYZERO) s += "Z";
  if (f & FE_OVERFLOW) s += "O";
  if (f & FE_UNDERFLOW) s += "U";
  if (f & FE_INEXACT) s += "X";
  return s.empty() ? "-" : s;
}

inline std::string hex(u128 b) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", (unsigned long long)(b >> 64), (unsigned long long)b);
  return buf;
}

// Random finite values of T: random bit patterns (every binade equally
// likely), with extra weight on subnormals and the extremes.
template <class T> T random_finite(std::mt19937_64 &g, bool positive = false) {
  constexpr int p = Traits<T>::p, eb = Traits<T>::ebits;
  u128 r = ((u128)g() << 64) | g();
  // The all-ones field means infinity or NaN, so the draws below stop at emaxfield - 1.
  int emaxfield = (1 << eb) - 1;
  int kind = (int)(g() % 16);
  int be;
  if (kind == 0) be = 0;                                   // subnormal
  else if (kind == 1) be = 1 + (int)(g() % 4);             // smallest normals
  else if (kind == 2) be = emaxfield - 1 - (int)(g() % 4); // largest
  else be = 1 + (int)(g() % (emaxfield - 1));
  bool s = positive ? false : (g() & 1);
  if (p == 64) {
    u128 m = (uint64_t)r;
    // long double stores its leading bit explicitly: it must be set for normals and clear when the
    // exponent field is 0.
    if (be) m |= (u128)1 << 63; else m &= ~((u128)1 << 63);
    u128 b = m | ((u128)be << 64) | ((u128)s << 79);
    return from_bits<T>(b);
  }
  int fb = p - 1;
  u128 f = r & (((u128)1 << fb) - 1);
  // Width of the encoding, for float 23 + 8 + 1 = 32, which puts the sign at bit 31.
  int total = fb + eb + 1;
  u128 b = f | ((u128)be << fb) | ((u128)s << (total - 1));
  return from_bits<T>(b);
}

} // namespace oracle

#endif
