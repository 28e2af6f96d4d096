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
#include <cmath>

#include <quadmath.h>

#include "crmath.h"
#include "qzt_arith.h"

namespace {

template <class T> struct det_traits;

template <> struct det_traits<float> {
  static constexpr int emax = 128;
  static float split(float x, int *e) { return std::frexp(x, e); }
  static float scale(float x, int s) { return std::scalbn(x, s); }
  static float fma(float a, float b, float c) { return std::fma(a, b, c); }
};

template <> struct det_traits<double> {
  static constexpr int emax = 1024;
  static double split(double x, int *e) { return std::frexp(x, e); }
  static double scale(double x, int s) { return std::scalbn(x, s); }
  static double fma(double a, double b, double c) { return std::fma(a, b, c); }
};

template <> struct det_traits<__float128> {
  static constexpr int emax = 16384;
  static __float128 split(__float128 x, int *e) { return frexpq(x, e); }
  static __float128 scale(__float128 x, int s) { return scalbnq(x, s); }
  static __float128 fma(__float128 a, __float128 b, __float128 c) { return cr_fmaq(a, b, c); }
};

template <class T>
T det(const T *a, const T *b, const T *c, const T *d, T *m, int *e)
{
  using tr = det_traits<T>;
  int ea, eb, ec, ed;
  const T fa = tr::split(*a, &ea);
  const T fb = tr::split(*b, &eb);
  const T fc = tr::split(*c, &ec);
  const T fd = tr::split(*d, &ed);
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
    const T f = tr::split(P, &k);
    *m = f;
    *e = EP + k;
    return tr::scale(f, *e);
  }
  if (P == T(0)) {
    int k;
    const T f = tr::split(-Q, &k);
    *m = f;
    *e = EQ + k;
    return tr::scale(f, *e);
  }
  const int delta = EQ - EP;
  int t = (delta < tr::emax + 1) ? 0 : delta - tr::emax;
  if (t & 1)
    ++t;
  const T fa1 = tr::scale(fa, -(t / 2));
  const T fd1 = tr::scale(fd, -(t / 2));
  const int delta1 = delta - t;
  const T r = tr::fma(-fb, fc, Q);                       // Q - fb*fc, exact
  const T s = tr::fma(fa1, fd1, -tr::scale(Q, delta1));  // fa'*fd' - Q*2^delta'
  const T v = tr::fma(r + r, tr::scale(T(0.5), delta1), s);  // s + r*2^delta'
  int k;
  const T f = tr::split(v, &k);
  *m = f;
  *e = EP + t + k;
  return tr::scale(f, *e);
}

}  // namespace

extern "C" float QZT_SDET(const float *a, const float *b, const float *c, const float *d,
                          float *m, int *e)
{
  return det(a, b, c, d, m, e);
}

extern "C" double QZT_DDET(const double *a, const double *b, const double *c,
                           const double *d, double *m, int *e)
{
  return det(a, b, c, d, m, e);
}

extern "C" __float128 QZT_XDET(const __float128 *a, const __float128 *b,
                               const __float128 *c, const __float128 *d, __float128 *m,
                               int *e)
{
  return det(a, b, c, d, m, e);
}
