// jaev2.cpp: ?JAEV2, the support library's eigen kernels qzt_?ljev2 behind
// LAPACK's ?LAEV2 argument list.
#include "jaev2.h"

#include "qzt.h"

namespace heig {

namespace {

// The kernels by element type; inputs passed as copies.
inline int ljev2(double a11, double a22, double a21, double &cs, double &sn, double &l1,
                 double &l2, int &es) {
  return qzt_dljev2(&a11, &a22, &a21, &cs, &sn, &l1, &l2, &es);
}
inline int ljev2(float a11, float a22, float a21, float &cs, float &sn, float &l1, float &l2,
                 int &es) {
  return qzt_sljev2(&a11, &a22, &a21, &cs, &sn, &l1, &l2, &es);
}
inline int ljev2(double a11, double a22, double a21r, double a21i, double &cs, double &snr,
                 double &sni, double &l1, double &l2, int &es) {
  return qzt_zljev2(&a11, &a22, &a21r, &a21i, &cs, &snr, &sni, &l1, &l2, &es);
}
inline int ljev2(float a11, float a22, float a21r, float a21i, float &cs, float &snr,
                 float &sni, float &l1, float &l2, int &es) {
  return qzt_cljev2(&a11, &a22, &a21r, &a21i, &cs, &snr, &sni, &l1, &l2, &es);
}

// l * 2^es with one rounding; binary32 through an exact binary64 product.
inline double unscale(double l, int es) { return fp<double>::scale(l, es); }
inline float unscale(float l, int es) {
  return static_cast<float>(fp<double>::scale(static_cast<double>(l), es));
}

// The fixed result of a rejected matrix: cosine 1 and both eigenvalues zero. The sine is left to
// the caller, because it is an R in the real version and a cx<R> in the complex one.
template <class R> inline void failed(R &rt1, R &rt2, R &cs1) {
  cs1 = R(1);
  rt1 = R(0);
  rt2 = R(0);
}

}  // namespace

// The kernel wants both diagonal entries before the off-diagonal one, hence the order a, c, b. A
// real B is its own conjugate, so it goes in unchanged.
template <class R>
void jaev2(const R &a, const R &b, const R &c, R &rt1, R &rt2, R &cs1, R &sn1) {
  int es = 0;  // sine mode
  // A negative return is the failure signal; whatever the kernel stored is then overwritten, so
  // the caller sees no partial result.
  if (ljev2(a, c, b, cs1, sn1, rt1, rt2, es) < 0) {
    failed(rt1, rt2, cs1);
    sn1 = R(0);
    return;
  }
  // es now holds the exponent still to be applied to both eigenvalues: rt1 = 3 with es = 2 stands
  // for 12. Cosine and sine carry no such factor.
  if (es != 0) {
    rt1 = unscale(rt1, es);
    rt2 = unscale(rt2, es);
  }
}

template <class R>
void jaev2(const cx<R> &a, const cx<R> &b, const cx<R> &c, R &rt1, R &rt2, R &cs1,
           cx<R> &sn1) {
  int es = 0;  // sine mode
  // The kernel's a21 is the lower entry conj(B): the sign bit of Im B flipped.
  const int r = ljev2(a.re, c.re, b.re, -b.im, cs1, sn1.re, sn1.im, rt1, rt2, es);
  // The kernel receives only the real parts of A and C, so their imaginary parts must be tested
  // here. A NaN compares unequal to 0 and is rejected too, while -0 passes.
  if (r < 0 || a.im != 0 || c.im != 0) {
    failed(rt1, rt2, cs1);
    sn1 = {R(0), R(0)};
    return;
  }
  if (es != 0) {
    rt1 = unscale(rt1, es);
    rt2 = unscale(rt2, es);
  }
}

#define QZT_JAEV2_INSTANTIATE(NAME, R) \
  template void jaev2<R>(const R &, const R &, const R &, R &, R &, R &, R &);
QZT_JAEV2_ENTRIES(QZT_JAEV2_INSTANTIATE)
#define QZT_JAEV2_COMPLEX_INSTANTIATE(NAME, R)                                           \
  template void jaev2<R>(const cx<R> &, const cx<R> &, const cx<R> &, R &, R &, R &, \
                         cx<R> &);
QZT_JAEV2_COMPLEX_ENTRIES(QZT_JAEV2_COMPLEX_INSTANTIATE)

}  // namespace heig

// The C entry points dereference all seven arguments unconditionally, so each pointer must be
// valid.
#define QZT_JAEV2_DEFINE(NAME, R) \
  extern "C" QZT_JAEV2_SIGNATURE(NAME, R) { heig::jaev2<R>(*a, *b, *c, *rt1, *rt2, *cs1, *sn1); }
QZT_JAEV2_ENTRIES(QZT_JAEV2_DEFINE)
#define QZT_JAEV2_COMPLEX_DEFINE(NAME, R)                           \
  extern "C" QZT_JAEV2_COMPLEX_SIGNATURE(NAME, R) {                 \
    heig::jaev2<R>(*a, *b, *c, *rt1, *rt2, *cs1, *sn1);             \
  }
QZT_JAEV2_COMPLEX_ENTRIES(QZT_JAEV2_COMPLEX_DEFINE)
