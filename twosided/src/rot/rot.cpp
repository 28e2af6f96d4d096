// The named rotation routines ?RTVT, ?RTRT, ?RTLT (trigonometric) and
// ?RTVH, ?RTRH, ?RTLH (hyperbolic) of the six members.  See rot.h.
#include "rot.h"

namespace tsj {
namespace rot {
// rot.h declares these same six instantiations per W as extern template, so a changed parameter
// list must be changed in QZT_ROT_EXTERN too.
#define QZT_ROT_INST(W)                                                                     \
  template void rtv<W, false>(int, W *, W *, real_t<W>, W, int &);                        \
  template void rtv<W, true>(int, W *, W *, real_t<W>, W, int &);                         \
  template void rtr<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  template void rtr<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);  \
  template void rtl<W, false>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &); \
  template void rtl<W, true>(int, W *, int, real_t<W> &, int, int, real_t<W>, W, int &);
// For the binary128 types the bodies forward to the crq::q128 versions, which are not listed and
// get instantiated implicitly from here.
QZT_TSJ_EACH_W(QZT_ROT_INST)
}  // namespace rot
}  // namespace tsj

// *info binds to an int reference, so the -1 for N < 0 lands directly in the caller's variable.
#define QZT_RTV_DEFINE(NAME, HYP, R) \
  extern "C" QZT_RTV_SIGNATURE(NAME, R) { tsj::rot::rtv<R, HYP>(*n, x, y, *c, *t, *info); }
#define QZT_RTV_COMPLEX_DEFINE(NAME, HYP, R)                                     \
  extern "C" QZT_RTV_COMPLEX_SIGNATURE(NAME, R) {                                \
    tsj::rot::rtv<qzt::cx<R>, HYP>(*n, x, y, *c, qzt::cx<R>{*tr, *ti}, *info); \
  }
// The caller must ensure 1 <= P < Q <= N, as only N < 0 and INFO are tested. With N=8, P=2, Q=5,
// rtr mixes rows 3-4 through row Q, then updates rows 6-8 as plain columns.
#define QZT_RTA_DEFINE(NAME, ROUTINE, HYP, R)                                      \
  extern "C" QZT_RTA_SIGNATURE(NAME, R) {                                          \
    tsj::rot::ROUTINE<R, HYP>(*n, a, *lda, *amax, *p, *q, *c, *t, *info);          \
  }
// AMAX stays real here because it bounds moduli.
#define QZT_RTA_COMPLEX_DEFINE(NAME, ROUTINE, HYP, R)                                      \
  extern "C" QZT_RTA_COMPLEX_SIGNATURE(NAME, R) {                                          \
    tsj::rot::ROUTINE<qzt::cx<R>, HYP>(*n, a, *lda, *amax, *p, *q, *c, qzt::cx<R>{*tr, *ti}, \
                                       *info);                                             \
  }
QZT_RTV_ENTRIES(QZT_RTV_DEFINE)
QZT_RTV_COMPLEX_ENTRIES(QZT_RTV_COMPLEX_DEFINE)
QZT_RTA_ENTRIES(QZT_RTA_DEFINE)
QZT_RTA_COMPLEX_ENTRIES(QZT_RTA_COMPLEX_DEFINE)
