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

// The named entry points, full names first, with their routine and real
// type R; every argument by pointer, the complex tangent-like factor as two
// reals.  Defined in rtt.cpp through these lists, which also instantiate
// rtt<W> and rth<W>.
#define QZT_RTT_ENTRIES(X) \
  X(SRTT, rtt, float)      \
  X(DRTT, rtt, double)     \
  X(XRTT, rtt, crq::q128) \
  X(SRTH, rth, float)      \
  X(DRTH, rth, double)     \
  X(XRTH, rth, crq::q128)
#define QZT_RTT_SIGNATURE(NAME, R) \
  void NAME(const int *m, R *x, R *y, const R *c, const R *t, R *mx, int *info)
#define QZT_RTT_COMPLEX_ENTRIES(X) \
  X(CRTT, rtt, float)              \
  X(ZRTT, rtt, double)             \
  X(WRTT, rtt, crq::q128)         \
  X(CRTH, rth, float)              \
  X(ZRTH, rth, double)             \
  X(WRTH, rth, crq::q128)
#define QZT_RTT_COMPLEX_SIGNATURE(NAME, R)                                           \
  void NAME(const int *m, osj::cplx<R> *x, osj::cplx<R> *y, const R *c, const R *tr, \
            const R *ti, R *mx, int *info)
#define QZT_RTT_DECLARE(NAME, ROUTINE, R) QZT_RTT_SIGNATURE(NAME, R);
#define QZT_RTT_COMPLEX_DECLARE(NAME, ROUTINE, R) QZT_RTT_COMPLEX_SIGNATURE(NAME, R);
extern "C" {
QZT_RTT_ENTRIES(QZT_RTT_DECLARE)
QZT_RTT_COMPLEX_ENTRIES(QZT_RTT_COMPLEX_DECLARE)
}

#endif  // OSJ_RTT_H
