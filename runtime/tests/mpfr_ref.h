// mpfr_ref.h: MPFR as the exact reference for the decimal conversions.
#ifndef QZT_RT_MPFR_REF_H
#define QZT_RT_MPFR_REF_H

#include <mpfr.h>

#include <string>

// libmpfr is built with binary128 support, but its header offers these only
// to C code that names _Float128, which g++ 12 does not know.
extern "C" int mpfr_set_float128(mpfr_ptr, __float128, mpfr_rnd_t);
extern "C" __float128 mpfr_get_float128(mpfr_srcptr, mpfr_rnd_t);

// An MPFR number of the given precision, freed on scope exit.
struct Mp {
  mpfr_t v;
  explicit Mp(mpfr_prec_t prec) { mpfr_init2(v, prec); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp &) = delete;
  Mp &operator=(const Mp &) = delete;
};

// The exact value x (any of the binary formats, passed as binary128 or x87,
// both exact) printed by MPFR with d digits after the point in %e style,
// rounded to nearest: "d.ddd...e+x".
inline std::string mpfr_sci(__float128 x, int d) {
  Mp m(113);
  mpfr_set_float128(m.v, x, MPFR_RNDN);
  char *s = nullptr;
  mpfr_asprintf(&s, "%.*RNe", d, m.v);
  std::string r(s);
  mpfr_free_str(s);
  return r;
}

inline std::string mpfr_sci(long double x, int d) {
  Mp m(64);
  mpfr_set_ld(m.v, x, MPFR_RNDN);
  char *s = nullptr;
  mpfr_asprintf(&s, "%.*RNe", d, m.v);
  std::string r(s);
  mpfr_free_str(s);
  return r;
}

#endif  // QZT_RT_MPFR_REF_H
