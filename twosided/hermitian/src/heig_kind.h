// heig_kind.h: what the two Hermitian Jacobi members (ZJAEVD and zeigrot
// over binary64, CJAEVD and ceigrot over binary32) need to know about their
// real type R beyond qzt::fp<R>: the constants of the driver, the number
// layouts of the messages and of the eigenvalue lines, the wider type in
// which eigenvalues are unscaled, and the scaling of the pivot search's
// filter.
#ifndef HEIG_KIND_H
#define HEIG_KIND_H

#include <bit>
#include <cstdint>
#include <limits>

#include "qzt/cx.h"
#include "qzt/fp.h"

namespace heig {

template <class R>
using cx = qzt::cx<R>;
template <class R>
using fp = qzt::fp<R>;

// A scientific number layout ESw.dEe: a blank or a minus sign, one digit,
// a point, d fraction digits, E, the exponent's sign and e digits.
struct Layout {
  int w, d, e;
};

template <class R> struct kind;

template <> struct kind<double> {
  using wide = __float128;               // eigenvalues unscaled exactly
  static constexpr int target = 1020;    // T: exponent of HUGE minus 4
  static constexpr int s_width = 5;      // width of S and of the scaling exponent
  static constexpr Layout num{25, 17, 3};   // trace, matrix print, short eigenvalues
  static constexpr Layout wide_num{45, 36, 4};
  // Squared moduli of the pivot search's filter (jaevd_pivot.h), in
  // binary64, of the parts times 2^-512; trusted above 2^-900.
  static constexpr double square_scale = 0x1p-512;
  static constexpr double square_floor = 0x1p-900;
};

template <> struct kind<float> {
  using wide = double;
  static constexpr int target = 124;
  static constexpr int s_width = 4;
  static constexpr Layout num{16, 9, 2};
  static constexpr Layout wide_num{25, 17, 3};
  // The squares of binary32 parts in binary64 are exact and normal.
  static constexpr double square_scale = 1;
  static constexpr double square_floor = 0;
};

// The magnitude of x as its encoding without the sign bit, 0 for an
// infinity or a NaN: the larger of two such keys belongs to the larger
// finite magnitude, and forming it raises no flag.
template <class R> inline typename fp<R>::bits_t finite_key(R x) {
  using B = typename fp<R>::bits_t;
  constexpr B inf = std::bit_cast<B>(std::numeric_limits<R>::infinity());
  const B b = fp<R>::bits(x) & ~fp<R>::sign_bit;
  return b < inf ? b : B(0);
}

}  // namespace heig

#endif  // HEIG_KIND_H
