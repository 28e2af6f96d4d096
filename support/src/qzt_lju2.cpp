// qzt_lju2.cpp: the 2x2 Jacobi rotation kernels qzt_slju2 .. qzt_wlju2, from
// the entry lists of qzt_kernels.h.
#include <type_traits>

#include "qzt_kern_body.h"
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"

using qzt::kern::lju2;

// The complex binary128 member alone refuses an a21 that is zero after
// scaling (result -9).
template <class T> constexpr bool zero_fails = std::is_same_v<T, __float128>;

// The null pointers stand for a21i, sni, l1 and l2, which lju2 does not touch with Cplx and Eig
// false. For a11 = 3, a22 = 0, a21 = 2 the double-angle tangent is 4/3, so tn = (4/3)/(5/3 + 1) =
// 1/2; sn is that tangent itself if es was nonzero on entry.
#define QZT_LJU2_REAL_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJU2_REAL_SIGNATURE(NAME, T) {                                                \
    using B = qzt::kern::body<T>;                                                        \
    return lju2<typename B::type, false, false>(B::in(a11), B::in(a22), B::in(a21),      \
                                                nullptr, B::out(cs), B::out(sn), nullptr, \
                                                B::out(tn), nullptr, nullptr, es);       \
  }
// zero_fails is asked about the entry's own T, not B::type, because it matches __float128 exactly.
// On -9, es and cs are already written, but snr, sni and tn are not.
#define QZT_LJU2_CPLX_DEFINE(NAME, T)                                                    \
  extern "C" QZT_LJU2_CPLX_SIGNATURE(NAME, T) {                                                \
    using B = qzt::kern::body<T>;                                                        \
    return lju2<typename B::type, true, false, zero_fails<T>>(                           \
        B::in(a11), B::in(a22), B::in(a21r), B::in(a21i), B::out(cs), B::out(snr),       \
        B::out(sni), B::out(tn), nullptr, nullptr, es);                                  \
  }

QZT_LJU2_REAL_ENTRIES(QZT_LJU2_REAL_DEFINE)
QZT_LJU2_CPLX_ENTRIES(QZT_LJU2_CPLX_DEFINE)
