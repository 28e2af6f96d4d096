// osj_types.h: working types of the one-sided solvers and their traits.
// W is the working type (float, double, crq::q128, or cplx of one of them);
// real_t<W> is the real type of the same precision.
#ifndef OSJ_TYPES_H
#define OSJ_TYPES_H

#include <cstddef>
#include <type_traits>

#include "qzt/cx.h"
#include "qzt/fp.h"
#include "q128.h"

namespace osj {

// A complex element: real part followed by imaginary part, as in the data sets.
template <class R> using cplx = qzt::cx<R>;

template <class W> struct real_of { using type = W; };
template <class R> struct real_of<cplx<R>> { using type = R; };
template <class W> using real_t = typename real_of<W>::type;

template <class W> inline constexpr bool is_complex_v = false;
template <class R> inline constexpr bool is_complex_v<cplx<R>> = true;

// Element offset of entry (i, j), 0-based, of a column-major array: 64-bit,
// so that no product of the dimensions wraps.
inline std::ptrdiff_t at(int i, int j, int ld) {
  return static_cast<std::ptrdiff_t>(i) + static_cast<std::ptrdiff_t>(j) * ld;
}

// The real type's traits (qzt::fp) under the names the solvers use: the
// frexp exponents of the largest finite value (emax) and of the smallest
// normal (emin), the unit roundoff, and the bound of the hyperbolic tangent.
template <class R> struct rtraits {
  using F = qzt::fp<R>;
  static constexpr int emax = F::max_exp;
  static constexpr int emin = F::min_exp;  // smallest normal is 2^(emin-1)
  [[gnu::always_inline]] static R fma(R a, R b, R c) { return F::fma(a, b, c); }
  static R sqrt(R x) { return F::sqrt(x); }
  static R hypot(R x, R y) { return F::hypot(x, y); }
  static R huge() { return F::huge; }
  static R eps() { return F::eps; }
  static R bound() {
    if constexpr (std::is_same_v<R, float>)
      return 0.8f;
    else if constexpr (std::is_same_v<R, double>)
      return 0.8;
    else
      return 0.8Q;
  }
  static bool isfinite(R x) { return F::finite(x); }
  static R frexp(R x, int *e) { return F::frexp(x, e); }
  static R ldexp(R x, int e) { return F::scale(x, e); }
};

// |x| by clearing the sign bit (no comparison, so no invalid flag on NaN).
template <class R> inline R fabs_(R x) { return qzt::fp<R>::abs(x); }

// Binary exponent e with x = f*2^e, 0.5 <= |f| < 1; 0 for x = 0.
template <class R> inline int expo(R x) {
  int e = 0;
  (void)rtraits<R>::frexp(x, &e);
  return e;
}

// x*2^k, exact unless the result leaves the normal range (then rounded once).
template <class R> inline R scal2(R x, int k) { return rtraits<R>::ldexp(x, k); }

}  // namespace osj

// Applies the macro X to each of the six working types (explicit
// instantiations; used inside namespace osj).
#define OSJ_EACH_W(X) \
  X(float) X(double) X(crq::q128) X(cplx<float>) X(cplx<double>) X(cplx<crq::q128>)

#endif  // OSJ_TYPES_H
