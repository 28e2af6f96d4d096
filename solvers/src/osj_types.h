// osj_types.h: working types of the one-sided solvers and their traits.
// W is the working type (float, double, __float128, or cplx of one of them);
// real_t<W> is the real type of the same precision.
#ifndef OSJ_TYPES_H
#define OSJ_TYPES_H

#include <type_traits>

namespace osj {

// A complex element: real part followed by imaginary part, as in the data sets.
template <class R>
struct cplx {
  R re, im;
};

template <class W> struct real_of { using type = W; };
template <class R> struct real_of<cplx<R>> { using type = R; };
template <class W> using real_t = typename real_of<W>::type;

template <class W> inline constexpr bool is_complex_v = false;
template <class R> inline constexpr bool is_complex_v<cplx<R>> = true;

}  // namespace osj

#endif  // OSJ_TYPES_H
