// qzt_ljsv2.cpp: the general 2x2 SVD kernels qzt_sljsv2, qzt_dljsv2,
// qzt_cljsv2 and qzt_zljsv2, from the entry lists of qzt_kernels.h.
#include "qzt_kernels.h"
#include "qzt_ljsv2_cplx.hpp"
#include "qzt_ljsv2_real.hpp"

// The array order is a contract with real_kernel: pattern() gives positions 0 to 3 the weights 1,
// 2, 4 and 8, so nonzero g21 and g12 alone make class 6, and a non-finite g21, index 1, returns
// -2.
#define QZT_LJSV2_REAL_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJSV2_REAL_SIGNATURE(NAME, T) {                                               \
    const T *g[4] = {g11, g21, g12, g22};                                                \
    T *const u[4] = {u11, u21, u12, u22};                                                \
    T *const v[4] = {v11, v21, v12, v22};                                                \
    return qzt::sv2::real_kernel<T>(g, u, v, s1, s2, es);                                \
  }
// Real parts sit at even and imaginary parts at odd positions, which complex_kernel relies on to
// pass purely real or imaginary data to real_kernel.
#define QZT_LJSV2_CPLX_DEFINE(NAME, T)                                                   \
  extern "C" QZT_LJSV2_CPLX_SIGNATURE(NAME, T) {                                               \
    const T *g[8] = {g11r, g11i, g21r, g21i, g12r, g12i, g22r, g22i};                    \
    T *const u[8] = {u11r, u11i, u21r, u21i, u12r, u12i, u22r, u22i};                    \
    T *const v[8] = {v11r, v11i, v21r, v21i, v12r, v12i, v22r, v22i};                    \
    return qzt::sv2::complex_kernel<T>(g, u, v, s1, s2, es);                             \
  }

// A type listed here needs a det overload, and a mul overload for the complex list.
QZT_LJSV2_REAL_ENTRIES(QZT_LJSV2_REAL_DEFINE)
QZT_LJSV2_CPLX_ENTRIES(QZT_LJSV2_CPLX_DEFINE)
