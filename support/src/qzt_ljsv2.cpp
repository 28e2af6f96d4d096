// qzt_ljsv2.cpp: the general 2x2 SVD kernels qzt_sljsv2, qzt_dljsv2,
// qzt_cljsv2 and qzt_zljsv2.
#include "qzt_kernels.h"
#include "qzt_ljsv2.hpp"

#define QZT_RLJSV2(L, T)                                                          \
  extern "C" int qzt_##L##ljsv2(const T *g11, const T *g21, const T *g12,        \
                                const T *g22, T *u11, T *u21, T *u12, T *u22,    \
                                T *v11, T *v21, T *v12, T *v22, T *s1, T *s2,    \
                                int *es) {                                        \
    const T *g[4] = {g11, g21, g12, g22};                                         \
    T *const u[4] = {u11, u21, u12, u22};                                         \
    T *const v[4] = {v11, v21, v12, v22};                                         \
    return qzt::sv2::real_kernel<T>(g, u, v, s1, s2, es);                         \
  }
#define QZT_CLJSV2(L, T)                                                          \
  extern "C" int qzt_##L##ljsv2(                                                  \
      const T *g11r, const T *g11i, const T *g21r, const T *g21i,                 \
      const T *g12r, const T *g12i, const T *g22r, const T *g22i, T *u11r,        \
      T *u11i, T *u21r, T *u21i, T *u12r, T *u12i, T *u22r, T *u22i, T *v11r,     \
      T *v11i, T *v21r, T *v21i, T *v12r, T *v12i, T *v22r, T *v22i, T *s1,       \
      T *s2, int *es) {                                                           \
    const T *g[8] = {g11r, g11i, g21r, g21i, g12r, g12i, g22r, g22i};             \
    T *const u[8] = {u11r, u11i, u21r, u21i, u12r, u12i, u22r, u22i};             \
    T *const v[8] = {v11r, v11i, v21r, v21i, v12r, v12i, v22r, v22i};             \
    return qzt::sv2::complex_kernel<T>(g, u, v, s1, s2, es);                      \
  }

QZT_RLJSV2(s, float)
QZT_RLJSV2(d, double)
QZT_CLJSV2(c, float)
QZT_CLJSV2(z, double)
