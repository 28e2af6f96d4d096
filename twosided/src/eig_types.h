// eig_types.h: working types of the two-sided eigensolvers and what differs
// between their six members.  W is the element type of A, V and W (float,
// double, __float128, or cplx of one of them); real_t<W> its real type;
// wider_t<W> the next higher type, in which unscaled traces, norms and the
// residual are formed (binary64 for binary32, binary128 for the others).
#ifndef TSJ_EIG_TYPES_H
#define TSJ_EIG_TYPES_H

#include <cstdint>
#include <string>
#include <type_traits>

#include "osj_types.h"
#include "pair_util.h"
#include "qzt/cx.h"
#include "qzt/fp.h"
#include "rt.h"

namespace tsj {

// The numeric base: qzt::fp<R> the traits of a real type, qzt::cx<R> the
// complex element; the solvers' small helpers over them.
template <class R> using fp = qzt::fp<R>;
template <class R> using cplx = qzt::cx<R>;
using osj::at;
using osj::expo;   // frexp's exponent, 0 for 0
using osj::fabs_;
using osj::is_complex_v;
using osj::real_t;
using osj::scal2;  // x 2^k rounded once
using osj::pu::make;
using osj::pu::modulus;  // |x|, or the correctly rounded hypotenuse of the parts
using osj::pu::re;
using quad = __float128;

template <class W> struct wider { using type = quad; };
template <> struct wider<float> { using type = double; };
template <class R> struct wider<cplx<R>> { using type = cplx<typename wider<R>::type>; };
template <class W> using wider_t = typename wider<W>::type;

// The lower-case precision letter of a member (s, d, x, c, z, w).
template <class W> constexpr char letter() {
  using R = real_t<W>;
  constexpr bool c = is_complex_v<W>;
  if constexpr (std::is_same_v<R, float>) return c ? 'c' : 's';
  else if constexpr (std::is_same_v<R, double>) return c ? 'z' : 'd';
  else return c ? 'w' : 'x';
}

// The scientific form ESw.dEe of a member's reals: 16.9E2 (binary32),
// 25.17E3 (binary64), 45.36E4 (binary128).
template <class W> struct sci {
  static constexpr bool s = std::is_same_v<real_t<W>, float>;
  static constexpr bool d = std::is_same_v<real_t<W>, double>;
  static constexpr int w = s ? 16 : d ? 25 : 45;
  static constexpr int digits = s ? 9 : d ? 17 : 36;
  static constexpr int e = s ? 2 : d ? 3 : 4;
};

// A real of the member's type or of the next higher one in the member's
// scientific form.
template <class W, class T> inline std::string sci_text(T x) {
  return rt::fmt_ES(x, sci<W>::w, sci<W>::digits, sci<W>::e);
}

// The conjugate (the value itself for a real element).
template <class R> inline R conj(R x) { return x; }
template <class R> inline cplx<R> conj(cplx<R> x) { return {x.re, -x.im}; }
template <class R> inline R neg(R x) { return -x; }
template <class R> inline cplx<R> neg(cplx<R> x) { return {-x.re, -x.im}; }

// An element widened exactly to the next higher type and multiplied there by
// 2^k (exact unless the result leaves the normal range).
template <class W> inline wider_t<W> widen(W x, int k = 0) {
  using H = real_t<wider_t<W>>;
  if constexpr (is_complex_v<W>)
    return {scal2(static_cast<H>(x.re), k), scal2(static_cast<H>(x.im), k)};
  else
    return scal2(static_cast<H>(x), k);
}

}  // namespace tsj

// The six members of a family, with their working types: real first.
#define QZT_TSJ_EACH_W(X) \
  X(float) X(double) X(__float128) X(cplx<float>) X(cplx<double>) X(cplx<__float128>)

#endif  // TSJ_EIG_TYPES_H
