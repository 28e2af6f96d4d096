// kernels_ref.hpp: test-side helpers of the 2x2 kernel tests.
//
// Num<T> emulates the IEEE arithmetic of the real type T with MPFR: every
// operation is correctly rounded to T's precision and exponent range,
// subnormals included, so a step-by-step evaluation with Num<T> gives the
// bits a correct kernel must produce.  Hi is plain high-precision MPFR for
// residual checks.  Also: bit-exact comparison and random values whose
// exponents span the whole range of T.
#ifndef KERNELS_REF_HPP
#define KERNELS_REF_HPP

#include <cstdint>  // before mpfr.h: mpfr_set_uj
#define MPFR_WANT_FLOAT128 1
#include <mpfr.h>

#include <cstring>
#include <random>
#include <string>

namespace kref {

template <class T> struct Fmt;
template <> struct Fmt<float> {
  static constexpr int P = 24, EMIN = -148, EMAX = 128, C = 126, BYTES = 4;
  static void set(mpfr_t r, float x) { mpfr_set_flt(r, x, MPFR_RNDN); }
  static float get(const mpfr_t r) { return mpfr_get_flt(r, MPFR_RNDN); }
  static constexpr const char *name = "float";
};
template <> struct Fmt<double> {
  static constexpr int P = 53, EMIN = -1073, EMAX = 1024, C = 1022, BYTES = 8;
  static void set(mpfr_t r, double x) { mpfr_set_d(r, x, MPFR_RNDN); }
  static double get(const mpfr_t r) { return mpfr_get_d(r, MPFR_RNDN); }
  static constexpr const char *name = "double";
};
template <> struct Fmt<long double> {
  static constexpr int P = 64, EMIN = -16444, EMAX = 16384, C = 16382, BYTES = 10;
  static void set(mpfr_t r, long double x) { mpfr_set_ld(r, x, MPFR_RNDN); }
  static long double get(const mpfr_t r) { return mpfr_get_ld(r, MPFR_RNDN); }
  static constexpr const char *name = "long double";
};
template <> struct Fmt<__float128> {
  static constexpr int P = 113, EMIN = -16493, EMAX = 16384, C = 16382, BYTES = 16;
  static void set(mpfr_t r, __float128 x) { mpfr_set_float128(r, x, MPFR_RNDN); }
  static __float128 get(const mpfr_t r) { return mpfr_get_float128(r, MPFR_RNDN); }
  static constexpr const char *name = "binary128";
};

// Bit-exact equality (signed zeros distinguished); 10 bytes for the x87 type.
template <class T> bool same(T a, T b) {
  return std::memcmp(&a, &b, Fmt<T>::BYTES) == 0;
}
template <class T> std::string show(T x) {
  mpfr_t r;
  mpfr_init2(r, 128);
  Fmt<T>::set(r, x);
  char buf[128];
  mpfr_snprintf(buf, sizeof buf, "%.40Rg", r);
  mpfr_clear(r);
  std::string s = buf;
  if (x == T(0) && std::signbit(static_cast<long double>(x))) s = "-0";
  return s;
}

// Sets MPFR's exponent range to that of T while alive.
template <class T> struct Scope {
  mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  Scope() {
    mpfr_set_emin(Fmt<T>::EMIN);
    mpfr_set_emax(Fmt<T>::EMAX);
  }
  ~Scope() {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
};

// A value of T held in MPFR; every operation rounds once to T (a Scope<T>
// must be alive).
template <class T> struct Num {
  mpfr_t v;
  Num() { mpfr_init2(v, Fmt<T>::P); mpfr_set_zero(v, 1); }
  Num(T x) { mpfr_init2(v, Fmt<T>::P); Fmt<T>::set(v, x); }
  Num(const Num &o) { mpfr_init2(v, Fmt<T>::P); mpfr_set(v, o.v, MPFR_RNDN); }
  Num &operator=(const Num &o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
  ~Num() { mpfr_clear(v); }
  T get() const { return Fmt<T>::get(v); }
  bool zero() const { return mpfr_zero_p(v); }
  bool nan() const { return mpfr_nan_p(v); }
  bool inf() const { return mpfr_inf_p(v); }
  bool neg() const { return mpfr_signbit(v); }
  void fix(int t) {
    t = mpfr_check_range(v, t, MPFR_RNDN);
    mpfr_subnormalize(v, t, MPFR_RNDN);
  }
};

template <class T> Num<T> add(const Num<T> &a, const Num<T> &b) { Num<T> r; r.fix(mpfr_add(r.v, a.v, b.v, MPFR_RNDN)); return r; }
template <class T> Num<T> sub(const Num<T> &a, const Num<T> &b) { Num<T> r; r.fix(mpfr_sub(r.v, a.v, b.v, MPFR_RNDN)); return r; }
template <class T> Num<T> mul(const Num<T> &a, const Num<T> &b) { Num<T> r; r.fix(mpfr_mul(r.v, a.v, b.v, MPFR_RNDN)); return r; }
template <class T> Num<T> div(const Num<T> &a, const Num<T> &b) { Num<T> r; r.fix(mpfr_div(r.v, a.v, b.v, MPFR_RNDN)); return r; }
template <class T> Num<T> fma(const Num<T> &a, const Num<T> &b, const Num<T> &c) { Num<T> r; r.fix(mpfr_fma(r.v, a.v, b.v, c.v, MPFR_RNDN)); return r; }
template <class T> Num<T> hypot(const Num<T> &a, const Num<T> &b) { Num<T> r; r.fix(mpfr_hypot(r.v, a.v, b.v, MPFR_RNDN)); return r; }
template <class T> Num<T> sqrt(const Num<T> &a) { Num<T> r; r.fix(mpfr_sqrt(r.v, a.v, MPFR_RNDN)); return r; }
template <class T> Num<T> rsqrt(const Num<T> &a) { Num<T> r; r.fix(mpfr_rec_sqrt(r.v, a.v, MPFR_RNDN)); return r; }
template <class T> Num<T> neg(const Num<T> &a) { Num<T> r; mpfr_neg(r.v, a.v, MPFR_RNDN); return r; }
template <class T> Num<T> abs(const Num<T> &a) { Num<T> r; mpfr_abs(r.v, a.v, MPFR_RNDN); return r; }
template <class T> Num<T> copysign(const Num<T> &a, const Num<T> &s) { Num<T> r; mpfr_copysign(r.v, a.v, s.v, MPFR_RNDN); return r; }
// a*2^k rounded once.
template <class T> Num<T> scale(const Num<T> &a, long k) { Num<T> r; r.fix(mpfr_mul_2si(r.v, a.v, k, MPFR_RNDN)); return r; }
// frexp exponent of a nonzero finite value.
template <class T> long expo(const Num<T> &a) { return mpfr_get_exp(a.v); }
template <class T> bool lt(const Num<T> &a, const Num<T> &b) { return mpfr_less_p(a.v, b.v); }
template <class T> Num<T> maxv(const Num<T> &a, const Num<T> &b) { return lt(a, b) ? b : a; }
template <class T> Num<T> minv(const Num<T> &a, const Num<T> &b) { return lt(b, a) ? b : a; }
template <class T> Num<T> tiny() { Num<T> r(T(1)); mpfr_mul_2si(r.v, r.v, Fmt<T>::EMIN - 1, MPFR_RNDN); return r; }
template <class T> Num<T> norm() { Num<T> r(T(1)); mpfr_mul_2si(r.v, r.v, Fmt<T>::EMIN + Fmt<T>::P - 2, MPFR_RNDN); return r; }
template <class T> Num<T> huge() { Num<T> r; mpfr_set_inf(r.v, 1); mpfr_nextbelow(r.v); return r; }
template <class T> bool below_normal(const Num<T> &a) { return lt(abs(a), norm<T>()); }

// Random values: sign, a random full-precision significand, and the frexp
// exponent e; the value is rounded once to T (subnormal when e is small).
struct Rng {
  std::mt19937_64 g;
  explicit Rng(std::uint64_t seed) : g(seed) {}
  std::uint64_t bits() { return g(); }
  long uni(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(g); }
  template <class T> T value(long e, bool negative) {
    Scope<T> sc;
    mpfr_t m;
    mpfr_init2(m, 128);
    mpfr_set_uj(m, bits() | (std::uint64_t(1) << 63), MPFR_RNDN);
    mpfr_mul_2ui(m, m, 64, MPFR_RNDN);
    mpfr_add_ui(m, m, static_cast<unsigned long>(bits()), MPFR_RNDN);
    Num<T> r;
    r.fix(mpfr_mul_2si(r.v, m, e - 128, MPFR_RNDN));
    if (r.inf()) r = huge<T>();
    if (negative) mpfr_neg(r.v, r.v, MPFR_RNDN);
    mpfr_clear(m);
    return r.get();
  }
  // frexp exponents of T: from the smallest subnormal to the largest finite.
  template <class T> static long elo() { return Fmt<T>::EMIN; }
  template <class T> static long ehi() { return Fmt<T>::EMAX; }
  // An exponent near a base drawn over the whole range: entries of one
  // matrix are sometimes close in magnitude, sometimes far apart.
  template <class T> long near(long base, long width) {
    long e = base + uni(-width, width);
    if (e < elo<T>()) e = elo<T>();
    if (e > ehi<T>()) e = ehi<T>();
    return e;
  }
};

// High-precision complex numbers for residual checks.
struct Hi {
  mpfr_t re, im;
  static constexpr int PREC = 600;
  Hi() { mpfr_inits2(PREC, re, im, (mpfr_ptr)0); mpfr_set_zero(re, 1); mpfr_set_zero(im, 1); }
  template <class T> Hi(T r, T i) : Hi() { Fmt<T>::set(re, r); Fmt<T>::set(im, i); }
  Hi(const Hi &o) : Hi() { mpfr_set(re, o.re, MPFR_RNDN); mpfr_set(im, o.im, MPFR_RNDN); }
  Hi &operator=(const Hi &o) { mpfr_set(re, o.re, MPFR_RNDN); mpfr_set(im, o.im, MPFR_RNDN); return *this; }
  ~Hi() { mpfr_clears(re, im, (mpfr_ptr)0); }
  Hi conj() const { Hi r(*this); mpfr_neg(r.im, r.im, MPFR_RNDN); return r; }
  Hi scaled(long k) const { Hi r(*this); mpfr_mul_2si(r.re, r.re, k, MPFR_RNDN); mpfr_mul_2si(r.im, r.im, k, MPFR_RNDN); return r; }
  double absd() const {
    mpfr_t t;
    mpfr_init2(t, PREC);
    mpfr_hypot(t, re, im, MPFR_RNDN);
    double d = mpfr_get_d(t, MPFR_RNDN);
    mpfr_clear(t);
    return d;
  }
  // log2 |z| (or -inf), for comparing magnitudes far outside double.
  double log2abs() const {
    mpfr_t t;
    mpfr_init2(t, PREC);
    mpfr_hypot(t, re, im, MPFR_RNDN);
    mpfr_log2(t, t, MPFR_RNDN);
    double d = mpfr_get_d(t, MPFR_RNDN);
    mpfr_clear(t);
    return d;
  }
};
inline Hi operator+(const Hi &a, const Hi &b) { Hi r; mpfr_add(r.re, a.re, b.re, MPFR_RNDN); mpfr_add(r.im, a.im, b.im, MPFR_RNDN); return r; }
inline Hi operator-(const Hi &a, const Hi &b) { Hi r; mpfr_sub(r.re, a.re, b.re, MPFR_RNDN); mpfr_sub(r.im, a.im, b.im, MPFR_RNDN); return r; }
inline Hi operator*(const Hi &a, const Hi &b) {
  Hi r;
  mpfr_t t;
  mpfr_init2(t, Hi::PREC);
  mpfr_mul(r.re, a.re, b.re, MPFR_RNDN);
  mpfr_mul(t, a.im, b.im, MPFR_RNDN);
  mpfr_sub(r.re, r.re, t, MPFR_RNDN);
  mpfr_mul(r.im, a.re, b.im, MPFR_RNDN);
  mpfr_mul(t, a.im, b.re, MPFR_RNDN);
  mpfr_add(r.im, r.im, t, MPFR_RNDN);
  mpfr_clear(t);
  return r;
}

// 2x2 complex matrix, row-major m[i][j].
struct Hi2 {
  Hi m[2][2];
  Hi2 h() const {  // conjugate transpose
    Hi2 r;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) r.m[i][j] = m[j][i].conj();
    return r;
  }
};
inline Hi2 operator*(const Hi2 &a, const Hi2 &b) {
  Hi2 r;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
  return r;
}
// log2 of the Frobenius norm.
inline double log2fro(const Hi2 &a) {
  mpfr_t s, t;
  mpfr_inits2(Hi::PREC, s, t, (mpfr_ptr)0);
  mpfr_set_zero(s, 1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      mpfr_hypot(t, a.m[i][j].re, a.m[i][j].im, MPFR_RNDN);
      mpfr_hypot(s, s, t, MPFR_RNDN);
    }
  mpfr_log2(s, s, MPFR_RNDN);
  double d = mpfr_get_d(s, MPFR_RNDN);
  mpfr_clears(s, t, (mpfr_ptr)0);
  return d;
}

}  // namespace kref

#endif  // KERNELS_REF_HPP
