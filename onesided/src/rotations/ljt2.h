// ljt2.h: the 2x2 kernel wrappers xLJTU2 (trigonometric) and xLJTV2
// (hyperbolic) around the support library's qzt_?lju2 and qzt_?ljv2.
//
//   ljtu2<W>(A11, A22, A21, CS, TN, INFO)
//   ljtv2<W>(A11, A22, A21, CH, TH, INFO)
//   A11, A22  in      diagonal of the scaled 2x2 Gram matrix (as gram<W>)
//   A21       in/out  in: its lower-left entry; out: the kernel's tangent t
//                     (hyperbolic: tanh, never positive) without the phase;
//                     in the complex members A21.im receives the kernel's
//                     status as a real.  Not replaced on a kernel failure.
//   CS        out     cosine.   CH in: the bound of |tanh|; out: cosh
//   TN, TH    out     tangent (hyperbolic tangent) times the phase of A21
//   INFO      in/out  in: 0; out: 0 identity, 1 rotation, 2 (ljtv2 only)
//                     rotation with tanh clamped to the bound, or the
//                     kernel's negative failure code.
// The complex named entry points take A21, TN, TH as two reals each.
#ifndef OSJ_LJT2_H
#define OSJ_LJT2_H

#include "osj_types.h"

namespace osj {

template <class W>
void ljtu2(const real_t<W> &a11, const real_t<W> &a22, W &a21, real_t<W> &cs,
           W &tn, int &info);
template <class W>
void ljtv2(const real_t<W> &a11, const real_t<W> &a22, W &a21, real_t<W> &ch,
           W &th, int &info);

// The kernel of a pair transformation: ljtv2 with the cosine C seeded with
// the bound of |tanh| (hyperbolic pair), else ljtu2.  INFO in: 0.
template <class W>
inline void ljt2(bool hyp, const real_t<W> &a11, const real_t<W> &a22, W &a21,
                 real_t<W> &c, W &t, int &info) {
  if (hyp) {
    c = rtraits<real_t<W>>::bound();
    ljtv2<W>(a11, a22, a21, c, t, info);
  } else {
    ljtu2<W>(a11, a22, a21, c, t, info);
  }
}

}  // namespace osj

// The named entry points, full names first, with their routine and real
// type R; every argument by pointer, the complex A21 and TN/TH as two reals
// each.  Defined in ljt2.cpp through these lists, which also instantiate
// ljtu2<W> and ljtv2<W>.
#define QZT_LJT2_ENTRIES(X)    \
  X(SLJTU2, ljtu2, float)      \
  X(DLJTU2, ljtu2, double)     \
  X(XLJTU2, ljtu2, crq::q128) \
  X(SLJTV2, ljtv2, float)      \
  X(DLJTV2, ljtv2, double)     \
  X(XLJTV2, ljtv2, crq::q128)
#define QZT_LJT2_SIGNATURE(NAME, R) \
  void NAME(const R *a11, const R *a22, R *a21, R *c, R *t, int *info)
#define QZT_LJT2_COMPLEX_ENTRIES(X) \
  X(CLJTU2, ljtu2, float)           \
  X(ZLJTU2, ljtu2, double)          \
  X(WLJTU2, ljtu2, crq::q128)      \
  X(CLJTV2, ljtv2, float)           \
  X(ZLJTV2, ljtv2, double)          \
  X(WLJTV2, ljtv2, crq::q128)
#define QZT_LJT2_COMPLEX_SIGNATURE(NAME, R) \
  void NAME(const R *a11, const R *a22, R *a21r, R *a21i, R *c, R *tr, R *ti, int *info)
#define QZT_LJT2_DECLARE(NAME, ROUTINE, R) QZT_LJT2_SIGNATURE(NAME, R);
#define QZT_LJT2_COMPLEX_DECLARE(NAME, ROUTINE, R) QZT_LJT2_COMPLEX_SIGNATURE(NAME, R);
extern "C" {
QZT_LJT2_ENTRIES(QZT_LJT2_DECLARE)
QZT_LJT2_COMPLEX_ENTRIES(QZT_LJT2_COMPLEX_DECLARE)
}

#endif  // OSJ_LJT2_H
