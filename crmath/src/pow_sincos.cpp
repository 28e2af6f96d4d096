// pow and sincos, correctly rounded through MPFR: these are not called in
// inner loops, so exactness of the rounding (subnormals, overflow, flags)
// matters more than speed.  The special values follow C99 Annex F, as
// MPFR's functions do; a NaN operand comes back quieted.
#include "cr_round.hpp"
#include "cr_mp.hpp"
#include "crmath.h"

using namespace crm;

namespace {

// Sets an MPFR number (precision >= 113) from an unpacked value.
void mp_from(mpfr_t r, const Unpacked &u) {
  switch (u.cls) {
    case 0: mpfr_set_zero(r, u.sign ? -1 : 1); break;
    case 1: mp_set(r, u.sign, u.m, u.e); break;
    case 2: mpfr_set_inf(r, u.sign ? -1 : 1); break;
    default: mpfr_set_nan(r); break;
  }
}

// Evaluates f to format T; NaN results are the default NaN.
template <class T, class Fn> T eval_to(Fn f, unsigned &flags) {
  Rounded R{0, 0, false, 0};
  bool neg = false;
  int cls = mp_eval(fmt<T>, f, R, neg, flags);
  if (cls == 1) return dnan<T>();
  if (cls == 2) R.inf = true;
  else canon(fmt<T>, R);
  return pack<T>(neg, R);
}

template <class T> T pow_t(T x, T y) {
  Unpacked ux = unpack(x), uy = unpack(y);
  // pow(x, +-0) = 1 and pow(+1, y) = 1 for every x and y, NaNs included
  // (signaling ones too, without a flag, as the C library does).
  bool x_one = ux.cls == 1 && !ux.sign && ux.m == ((u128)1 << 112) && ux.e == -112;
  if (uy.cls == 0 || x_one) return (T)1;
  if (ux.cls == 5 || uy.cls == 5) { raise_flags(F_INVALID); return dnan<T>(); }
  if (ux.cls == 4 || uy.cls == 4) {
    raise_flags(F_INVALID);
    return ux.cls >= 3 ? quiet(x) : quiet(y);
  }
  if (ux.cls == 3 || uy.cls == 3) return ux.cls == 3 ? x : y;
  unsigned flags;
  T r;
  {
    EnvGuard g;
    mpfr_t a, b;
    mpfr_inits2(128, a, b, (mpfr_ptr)0);
    mp_from(a, ux);
    mp_from(b, uy);
    r = eval_to<T>([&](mpfr_ptr z) { return mpfr_pow(z, a, b, MPFR_RNDN); }, flags);
    mpfr_clears(a, b, (mpfr_ptr)0);
  }
  raise_flags(flags);
  return r;
}

template <class T> void sincos_t(T x, T *s, T *c) {
  Unpacked u = unpack(x);
  if (u.cls >= 2) {
    if (u.cls == 2 || u.cls == 4 || u.cls == 5) raise_flags(F_INVALID);
    T n = (u.cls == 3 || u.cls == 4) ? quiet(x) : dnan<T>();
    *s = n;
    *c = n;
    return;
  }
  if (u.cls == 0) {   // sin(+-0) = +-0, cos(+-0) = 1, exact
    *s = x;
    *c = (T)1;
    return;
  }
  unsigned fs, fc;
  T rs, rc;
  {
    EnvGuard g;
    mpfr_t a;
    mpfr_init2(a, 128);
    mp_from(a, u);
    rs = eval_to<T>([&](mpfr_ptr z) { return mpfr_sin(z, a, MPFR_RNDN); }, fs);
    rc = eval_to<T>([&](mpfr_ptr z) { return mpfr_cos(z, a, MPFR_RNDN); }, fc);
    mpfr_clear(a);
  }
  raise_flags(fs | fc);
  *s = rs;
  *c = rc;
}

} // namespace

#define CR_POW_DEFINE(NAME, T) \
  extern "C" CR_POW_SIGNATURE(NAME, T) { return pow_t<T>(x, y); }
#define CR_SINCOS_DEFINE(NAME, T) \
  extern "C" CR_SINCOS_SIGNATURE(NAME, T) { sincos_t<T>(x, s, c); }

CR_POW_ENTRIES(CR_POW_DEFINE)
CR_SINCOS_ENTRIES(CR_SINCOS_DEFINE)
