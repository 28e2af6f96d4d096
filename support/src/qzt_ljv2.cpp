// qzt_ljv2.cpp: the 2x2 hyperbolic rotation kernels qzt_sljv2 .. qzt_wljv2,
// from the entry lists of qzt_kernels.h.
#include "qzt_kernels.h"
#include "qzt_ljv2.hpp"

using qzt::kern::ljv2;

#define QZT_LJV2_REAL_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJV2_REAL_SIGNATURE(NAME, T) {                                                \
    return ljv2<T, false>(a11, a22, a21, nullptr, ch, sh, nullptr, th, es);              \
  }
#define QZT_LJV2_CPLX_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJV2_CPLX_SIGNATURE(NAME, T) {                                                \
    return ljv2<T, true>(a11, a22, a21r, a21i, ch, shr, shi, th, es);                    \
  }

QZT_LJV2_REAL_ENTRIES(QZT_LJV2_REAL_DEFINE)
QZT_LJV2_CPLX_ENTRIES(QZT_LJV2_CPLX_DEFINE)
