// qzt_lju2.cpp: the 2x2 Jacobi rotation kernels qzt_slju2 .. qzt_wlju2.
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"

using qzt::kern::lju2;

#define QZT_RLJU2(L, T)                                                          \
  extern "C" int qzt_##L##lju2(const T *a11, const T *a22, const T *a21, T *cs,  \
                               T *sn, T *tn, int *es) {                          \
    return lju2<T, false, false>(a11, a22, a21, nullptr, cs, sn, nullptr, tn,    \
                                 nullptr, nullptr, es);                          \
  }
#define QZT_CLJU2(L, T, Z)                                                       \
  extern "C" int qzt_##L##lju2(const T *a11, const T *a22, const T *a21r,        \
                               const T *a21i, T *cs, T *snr, T *sni, T *tn,      \
                               int *es) {                                        \
    return lju2<T, true, false, Z>(a11, a22, a21r, a21i, cs, snr, sni, tn,       \
                                   nullptr, nullptr, es);                        \
  }

QZT_RLJU2(s, float)
QZT_RLJU2(d, double)
QZT_RLJU2(e, long double)
QZT_RLJU2(x, __float128)
QZT_CLJU2(c, float, false)
QZT_CLJU2(z, double, false)
QZT_CLJU2(k, long double, false)
// The complex binary128 member alone refuses an a21 that is zero after
// scaling (result -9).
QZT_CLJU2(w, __float128, true)
