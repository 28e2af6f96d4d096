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

extern "C" {
void SLJTU2(const float *a11, const float *a22, float *a21, float *cs,
            float *tn, int *info);
void DLJTU2(const double *a11, const double *a22, double *a21, double *cs,
            double *tn, int *info);
void XLJTU2(const __float128 *a11, const __float128 *a22, __float128 *a21,
            __float128 *cs, __float128 *tn, int *info);
void CLJTU2(const float *a11, const float *a22, float *a21r, float *a21i,
            float *cs, float *tnr, float *tni, int *info);
void ZLJTU2(const double *a11, const double *a22, double *a21r, double *a21i,
            double *cs, double *tnr, double *tni, int *info);
void WLJTU2(const __float128 *a11, const __float128 *a22, __float128 *a21r,
            __float128 *a21i, __float128 *cs, __float128 *tnr,
            __float128 *tni, int *info);
void SLJTV2(const float *a11, const float *a22, float *a21, float *ch,
            float *th, int *info);
void DLJTV2(const double *a11, const double *a22, double *a21, double *ch,
            double *th, int *info);
void XLJTV2(const __float128 *a11, const __float128 *a22, __float128 *a21,
            __float128 *ch, __float128 *th, int *info);
void CLJTV2(const float *a11, const float *a22, float *a21r, float *a21i,
            float *ch, float *thr, float *thi, int *info);
void ZLJTV2(const double *a11, const double *a22, double *a21r, double *a21i,
            double *ch, double *thr, double *thi, int *info);
void WLJTV2(const __float128 *a11, const __float128 *a22, __float128 *a21r,
            __float128 *a21i, __float128 *ch, __float128 *thr,
            __float128 *thi, int *info);
}

#endif  // OSJ_LJT2_H
