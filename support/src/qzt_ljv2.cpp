// qzt_ljv2.cpp: the 2x2 hyperbolic rotation kernels qzt_sljv2 .. qzt_wljv2.
#include "qzt_kernels.h"
#include "qzt_ljv2.hpp"

using qzt::kern::ljv2;

#define QZT_RLJV2(L, T)                                                          \
  extern "C" int qzt_##L##ljv2(const T *a11, const T *a22, const T *a21, T *ch,  \
                               T *sh, T *th, int *es) {                          \
    return ljv2<T, false>(a11, a22, a21, nullptr, ch, sh, nullptr, th, es);      \
  }
#define QZT_CLJV2(L, T)                                                          \
  extern "C" int qzt_##L##ljv2(const T *a11, const T *a22, const T *a21r,        \
                               const T *a21i, T *ch, T *shr, T *shi, T *th,      \
                               int *es) {                                        \
    return ljv2<T, true>(a11, a22, a21r, a21i, ch, shr, shi, th, es);            \
  }

QZT_RLJV2(s, float)
QZT_RLJV2(d, double)
QZT_RLJV2(e, long double)
QZT_RLJV2(x, __float128)
QZT_CLJV2(c, float)
QZT_CLJV2(z, double)
QZT_CLJV2(k, long double)
QZT_CLJV2(w, __float128)
