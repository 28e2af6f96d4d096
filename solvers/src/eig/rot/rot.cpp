// The named rotation routines ?RTVT, ?RTRT, ?RTLT (trigonometric) and
// ?RTVH, ?RTRH, ?RTLH (hyperbolic) of the six members.  See rot.h.
#include "rot.h"

namespace tsj {
namespace rot {
// Instantiates the three rotation templates for one working type W, each in two variants: the bool
// argument is false for the trigonometric form and true for the hyperbolic one. c has type
// real_t<W> while t has type W, so in the complex members t is complex and c stays real.
#define QZT_ROT_INST(W)                                                                 \
  template void rtv<W, false>(int, W *, W *, real_t<W>, W, int &);                    \
  template void rtv<W, true>(int, W *, W *, real_t<W>, W, int &);                     \
  template void rtr<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  template void rtr<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);  \
  template void rtl<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  template void rtl<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);
QZT_TSJ_EACH_W(QZT_ROT_INST)
}  // namespace rot
}  // namespace tsj

// Scalars arrive by address and are read here; x, y and info refer to the caller's own storage, so
// results need no copying back.
#define QZT_RTV_DEFINE_R(NAME, R, HYP)                                                  \
  extern "C" void NAME(const int *n, R *x, R *y, const R *c, const R *t, int *info) {   \
    tsj::rot::rtv<R, HYP>(*n, x, y, *c, *t, *info);                                     \
  }
// R is the real type here as well, so the vectors are spelled osj::cplx<R>. t comes as two
// separate reals: *tr = 0.5 and *ti = -0.25 become the single argument {0.5, -0.25}.
#define QZT_RTV_DEFINE_C(NAME, R, HYP)                                                  \
  extern "C" void NAME(const int *n, osj::cplx<R> *x, osj::cplx<R> *y, const R *c,      \
                       const R *tr, const R *ti, int *info) {                           \
    tsj::rot::rtv<osj::cplx<R>, HYP>(*n, x, y, *c, osj::cplx<R>{*tr, *ti}, *info);      \
  }
// F selects rtr or rtl, whose parameter lists are identical, so one macro serves both. amax is
// bound by reference to the caller's variable, and p and q are passed on without any index shift.
#define QZT_RTA_DEFINE_R(NAME, F, R, HYP)                                                   \
  extern "C" void NAME(const int *n, R *a, const int *lda, R *amax, const int *p, const int *q, \
                       const R *c, const R *t, int *info) {                                 \
    tsj::rot::F<R, HYP>(*n, a, *lda, *amax, *p, *q, *c, *t, *info);                         \
  }
#define QZT_RTA_DEFINE_C(NAME, F, R, HYP)                                                    \
  extern "C" void NAME(const int *n, osj::cplx<R> *a, const int *lda, R *amax, const int *p, \
                       const int *q, const R *c, const R *tr, const R *ti, int *info) {      \
    tsj::rot::F<osj::cplx<R>, HYP>(*n, a, *lda, *amax, *p, *q, *c, osj::cplx<R>{*tr, *ti},   \
                                   *info);                                                   \
  }
QZT_RTV_ENTRIES(QZT_RTV_DEFINE_R, QZT_RTV_DEFINE_C)
QZT_RTA_ENTRIES(QZT_RTA_DEFINE_R, QZT_RTA_DEFINE_C)
