// qzt_ljev2.cpp: the 2x2 Jacobi eigen kernels qzt_sljev2 .. qzt_wljev2, from
// the entry lists of qzt_kernels.h.
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"

using qzt::kern::lju2;

#define QZT_LJEV2_REAL_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJEV2_REAL_SIGNATURE(NAME, T) {                                               \
    return lju2<T, false, true>(a11, a22, a21, nullptr, cs, sn, nullptr, nullptr, l1,    \
                                l2, es);                                                 \
  }
#define QZT_LJEV2_CPLX_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJEV2_CPLX_SIGNATURE(NAME, T) {                                               \
    return lju2<T, true, true>(a11, a22, a21r, a21i, cs, snr, sni, nullptr, l1, l2, es); \
  }

QZT_LJEV2_REAL_ENTRIES(QZT_LJEV2_REAL_DEFINE)
QZT_LJEV2_CPLX_ENTRIES(QZT_LJEV2_CPLX_DEFINE)
