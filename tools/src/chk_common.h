// chk_common.h: what the quadruple-precision checkers (the SVD residual
// tables, the singular-value error table, the J-orthogonality checkers)
// share: the exact widening of their data to binary128, the norm fold, the
// relative value, the running maximum and the printed table row.
#ifndef QZT_TOOLS_CHK_COMMON_H
#define QZT_TOOLS_CHK_COMMON_H

#include <cstdint>
#include <string>
#include <string_view>

#include "crmath.h"
#include "q128.h"
#include "qzt/cx.h"
#include "rt.h"

namespace tools {

using crq::q128;
using qcx = qzt::cx<q128>;

// Binary32 and binary64 values (real, or both parts of a complex one)
// converted exactly to binary128.
inline q128 widen(float x) { return q128(x); }
inline q128 widen(double x) { return q128(x); }
template <class R>
qcx widen(const qzt::cx<R> &x) {
  return {widen(x.re), widen(x.im)};
}

// One step of a Frobenius norm: acc = hypot(acc, |x|), each hypotenuse
// correctly rounded; a complex entry's modulus is taken first.  The
// entries are binary128 (q128 or __float128).
inline q128 fold(q128 acc, q128 x) { return cr_hypotq(acc, x); }
template <class Q>
q128 fold(q128 acc, const qzt::cx<Q> &x) {
  return cr_hypotq(acc, cr_hypotq(q128(x.re), q128(x.im)));
}

// num / den, one rounded division, except that a numerator that compares
// equal to zero over a zero divisor is returned itself: exact agreement is
// 0, never 0/0.  Over a nonzero divisor the quotient keeps the divisor's
// sign (-0 for a negative one).  The comparison of the numerator signals: a
// NaN numerator raises invalid and is divided.
inline q128 relative(q128 num, q128 den) {
  if (num <= q128(0) && num >= q128(0) && den == q128(0)) return num;
  return num / den;
}

// The largest value of a table and its index (0 while there is none).  A
// value strictly greater than the largest so far replaces it, so ties keep
// the first index; the first NaN replaces it too and stays, so that a NaN
// row is never hidden behind a finite maximum.
struct Largest {
  q128 value = 0;
  std::int32_t index = 0;
  void take(q128 v, std::int32_t j) {
    if (crq::isnan(value)) return;
    if (crq::isnan(v) || v > value) {
      value = v;
      index = j;
    }
  }
};

// x rounded once to the printed type R and written in its field:
// ES25.17E3 for binary64, ES16.9E2 for binary32.
template <class R>
std::string value_field(q128 x);
template <>
inline std::string value_field<double>(q128 x) {
  return rt::fmt_ES(static_cast<double>(x), 25, 17, 3);
}
template <>
inline std::string value_field<float>(q128 x) {
  // Straight from binary128 to binary32: one rounding.
  return rt::fmt_ES(static_cast<float>(static_cast<__float128>(x)), 16, 9, 2);
}

// A line on standard output, flushed.
inline void write_flushed(std::string_view line) {
  rt::write_line(6, line);
  rt::flush(6);
}

// A table row: the index right-justified in 11 characters, a comma, the
// value field of R.
template <class R>
void write_row(std::int64_t j, q128 x) {
  write_flushed(rt::fmt_I(j, 11) + "," + value_field<R>(x));
}

}  // namespace tools

#endif  // QZT_TOOLS_CHK_COMMON_H
