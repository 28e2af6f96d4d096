// MPFR helpers for the rare exact slow paths and for the functions that are
// evaluated through MPFR (pow, sincos).  Values pass as sign, integer
// significand and binary exponent, so no floating-point conversion is done.
#ifndef CR_MP_HPP
#define CR_MP_HPP

#include <gmp.h>
#include <mpfr.h>
#include <fenv.h>
#include "cr_round.hpp"

namespace crm {

// x = (-1)^sign * m * 2^e exactly (x must have precision >= bits of m).
static inline void mp_set(mpfr_t x, bool sign, u128 m, int e) {
  mpz_t z;
  mpz_init(z);
  uint64_t w[2] = {(uint64_t)m, (uint64_t)(m >> 64)};
  mpz_import(z, 2, -1, 8, 0, 0, w);
  mpfr_set_z_2exp(x, z, e, MPFR_RNDN);
  if (sign) mpfr_neg(x, x, MPFR_RNDN);
  mpz_clear(z);
}

// Regular nonzero x with at most 128 significant bits: |x| = m * 2^e.
static inline void mp_get(mpfr_srcptr x, u128 &m, int &e) {
  mpz_t z;
  mpz_init(z);
  e = (int)mpfr_get_z_2exp(z, x);
  mpz_abs(z, z);
  // Strip trailing zeros so that m fits.
  mp_bitcnt_t tz = mpz_scan1(z, 0);
  mpz_tdiv_q_2exp(z, z, tz);
  e += (int)tz;
  uint64_t w[2] = {0, 0};
  size_t cnt = 0;
  mpz_export(w, &cnt, -1, 8, 0, 0, z);
  m = ((u128)w[1] << 64) | w[0];
  mpz_clear(z);
}

// Evaluates y = f(...) correctly rounded to the format F, subnormals and
// overflow included, with the IEEE flags the correctly rounded result
// raises.  f(y) computes into y (precision F.p) with round to nearest and
// returns the ternary value.  Returns the class: 0 finite (R valid), 1 NaN,
// 2 infinity (sign in *neg), with *flags set.
template <class Fn>
int mp_eval(const Fmt &F, Fn f, Rounded &R, bool &neg, unsigned &flags) {
  mpfr_exp_t emin0 = mpfr_get_emin(), emax0 = mpfr_get_emax();
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_t y;
  mpfr_init2(y, F.p);
  mpfr_clear_flags();
  int t = f(y);
  flags = 0;
  int cls = 0;
  if (mpfr_divby0_p()) flags |= F_DIVZERO;
  if (mpfr_nan_p(y)) {
    cls = 1;
    if (mpfr_nanflag_p()) flags |= F_INVALID;
  } else if (mpfr_inf_p(y)) {
    cls = 2;
    neg = mpfr_signbit(y) != 0;
    if (t) flags |= F_OVERFLOW | F_INEXACT;   // beyond even MPFR's range
  } else if (mpfr_zero_p(y)) {
    neg = mpfr_signbit(y) != 0;
    R = Rounded{0, 0, false, 0};
    if (t) flags |= F_INEXACT | F_UNDERFLOW;
  } else {
    neg = mpfr_signbit(y) != 0;
    long E = (long)mpfr_get_exp(y) - 1;   // y in [2^E, 2^(E+1))
    if (E > F.emax) {
      cls = 2;
      flags |= F_OVERFLOW | F_INEXACT;
    } else if (E >= F.emin) {
      R.inf = false;
      mp_get(y, R.m, R.e);
      if (t) flags |= F_INEXACT;
    } else {
      // Tiny after rounding: round the exact value again on the subnormal grid.
      mpfr_set_emin(F.emin - F.p + 2);
      mpfr_clear_flags();
      t = f(y);
      t = mpfr_check_range(y, t, MPFR_RNDN);
      t = mpfr_subnormalize(y, t, MPFR_RNDN);
      R.inf = false;
      if (mpfr_zero_p(y)) { R.m = 0; R.e = 0; }
      else mp_get(y, R.m, R.e);
      if (t) flags |= F_INEXACT | F_UNDERFLOW;
    }
  }
  R.flags = flags & (F_INEXACT | F_UNDERFLOW | F_OVERFLOW);
  mpfr_clear(y);
  mpfr_set_emin(emin0);
  mpfr_set_emax(emax0);
  return cls;
}

// Brings a rounded significand into the layout of pack_*: for normal
// results the leading bit at p-1, for subnormal ones the exponent at the
// minimum.
static inline void canon(const Fmt &F, Rounded &R) {
  if (R.inf || R.m == 0) return;
  int q = F.emin - (F.p - 1);
  int top = 127 - clz128(R.m);
  int want = F.p - 1;
  if (R.e + top - want < q) want = top + (R.e - q);   // subnormal: exponent q
  if (top < want) { R.m <<= (want - top); R.e -= (want - top); }
  else if (top > want) { R.m >>= (top - want); R.e += (top - want); }
}

// Runs MPFR code with the floating-point environment saved and restored,
// so that only the flags we raise afterwards are visible.
struct EnvGuard {
  fenv_t env;
  EnvGuard() { fegetenv(&env); }
  ~EnvGuard() { fesetenv(&env); }
};

} // namespace crm

#endif
