// qzt_ljev2.cpp: the 2x2 Jacobi eigen kernels qzt_sljev2 .. qzt_wljev2.
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"

using qzt::kern::lju2;

#define QZT_RLJEV2(L, T)                                                         \
  extern "C" int qzt_##L##ljev2(const T *a11, const T *a22, const T *a21, T *cs, \
                                T *sn, T *l1, T *l2, int *es) {                  \
    return lju2<T, false, true>(a11, a22, a21, nullptr, cs, sn, nullptr,         \
                                nullptr, l1, l2, es);                            \
  }
#define QZT_CLJEV2(L, T)                                                         \
  extern "C" int qzt_##L##ljev2(const T *a11, const T *a22, const T *a21r,       \
                                const T *a21i, T *cs, T *snr, T *sni, T *l1,     \
                                T *l2, int *es) {                                \
    return lju2<T, true, true>(a11, a22, a21r, a21i, cs, snr, sni, nullptr, l1,  \
                               l2, es);                                          \
  }

QZT_RLJEV2(s, float)
QZT_RLJEV2(d, double)
QZT_RLJEV2(e, long double)
QZT_RLJEV2(x, __float128)
QZT_CLJEV2(c, float)
QZT_CLJEV2(z, double)
QZT_CLJEV2(k, long double)
QZT_CLJEV2(w, __float128)
