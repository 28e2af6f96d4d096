// rtt.cpp: column rotations xRTT (trigonometric) and xRTH (hyperbolic).
#include "rtt.h"

#include "rot_core.h"

namespace osj {

namespace {
// Applies a trigonometric or hyperbolic rotation to a pair of vectors and exports it under C names
// for real and complex scalars. The two public templates differ only in the flag they hand to a
// shared helper, which screens M and INFO before core::rot2 does the work. The entry lists from
// rtt.h are expanded twice, first to instantiate the templates, then to define the wrappers that
// dereference the pointer arguments.
template <class W>
void rot(bool hyp, int m, W *x, W *y, real_t<W> c, W t, real_t<W> &mx,
         int &info) {
  // M < 0 is reported whatever INFO was on entry; otherwise a negative
  // INFO makes the routine return at once.
  if (m < 0) {
    info = -1;
    return;
  }
  if (info < 0) return;
  // INFO is 0 or positive here; only a positive value passes true, which turns on the tracking of
  // MX.
  core::rot2<W>(m, x, y, c, t, core::ufac(t, hyp), info > 0, mx);
}
}  // namespace

template <class W>
void rtt(const int &m, W *x, W *y, const real_t<W> &cs, const W &tn,
         real_t<W> &mx, int &info) {
  rot<W>(false, m, x, y, cs, tn, mx, info);
}

template <class W>
void rth(const int &m, W *x, W *y, const real_t<W> &ch, const W &th,
         real_t<W> &mx, int &info) {
  rot<W>(true, m, x, y, ch, th, mx, info);
}

#define QZT_RTT_INSTANTIATE(NAME, ROUTINE, W)                                                \
  template void ROUTINE<W>(const int &, W *, W *, const real_t<W> &, const W &, real_t<W> &, \
                           int &);
QZT_RTT_ENTRIES(QZT_RTT_INSTANTIATE)
#define QZT_RTT_COMPLEX_INSTANTIATE(NAME, ROUTINE, R) QZT_RTT_INSTANTIATE(NAME, ROUTINE, cplx<R>)
QZT_RTT_COMPLEX_ENTRIES(QZT_RTT_COMPLEX_INSTANTIATE)

}  // namespace osj

#define QZT_RTT_DEFINE(NAME, ROUTINE, R) \
  extern "C" QZT_RTT_SIGNATURE(NAME, R) { osj::ROUTINE<R>(*m, x, y, *c, *t, *mx, *info); }
QZT_RTT_ENTRIES(QZT_RTT_DEFINE)
#define QZT_RTT_COMPLEX_DEFINE(NAME, ROUTINE, R)                      \
  extern "C" QZT_RTT_COMPLEX_SIGNATURE(NAME, R) {                     \
    osj::ROUTINE<osj::cplx<R>>(*m, x, y, *c, {*tr, *ti}, *mx, *info); \
  }
QZT_RTT_COMPLEX_ENTRIES(QZT_RTT_COMPLEX_DEFINE)
