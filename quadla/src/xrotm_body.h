// The body of XROTM and its four specialisations: [x y] := [x y]*G (side
// "R") or the rows x, y := G*[x; y] (side "L"), G = [[A, C], [B, D]] with A,
// D real.  Real off-diagonal entries take part as (value, +0), so every
// specialisation performs the operations of the complex-complex one.  The
// diagonal entries +1, 0, -1 select one of nine special loops (status
// 1 + 3a + d) in which the products with A and D are left out.
#ifndef QLA_XROTM_BODY_H
#define QLA_XROTM_BODY_H

#include "qla.h"

namespace qla {

inline wcx as_cx(wreal v) { return wcx{v, 0}; }
inline wcx as_cx(wcx v) { return v; }

// One loop per case; x' and y' from the elements read before either store.
template <int CASE>
void xrotm_loop(i64 n, wcx *x, i64 incx, wcx *y, i64 incy, wcx a, wcx e, wcx f, wcx d) {
  for (i64 i = 0, ix = start(n, incx), iy = start(n, incy); i < n; ++i, ix += incx, iy += incy) {
    const wcx xi = x[ix], yi = y[iy];
    const wcx ey = yi * e, fx = xi * f;
    wcx xn, yn;
    constexpr int ca = CASE == 0 ? -1 : (CASE - 1) / 3, cd = CASE == 0 ? -1 : (CASE - 1) % 3;
    if constexpr (ca == 0) xn = xi + ey;
    else if constexpr (ca == 1) xn = ey;
    else if constexpr (ca == 2) xn = ey - xi;
    else xn = xi * a + ey;
    if constexpr (cd == 0) yn = fx + yi;
    else if constexpr (cd == 1) yn = fx;
    else if constexpr (cd == 2) yn = fx - yi;
    else yn = fx + yi * d;
    x[ix] = xn;
    y[iy] = yn;
  }
}

inline int diag_class(wreal v) {
  if (v == 1) return 0;
  if (v == 0) return 1;
  if (v == -1) return 2;
  return -1;
}

template <class TB, class TC>
void xrotm_body(const char *side, i64 n, wcx *x, i64 incx, wcx *y, i64 incy, wreal a, TB b,
                TC c, wreal d, i64 *info) {
  *info = n < 0 ? -2 : 0;
  const bool left = opt(side, "L");
  if (!left && !opt(side, "R")) {
    *info = -1;
    return;
  }
  if (n <= 0) return;
  int cs = 0;
  const int ka = diag_class(a);
  if (ka >= 0) {
    const int kd = diag_class(d);
    if (kd >= 0) cs = 1 + 3 * ka + kd;
  }
  *info = cs;
  const wcx bb = as_cx(b), cc = as_cx(c);
  const wcx e = left ? cc : bb, f = left ? bb : cc;
  const wcx ca = as_cx(a), cd = as_cx(d);
  switch (cs) {
    case 1: xrotm_loop<1>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 2: xrotm_loop<2>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 3: xrotm_loop<3>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 4: xrotm_loop<4>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 5: xrotm_loop<5>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 6: xrotm_loop<6>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 7: xrotm_loop<7>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 8: xrotm_loop<8>(n, x, incx, y, incy, ca, e, f, cd); break;
    case 9: xrotm_loop<9>(n, x, incx, y, incy, ca, e, f, cd); break;
    default: xrotm_loop<0>(n, x, incx, y, incy, ca, e, f, cd); break;
  }
}

}  // namespace qla

#endif
