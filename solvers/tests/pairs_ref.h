// pairs_ref.h: independent reference arithmetic for the pair-routine tests.
// Every operation of a routine's definition is evaluated with MPFR at the
// precision of the real type (round to nearest), so a routine's result can
// be checked bit for bit; values stay in the normal range in these tests.
#ifndef PAIRS_REF_H
#define PAIRS_REF_H

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#define MPFR_WANT_FLOAT128 1
#if !defined(__cpp_lib_float128) && !defined(_Float128)
#define _Float128 __float128
#endif
#include <mpfr.h>

#include "osj_types.h"

namespace ref {

using Q = __float128;

template <class R> constexpr int prec() {
  if constexpr (sizeof(R) == 4) return 24;
  else if constexpr (sizeof(R) == 8) return 53;
  else return 113;
}

template <class R> inline void set(mpfr_t x, R v) {
  if constexpr (sizeof(R) == 16) mpfr_set_float128(x, v, MPFR_RNDN);
  else mpfr_set_d(x, static_cast<double>(v), MPFR_RNDN);
}
template <class R> inline R get(mpfr_t x) {
  if constexpr (sizeof(R) == 4) return mpfr_get_flt(x, MPFR_RNDN);
  else if constexpr (sizeof(R) == 8) return mpfr_get_d(x, MPFR_RNDN);
  else return mpfr_get_float128(x, MPFR_RNDN);
}

// One rounded operation in the precision of R.
template <class R> struct Op {
  mpfr_t a, b, c, r;
  Op() {
    mpfr_inits2(prec<R>(), a, b, c, r, (mpfr_ptr)nullptr);
  }
  ~Op() { mpfr_clears(a, b, c, r, (mpfr_ptr)nullptr); }
  R fma(R x, R y, R z) {
    set(a, x); set(b, y); set(c, z);
    mpfr_fma(r, a, b, c, MPFR_RNDN);
    return get<R>(r);
  }
  R mul(R x, R y) {
    set(a, x); set(b, y);
    mpfr_mul(r, a, b, MPFR_RNDN);
    return get<R>(r);
  }
  R div(R x, R y) {
    set(a, x); set(b, y);
    mpfr_div(r, a, b, MPFR_RNDN);
    return get<R>(r);
  }
  R sqrt(R x) {
    set(a, x);
    mpfr_sqrt(r, a, MPFR_RNDN);
    return get<R>(r);
  }
  R hypot(R x, R y) {
    set(a, x); set(b, y);
    mpfr_hypot(r, a, b, MPFR_RNDN);
    return get<R>(r);
  }
};

template <class R> inline bool same(R x, R y) {
  return std::memcmp(&x, &y, sizeof(R)) == 0;
}
template <class R> inline bool same(osj::cplx<R> x, osj::cplx<R> y) {
  return same(x.re, y.re) && same(x.im, y.im);
}

// Random values with magnitudes in [2^lo, 2^hi) and random signs.
template <class R> inline R draw(std::mt19937_64 &rng, int lo, int hi) {
  std::uniform_real_distribution<double> u(0.5, 1.0);
  std::uniform_int_distribution<int> e(lo, hi - 1);
  std::bernoulli_distribution s(0.5);
  R v = static_cast<R>(u(rng));
  v = osj::scal2(v, e(rng) + 1);
  return s(rng) ? -v : v;
}
template <class W> inline W drawW(std::mt19937_64 &rng, int lo, int hi) {
  if constexpr (osj::is_complex_v<W>) {
    using R = osj::real_t<W>;
    return W{draw<R>(rng, lo, hi), draw<R>(rng, lo, hi)};
  } else {
    return draw<W>(rng, lo, hi);
  }
}

inline double to_d(Q x) { return static_cast<double>(x); }

}  // namespace ref

#endif  // PAIRS_REF_H
