// qzt_det.cpp: scaled 2x2 determinant a*d - b*c as fraction and exponent,
// QZT_SDET (binary32), QZT_DDET (binary64), QZT_XDET (binary128).
//
//   a, b, c, d  in:  the entries (finite);
//   m           out: the fraction of a*d - b*c, 0.5 <= |m| < 1, or 0;
//   e           out: its power-of-two exponent;
//   result:          m*2^e rounded to the working type (may overflow or
//                    underflow while (m, e) still holds the value).
//
// Every input is split into a fraction in [0.5, 1) and an exponent; the two
// products of fractions P = fa*fd and Q = fb*fc lie in [0.25, 1) unless an
// input is zero.  With delta = E_Q - E_P, the difference is
// 2^E_P * (fa*fd - Q*2^delta - r*2^delta), r = fb*fc - Q exact by an fma.
// When delta exceeds the largest exponent emax, both fa and fd give up half
// of the excess t (made even), so that Q*2^(delta-t) < 2^emax stays finite.
#include "qzt/fp.h"
#include "qzt_arith.h"

namespace {

template <class T>
T det(const T *a, const T *b, const T *c, const T *d, T *m, int *e)
{
  using tr = qzt::fp<T>;
  int ea, eb, ec, ed;
  const T fa = tr::frexp(*a, &ea);
  const T fb = tr::frexp(*b, &eb);
  const T fc = tr::frexp(*c, &ec);
  const T fd = tr::frexp(*d, &ed);
  const T P = fa * fd;
  const T Q = fb * fc;
  const int EP = ea + ed;
  const int EQ = eb + ec;
  *m = P;
  if (Q == T(0)) {
    if (P == T(0)) {
      *e = 0;
      return P;
    }
    int k;
    const T f = tr::frexp(P, &k);
    *m = f;
    *e = EP + k;
    return tr::scale(f, *e);
  }
  if (P == T(0)) {
    int k;
    const T f = tr::frexp(-Q, &k);
    *m = f;
    *e = EQ + k;
    return tr::scale(f, *e);
  }
  const int delta = EQ - EP;
  int t = (delta < tr::max_exp + 1) ? 0 : delta - tr::max_exp;
  if (t & 1)
    ++t;
  const T fa1 = tr::scale(fa, -(t / 2));
  const T fd1 = tr::scale(fd, -(t / 2));
  const int delta1 = delta - t;
  const T r = tr::fma(-fb, fc, Q);                       // Q - fb*fc, exact
  const T s = tr::fma(fa1, fd1, -tr::scale(Q, delta1));  // fa'*fd' - Q*2^delta'
  const T v = tr::fma(r + r, tr::scale(T(0.5), delta1), s);  // s + r*2^delta'
  int k;
  const T f = tr::frexp(v, &k);
  *m = f;
  *e = EP + t + k;
  return tr::scale(f, *e);
}

}  // namespace

#define QZT_DET_DEFINE(NAME, T) \
  extern "C" QZT_DET_SIGNATURE(NAME, T) { return det(a, b, c, d, m, e); }

QZT_DET_ENTRIES(QZT_DET_DEFINE)
