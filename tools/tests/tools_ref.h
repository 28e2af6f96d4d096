// tools_ref.h: what the tool tests add to the shared oracle: a value
// rounded once from binary128 (or binary64) to a narrower format, and bit
// equality that takes any two NaNs as equal (MPFR keeps no NaN payload).
#ifndef TOOLS_REF_H
#define TOOLS_REF_H

#include "qzt/testing/oracle.h"

namespace tref {

using quad = __float128;

template <class R>
bool same(R x, R y) {
  if (x != x || y != y) return x != x && y != y;
  return qt::same(x, y);
}

// x rounded to nearest in R.
template <class R, class W>
R narrow(W x) {
  qt::Mp m(x, 113);
  return qt::get<R>(m.v);
}

}  // namespace tref

#endif  // TOOLS_REF_H
