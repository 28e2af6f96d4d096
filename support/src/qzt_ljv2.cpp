// qzt_ljv2.cpp: the 2x2 hyperbolic rotation kernels qzt_sljv2 .. qzt_wljv2,
// from the entry lists of qzt_kernels.h.
#include "qzt_kern_body.h"
#include "qzt_kernels.h"
#include "qzt_ljv2.hpp"

using qzt::kern::ljv2;

// th and es are both read and overwritten: th holds the bound in modes 1 and -1, es the mode, so
// both need setting again before another call. Unclamped, a11 = a22 = 5 and a21 = 4 give 8/10,
// then th = -0.8/(1 + 0.6) = -0.5.
#define QZT_LJV2_REAL_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJV2_REAL_SIGNATURE(NAME, T) {                                                \
    using B = qzt::kern::body<T>;                                                        \
    return ljv2<typename B::type, false>(B::in(a11), B::in(a22), B::in(a21), nullptr,    \
                                         B::out(ch), B::out(sh), nullptr, B::out(th), es); \
  }
// The phase of a21 goes into shr and shi only, so th stays real. An es outside -2..1 returns -8
// here, against -6 in the real kernels.
#define QZT_LJV2_CPLX_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJV2_CPLX_SIGNATURE(NAME, T) {                                                \
    using B = qzt::kern::body<T>;                                                        \
    return ljv2<typename B::type, true>(B::in(a11), B::in(a22), B::in(a21r), B::in(a21i), \
                                        B::out(ch), B::out(shr), B::out(shi), B::out(th), \
                                        es);                                             \
  }

QZT_LJV2_REAL_ENTRIES(QZT_LJV2_REAL_DEFINE)
QZT_LJV2_CPLX_ENTRIES(QZT_LJV2_CPLX_DEFINE)
