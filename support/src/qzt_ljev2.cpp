// qzt_ljev2.cpp: the 2x2 Jacobi eigen kernels qzt_sljev2 .. qzt_wljev2, from
// the entry lists of qzt_kernels.h.
#include "qzt_kern_body.h"
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"

using qzt::kern::lju2;

// The real form shares its argument order with the complex one, so null pointers fill the slots
// for the imaginary parts of a21 and sn; the third null slot is empty in both forms. The body uses
// the parameters by name, so the signature macro must spell them a11, a22, a21, cs, sn, l1, l2 and
// es.
#define QZT_LJEV2_REAL_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJEV2_REAL_SIGNATURE(NAME, T) {                                               \
    using B = qzt::kern::body<T>;                                                        \
    return lju2<typename B::type, false, true>(B::in(a11), B::in(a22), B::in(a21),       \
                                               nullptr, B::out(cs), B::out(sn), nullptr, \
                                               nullptr, B::out(l1), B::out(l2), es);     \
  }
// Only the first flag differs from the real form.
#define QZT_LJEV2_CPLX_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJEV2_CPLX_SIGNATURE(NAME, T) {                                               \
    using B = qzt::kern::body<T>;                                                        \
    return lju2<typename B::type, true, true>(B::in(a11), B::in(a22), B::in(a21r),       \
                                              B::in(a21i), B::out(cs), B::out(snr),      \
                                              B::out(sni), nullptr, B::out(l1),          \
                                              B::out(l2), es);                           \
  }

// Each expansion is a whole function definition, hence no semicolon.
QZT_LJEV2_REAL_ENTRIES(QZT_LJEV2_REAL_DEFINE)
QZT_LJEV2_CPLX_ENTRIES(QZT_LJEV2_CPLX_DEFINE)
