// tools_ref.h: MPFR references of the tool tests: operations rounded to
// binary64 or binary128 exactly as IEEE arithmetic rounds them (precision,
// exponent range and subnormals emulated), and bit comparisons.
#ifndef TOOLS_REF_H
#define TOOLS_REF_H

#include <cmath>
#include <cstring>

#define MPFR_WANT_FLOAT128 1
#if !defined(__cpp_lib_float128) && !defined(_Float128)
#define _Float128 __float128
#endif
#include <mpfr.h>

namespace tref {

using quad = __float128;

inline bool is_nan(float x) { return std::isnan(x); }
inline bool is_nan(double x) { return std::isnan(x); }
inline bool is_nan(quad x) { return x != x; }

// Same bits, or both NaN (MPFR has no NaN payloads).
template <class R>
bool same(R x, R y) {
  if (is_nan(x) || is_nan(y)) return is_nan(x) && is_nan(y);
  return std::memcmp(&x, &y, sizeof(R)) == 0;
}

// An IEEE format in MPFR: results of op() are rounded to nearest in the
// format, overflow and subnormals included.  The exponent range is set for
// the object's lifetime.
template <class R>
class Ieee {
 public:
  static constexpr mpfr_prec_t prec = sizeof(R) == 4 ? 24 : sizeof(R) == 8 ? 53 : 113;
  Ieee() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(sizeof(R) == 4 ? -148 : sizeof(R) == 8 ? -1073 : -16493);
    mpfr_set_emax(sizeof(R) == 4 ? 128 : sizeof(R) == 8 ? 1024 : 16384);
    mpfr_inits2(prec, a_, b_, c_, r_, (mpfr_ptr) nullptr);
  }
  ~Ieee() {
    mpfr_clears(a_, b_, c_, r_, (mpfr_ptr) nullptr);
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  Ieee(const Ieee &) = delete;
  Ieee &operator=(const Ieee &) = delete;

  R fma(R x, R y, R z) { return done(mpfr_fma(r_, set(a_, x), set(b_, y), set(c_, z), MPFR_RNDN)); }
  R sub(R x, R y) { return done(mpfr_sub(r_, set(a_, x), set(b_, y), MPFR_RNDN)); }
  R mul(R x, R y) { return done(mpfr_mul(r_, set(a_, x), set(b_, y), MPFR_RNDN)); }
  R div(R x, R y) { return done(mpfr_div(r_, set(a_, x), set(b_, y), MPFR_RNDN)); }
  R hypot(R x, R y) { return done(mpfr_hypot(r_, set(a_, x), set(b_, y), MPFR_RNDN)); }
  R sqrt(R x) { return done(mpfr_sqrt(r_, set(a_, x), MPFR_RNDN)); }

 private:
  static mpfr_ptr set(mpfr_ptr m, R v) {
    if constexpr (sizeof(R) == 16)
      mpfr_set_float128(m, v, MPFR_RNDN);
    else
      mpfr_set_d(m, static_cast<double>(v), MPFR_RNDN);
    return m;
  }
  R done(int inex) {
    inex = mpfr_check_range(r_, inex, MPFR_RNDN);
    mpfr_subnormalize(r_, inex, MPFR_RNDN);
    if constexpr (sizeof(R) == 4)
      return mpfr_get_flt(r_, MPFR_RNDN);
    else if constexpr (sizeof(R) == 8)
      return mpfr_get_d(r_, MPFR_RNDN);
    else
      return mpfr_get_float128(r_, MPFR_RNDN);
  }
  mpfr_exp_t emin_, emax_;
  mpfr_t a_, b_, c_, r_;
};

// x rounded to nearest in the narrower format R (a value of an exactly
// representable wider format, so mpfr's conversion rounds once).
template <class R, class W>
R narrow(W x) {
  mpfr_t m;
  mpfr_init2(m, 113);
  if constexpr (sizeof(W) == 16)
    mpfr_set_float128(m, x, MPFR_RNDN);
  else
    mpfr_set_d(m, x, MPFR_RNDN);
  R r;
  if constexpr (sizeof(R) == 4)
    r = mpfr_get_flt(m, MPFR_RNDN);
  else if constexpr (sizeof(R) == 8)
    r = mpfr_get_d(m, MPFR_RNDN);
  else
    r = mpfr_get_float128(m, MPFR_RNDN);
  mpfr_clear(m);
  // mpfr keeps no sign of a NaN and gives zero its own sign.
  return r;
}

}  // namespace tref

#endif  // TOOLS_REF_H
