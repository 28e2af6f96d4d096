// ljt2.cpp: the 2x2 kernel wrappers xLJTU2 and xLJTV2.
#include "ljt2.h"

#include "qzt.h"

namespace osj {

namespace {

// The support library's kernels by element type.  Every argument goes by
// address; the inputs are passed as copies.  The binary128 kernels take
// __float128 arguments: a q128 has the same bits.
inline __float128 *qp(crq::q128 &x) { return reinterpret_cast<__float128 *>(&x); }
// One overload per element type lets the templates below call a single name; a complex
// off-diagonal entry arrives as two reals and so selects the nine-argument form. Because a, b and
// c are by-value copies, the kernel gets no pointer to the caller's a21.
inline int lju2(float a, float b, float c, float &cs, float &sn, float &tn, int &es) {
  return qzt_slju2(&a, &b, &c, &cs, &sn, &tn, &es);
}
inline int lju2(double a, double b, double c, double &cs, double &sn, double &tn, int &es) {
  return qzt_dlju2(&a, &b, &c, &cs, &sn, &tn, &es);
}
// The by-value parameters are named objects, so qp can bind its non-const reference to them even
// though the caller's diagonal is const.
inline int lju2(crq::q128 a, crq::q128 b, crq::q128 c, crq::q128 &cs,
                crq::q128 &sn, crq::q128 &tn, int &es) {
  return qzt_xlju2(qp(a), qp(b), qp(c), qp(cs), qp(sn), qp(tn), &es);
}
inline int lju2(float a, float b, float cr, float ci, float &cs, float &sr,
                float &si, float &tn, int &es) {
  return qzt_clju2(&a, &b, &cr, &ci, &cs, &sr, &si, &tn, &es);
}
inline int lju2(double a, double b, double cr, double ci, double &cs,
                double &sr, double &si, double &tn, int &es) {
  return qzt_zlju2(&a, &b, &cr, &ci, &cs, &sr, &si, &tn, &es);
}
inline int lju2(crq::q128 a, crq::q128 b, crq::q128 cr, crq::q128 ci,
                crq::q128 &cs, crq::q128 &sr, crq::q128 &si, crq::q128 &tn,
                int &es) {
  return qzt_wlju2(qp(a), qp(b), qp(cr), qp(ci), qp(cs), qp(sr), qp(si), qp(tn), &es);
}

// Unlike in lju2, th and es both carry input here: ljtv2 puts the bound in th and -1 in es before
// the call.
inline int ljv2(float a, float b, float c, float &ch, float &sh, float &th, int &es) {
  return qzt_sljv2(&a, &b, &c, &ch, &sh, &th, &es);
}
inline int ljv2(double a, double b, double c, double &ch, double &sh, double &th, int &es) {
  return qzt_dljv2(&a, &b, &c, &ch, &sh, &th, &es);
}
inline int ljv2(crq::q128 a, crq::q128 b, crq::q128 c, crq::q128 &ch,
                crq::q128 &sh, crq::q128 &th, int &es) {
  return qzt_xljv2(qp(a), qp(b), qp(c), qp(ch), qp(sh), qp(th), &es);
}
inline int ljv2(float a, float b, float cr, float ci, float &ch, float &sr,
                float &si, float &th, int &es) {
  return qzt_cljv2(&a, &b, &cr, &ci, &ch, &sr, &si, &th, &es);
}
inline int ljv2(double a, double b, double cr, double ci, double &ch,
                double &sr, double &si, double &th, int &es) {
  return qzt_zljv2(&a, &b, &cr, &ci, &ch, &sr, &si, &th, &es);
}
inline int ljv2(crq::q128 a, crq::q128 b, crq::q128 cr, crq::q128 ci,
                crq::q128 &ch, crq::q128 &sr, crq::q128 &si,
                crq::q128 &th, int &es) {
  return qzt_wljv2(qp(a), qp(b), qp(cr), qp(ci), qp(ch), qp(sr), qp(si), qp(th), &es);
}

}  // namespace

// The kernel writes cs and tn in place, while its tangent without the phase lands in the local t.
// That keeps a21 intact until the status is known to be nonnegative.
template <class W>
void ljtu2(const real_t<W> &a11, const real_t<W> &a22, W &a21, real_t<W> &cs,
           W &tn, int &info) {
  using R = real_t<W>;
  R t = 0;
  int es = 1;  // tangent mode; the returned exponent is not needed
  int r;
  if constexpr (is_complex_v<W>) {
    r = lju2(a11, a22, a21.re, a21.im, cs, tn.re, tn.im, t, es);
  } else {
    r = lju2(a11, a22, a21, cs, tn, t, es);
  }
  info = r;
  if (r < 0) return;
  if constexpr (is_complex_v<W>) {
    // Both parts must match for an identity. With a tangent of 1e-20 the cosine rounds to 1 in
    // double, yet info is 1 because the tangent is not zero.
    info = (cs == 1 && tn.re == 0 && tn.im == 0) ? 0 : 1;
    a21.im = static_cast<R>(r);
    a21.re = t;
  } else {
    info = (cs == 1 && tn == 0) ? 0 : 1;
    a21 = t;
  }
}

// ch must be seeded with the bound before every call, as ljt2 does, since it comes back holding
// cosh. Passing the previous result again would hand the kernel a cosh as its bound.
template <class W>
void ljtv2(const real_t<W> &a11, const real_t<W> &a22, W &a21, real_t<W> &ch,
           W &th, int &info) {
  using R = real_t<W>;
  R t = ch;    // the bound of |tanh|, overwritten by the kernel's tanh
  int es = -1;  // tanh output, clamped to the bound
  int r;
  if constexpr (is_complex_v<W>) {
    r = ljv2(a11, a22, a21.re, a21.im, ch, th.re, th.im, t, es);
  } else {
    r = ljv2(a11, a22, a21, ch, th, t, es);
  }
  info = r;
  // This return has to come before the bit test: a negative code such as -1 also has bit 2 set and
  // would be reported as a clamped rotation.
  if (r < 0) return;
  if constexpr (is_complex_v<W>) {
    a21.im = static_cast<R>(r);
    // The clamp bit outranks the identity test. A status of 3 gives 3 & 2 = 2 and so info 2, while
    // a status of 1 falls through to the comparison with 1 and 0.
    if (r & 2) {
      info = 2;
    } else {
      info = (ch == 1 && th.re == 0 && th.im == 0) ? 0 : 1;
    }
    a21.re = t;
  } else {
    if (r & 2) {
      info = 2;
    } else {
      info = (ch == 1 && th == 0) ? 0 : 1;
    }
    a21 = t;
  }
}

#define QZT_LJT2_INSTANTIATE(NAME, ROUTINE, W) \
  template void ROUTINE<W>(const real_t<W> &, const real_t<W> &, W &, real_t<W> &, W &, int &);
// The template bodies live in this source file, so other units can link only against the types
// instantiated here. NAME goes unused because the same list also drives the entry points.
QZT_LJT2_ENTRIES(QZT_LJT2_INSTANTIATE)
#define QZT_LJT2_COMPLEX_INSTANTIATE(NAME, ROUTINE, R) \
  QZT_LJT2_INSTANTIATE(NAME, ROUTINE, cplx<R>)
QZT_LJT2_COMPLEX_ENTRIES(QZT_LJT2_COMPLEX_INSTANTIATE)

}  // namespace osj

#define QZT_LJT2_DEFINE(NAME, ROUTINE, R) \
  extern "C" QZT_LJT2_SIGNATURE(NAME, R) { osj::ROUTINE<R>(*a11, *a22, *a21, *c, *t, *info); }
// For the real types the references alias the caller's storage directly. The complex entries below
// work on local copies and write them back even after a failure, when a21 still has its input
// value.
QZT_LJT2_ENTRIES(QZT_LJT2_DEFINE)
#define QZT_LJT2_COMPLEX_DEFINE(NAME, ROUTINE, R)               \
  extern "C" QZT_LJT2_COMPLEX_SIGNATURE(NAME, R) {              \
    osj::cplx<R> a21{*a21r, *a21i}, tz{*tr, *ti};               \
    osj::ROUTINE<osj::cplx<R>>(*a11, *a22, a21, *c, tz, *info); \
    *a21r = a21.re;                                             \
    *a21i = a21.im;                                             \
    *tr = tz.re;                                                \
    *ti = tz.im;                                                \
  }
QZT_LJT2_COMPLEX_ENTRIES(QZT_LJT2_COMPLEX_DEFINE)
