// gentypes.h: small helpers of the test-data generators and checkers: the
// integer type, the finiteness test without IEEE flags, and the letters that
// name an element kind in routine names and labels.
#ifndef GEN_GENTYPES_H
#define GEN_GENTYPES_H

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "qla.h"
#include "qzt/cx.h"
#include "qzt/fp.h"

namespace gen_common {

using i64 = std::int64_t;
using quad = __float128;

template <class T>
struct is_cx : std::false_type {};
template <class R>
struct is_cx<qzt::cx<R>> : std::true_type {};
template <class T>
inline constexpr bool is_cx_v = is_cx<T>::value;

// The real type of an element (itself for a real element).
template <class T>
struct real_of {
  using type = T;
};
template <class R>
struct real_of<qzt::cx<R>> {
  using type = R;
};
template <class T>
using real_t = typename real_of<T>::type;

// A classification on the encoding, not a comparison: raises no flag, also
// for a NaN.
template <class R>
inline bool is_finite(R x) {
  return qzt::fp<R>::finite(x);
}

// A binary128 element (real, or complex with members re and im) rounded
// once to nearest into the working type W, a complex one part by part.
template <class W, class Q>
inline W rounded(const Q &q) {
  using R = real_t<W>;
  if constexpr (is_cx_v<W>)
    return W{static_cast<R>(q.re), static_cast<R>(q.im)};
  else
    return static_cast<R>(q);
}

// A working-type element widened exactly to binary128 (qcx for a complex one).
template <class W>
inline auto widened(const W &x) {
  if constexpr (is_cx_v<W>)
    return qcx{x.re, x.im};
  else
    return static_cast<quad>(x);
}

// s + |z|^2 as the checkers accumulate a sum of squares: s + z*z for a real
// z, (s + re*re) + im*im for a complex one, every operation rounded, in
// binary128 (the linear algebra's working type qla::wreal, or __float128).
template <class S, class Q>
inline S add_squares(S s, const Q &z) {
  if constexpr (is_cx_v<Q>)
    return (s + z.re * z.re) + z.im * z.im;
  else
    return s + z * z;
}

// The kind letter of an element in the data-set routine names: I, S, D, Q,
// C, Z.
template <class T>
constexpr char kind_letter() {
  if constexpr (std::is_same_v<T, i64>) return 'I';
  else if constexpr (std::is_same_v<T, float>) return 'S';
  else if constexpr (std::is_same_v<T, double>) return 'D';
  else if constexpr (std::is_same_v<T, quad>) return 'Q';
  else if constexpr (std::is_same_v<T, qzt::cx<float>>) return 'C';
  else {
    static_assert(std::is_same_v<T, qzt::cx<double>>, "no data-set kind");
    return 'Z';
  }
}

}  // namespace gen_common

#endif  // GEN_GENTYPES_H
