// rtt.cpp: column rotations xRTT (trigonometric) and xRTH (hyperbolic).
#include "rtt.h"

#include "rot_core.h"

namespace osj {

namespace {
// Shared body of both rotation families; hyp is the one thing that separates them, and it acts
// only through the factor used for the Y update. C and T are taken as given, so the caller must
// supply a matching pair: c^2*(1 + t^2) = 1 for the trigonometric form and c^2*(1 - t^2) = 1 for
// the hyperbolic one.
template <class W>
void rot(bool hyp, int m, W *x, W *y, real_t<W> c, W t, real_t<W> &mx,
         int &info) {
  // M < 0 is reported whatever INFO was on entry; otherwise a negative
  // INFO makes the routine return at once.
  if (m < 0) {
    info = -1;
    return;
  }
  // This exit leaves X, Y and MX as they were, so an error code from an earlier step can be passed
  // through harmlessly.
  if (info < 0) return;
  core::rot2<W>(m, x, y, c, t, core::ufac(t, hyp), info > 0, mx);
}
}  // namespace

// With x = 3, y = 1, t = 0.5 the columns become 3.5c and -0.5c. Taking c^2 = 0.8 keeps the sum of
// squares at 10.
template <class W>
void rtt(const int &m, W *x, W *y, const real_t<W> &cs, const W &tn,
         real_t<W> &mx, int &info) {
  rot<W>(false, m, x, y, cs, tn, mx, info);
}

// The same x = 3, y = 1, t = 0.5 gives 3.5c and 2.5c here. Taking c^2 = 4/3 keeps the difference
// of squares at 8, the quantity a hyperbolic rotation preserves.
template <class W>
void rth(const int &m, W *x, W *y, const real_t<W> &ch, const W &th,
         real_t<W> &mx, int &info) {
  rot<W>(true, m, x, y, ch, th, mx, info);
}

// The template bodies are visible only in this source file, so each working type that other units
// link against has to be instantiated here.
#define OSJ_INST(W)                                                          \
  template void rtt<W>(const int &, W *, W *, const real_t<W> &, const W &,  \
                       real_t<W> &, int &);                                  \
  template void rth<W>(const int &, W *, W *, const real_t<W> &, const W &,  \
                       real_t<W> &, int &);
OSJ_EACH_W(OSJ_INST)
#undef OSJ_INST

}  // namespace osj

extern "C" {
// The C entry points dereference every scalar pointer before the call, so mx must point to a valid
// object even when INFO is 0 and the maximum goes unused.
void SRTT(const int *m, float *x, float *y, const float *cs, const float *tn,
          float *mx, int *info) {
  osj::rtt<float>(*m, x, y, *cs, *tn, *mx, *info);
}
void DRTT(const int *m, double *x, double *y, const double *cs,
          const double *tn, double *mx, int *info) {
  osj::rtt<double>(*m, x, y, *cs, *tn, *mx, *info);
}
void XRTT(const int *m, __float128 *x, __float128 *y, const __float128 *cs,
          const __float128 *tn, __float128 *mx, int *info) {
  osj::rtt<__float128>(*m, x, y, *cs, *tn, *mx, *info);
}
// The complex tangent arrives as two separate reals, real part first, and is joined into one
// element for the call.
void CRTT(const int *m, osj::cplx<float> *x, osj::cplx<float> *y,
          const float *cs, const float *tnr, const float *tni, float *mx,
          int *info) {
  osj::rtt<osj::cplx<float>>(*m, x, y, *cs, {*tnr, *tni}, *mx, *info);
}
void ZRTT(const int *m, osj::cplx<double> *x, osj::cplx<double> *y,
          const double *cs, const double *tnr, const double *tni, double *mx,
          int *info) {
  osj::rtt<osj::cplx<double>>(*m, x, y, *cs, {*tnr, *tni}, *mx, *info);
}
void WRTT(const int *m, osj::cplx<__float128> *x, osj::cplx<__float128> *y,
          const __float128 *cs, const __float128 *tnr, const __float128 *tni,
          __float128 *mx, int *info) {
  osj::rtt<osj::cplx<__float128>>(*m, x, y, *cs, {*tnr, *tni}, *mx, *info);
}
void SRTH(const int *m, float *x, float *y, const float *ch, const float *th,
          float *mx, int *info) {
  osj::rth<float>(*m, x, y, *ch, *th, *mx, *info);
}
void DRTH(const int *m, double *x, double *y, const double *ch,
          const double *th, double *mx, int *info) {
  osj::rth<double>(*m, x, y, *ch, *th, *mx, *info);
}
void XRTH(const int *m, __float128 *x, __float128 *y, const __float128 *ch,
          const __float128 *th, __float128 *mx, int *info) {
  osj::rth<__float128>(*m, x, y, *ch, *th, *mx, *info);
}
void CRTH(const int *m, osj::cplx<float> *x, osj::cplx<float> *y,
          const float *ch, const float *thr, const float *thi, float *mx,
          int *info) {
  osj::rth<osj::cplx<float>>(*m, x, y, *ch, {*thr, *thi}, *mx, *info);
}
void ZRTH(const int *m, osj::cplx<double> *x, osj::cplx<double> *y,
          const double *ch, const double *thr, const double *thi, double *mx,
          int *info) {
  osj::rth<osj::cplx<double>>(*m, x, y, *ch, {*thr, *thi}, *mx, *info);
}
void WRTH(const int *m, osj::cplx<__float128> *x, osj::cplx<__float128> *y,
          const __float128 *ch, const __float128 *thr, const __float128 *thi,
          __float128 *mx, int *info) {
  osj::rth<osj::cplx<__float128>>(*m, x, y, *ch, {*thr, *thi}, *mx, *info);
}
}
