// rtt.h: column rotations in cosine-tangent form.
//
//   rtt<W>(M, X, Y, CS, TN, MX, INFO): [X, Y] <- CS*[X + T*Y, Y - conj(T)*X]
//   rth<W>(M, X, Y, CH, TH, MX, INFO): [X, Y] <- CH*[X + T*Y, Y + conj(T)*X]
//   M       in      vector length
//   X, Y    in/out  contiguous vectors
//   CS, CH  in      the cosine-like factor, applied last (one rounding)
//   TN, TH  in      the tangent-like factor (two reals in the complex named
//                   entry points)
//   MX      in/out  running maximum of the magnitudes written (parts taken
//                   separately in the complex members); used only when INFO
//                   is positive on entry
//   INFO    in/out  0: rotate; > 0: rotate and raise MX; < 0: return at
//                   once.  Out: -1 when M < 0 (whatever INFO was on
//                   entry), otherwise unchanged.
#ifndef OSJ_RTT_H
#define OSJ_RTT_H

#include "osj_types.h"

namespace osj {

template <class W>
void rtt(const int &m, W *x, W *y, const real_t<W> &cs, const W &tn,
         real_t<W> &mx, int &info);
template <class W>
void rth(const int &m, W *x, W *y, const real_t<W> &ch, const W &th,
         real_t<W> &mx, int &info);

}  // namespace osj

extern "C" {
void SRTT(const int *m, float *x, float *y, const float *cs, const float *tn,
          float *mx, int *info);
void DRTT(const int *m, double *x, double *y, const double *cs,
          const double *tn, double *mx, int *info);
void XRTT(const int *m, __float128 *x, __float128 *y, const __float128 *cs,
          const __float128 *tn, __float128 *mx, int *info);
void CRTT(const int *m, osj::cplx<float> *x, osj::cplx<float> *y,
          const float *cs, const float *tnr, const float *tni, float *mx,
          int *info);
void ZRTT(const int *m, osj::cplx<double> *x, osj::cplx<double> *y,
          const double *cs, const double *tnr, const double *tni, double *mx,
          int *info);
void WRTT(const int *m, osj::cplx<__float128> *x, osj::cplx<__float128> *y,
          const __float128 *cs, const __float128 *tnr, const __float128 *tni,
          __float128 *mx, int *info);
void SRTH(const int *m, float *x, float *y, const float *ch, const float *th,
          float *mx, int *info);
void DRTH(const int *m, double *x, double *y, const double *ch,
          const double *th, double *mx, int *info);
void XRTH(const int *m, __float128 *x, __float128 *y, const __float128 *ch,
          const __float128 *th, __float128 *mx, int *info);
void CRTH(const int *m, osj::cplx<float> *x, osj::cplx<float> *y,
          const float *ch, const float *thr, const float *thi, float *mx,
          int *info);
void ZRTH(const int *m, osj::cplx<double> *x, osj::cplx<double> *y,
          const double *ch, const double *thr, const double *thi, double *mx,
          int *info);
void WRTH(const int *m, osj::cplx<__float128> *x, osj::cplx<__float128> *y,
          const __float128 *ch, const __float128 *thr, const __float128 *thi,
          __float128 *mx, int *info);
}

#endif  // OSJ_RTT_H
