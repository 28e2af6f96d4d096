// kernels.h: the support library's 2x2 eigen and hyperbolic kernels by
// working type (internal to the 2x2 wrappers).
#ifndef TSJ_KERNELS_H
#define TSJ_KERNELS_H

#include "eig_types.h"
#include "qzt_kernels.h"

namespace tsj {

// Selects the support library's C kernel for a working type, so that ljau2 and ljav2 can be
// written once for real and complex W. Inputs go down by address, results come back through the
// reference arguments, and the kernel's status is returned unchanged; both callers take a negative
// one as failure. The primary template has no body, so a type without a specialization below fails
// to compile.
template <class W> struct kern;

// es carries data both ways: ljau2 passes the tangent-mode bit in and reads back the power of two
// that scales l1 and l2. In hv, ch likewise enters as the bound on |tanh| and leaves as the
// cosine.
#define QZT_REAL_KERN(R, EV, HV)                                                       \
  template <> struct kern<R> {                                                         \
    static int ev(const R &a11, const R &a22, const R &a21, R &cs, R &sn, R &l1, R &l2, \
                  int &es) {                                                           \
      return EV(&a11, &a22, &a21, &cs, &sn, &l1, &l2, &es);                            \
    }                                                                                  \
    static int hv(const R &a11, const R &a22, const R &a21, R &ch, R &sh, R &th,       \
                  int &es) {                                                           \
      return HV(&a11, &a22, &a21, &ch, &sh, &th, &es);                                 \
    }                                                                                  \
  };
// Only a21 and the sine-like value are split into parts; the diagonal of a Hermitian block is
// real.
#define QZT_CPLX_KERN(R, EV, HV)                                                          \
  template <> struct kern<cplx<R>> {                                                      \
    static int ev(const R &a11, const R &a22, const cplx<R> &a21, R &cs, cplx<R> &sn,     \
                  R &l1, R &l2, int &es) {                                                \
      return EV(&a11, &a22, &a21.re, &a21.im, &cs, &sn.re, &sn.im, &l1, &l2, &es);        \
    }                                                                                     \
    static int hv(const R &a11, const R &a22, const cplx<R> &a21, R &ch, cplx<R> &sh,     \
                  R &th, int &es) {                                                       \
      return HV(&a11, &a22, &a21.re, &a21.im, &ch, &sh.re, &sh.im, &th, &es);             \
    }                                                                                     \
  };
QZT_REAL_KERN(float, qzt_sljev2, qzt_sljv2)
QZT_REAL_KERN(double, qzt_dljev2, qzt_dljv2)
QZT_REAL_KERN(quad, qzt_xljev2, qzt_xljv2)
QZT_CPLX_KERN(float, qzt_cljev2, qzt_cljv2)
QZT_CPLX_KERN(double, qzt_zljev2, qzt_zljv2)
QZT_CPLX_KERN(quad, qzt_wljev2, qzt_wljv2)
#undef QZT_REAL_KERN
#undef QZT_CPLX_KERN

// Exactly zero (both parts).
template <class R> inline bool is_zero(R x) { return x == 0; }
// Tested together with a cosine of 1 to detect the identity: a cosine rounded to 1 with sn = (0,
// 1e-20) is still a rotation, and this returns false.
template <class R> inline bool is_zero(cplx<R> x) { return x.re == 0 && x.im == 0; }

}  // namespace tsj

#endif  // TSJ_KERNELS_H
