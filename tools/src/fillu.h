// fillu.h: uniform random fill of arrays from the run time's generator.
//
//   draw<R>()          the next uniform draw in R (float, double,
//                      crq::q128): rt::random_f32, _f64 or _f128.
//   ?FILLU(M, N, A)    A (out) a complex M x N array, column-major; its
//                      2*M*N real numbers are filled in storage order (Re
//                      A(1,1), Im A(1,1), Re A(2,1), ...), one draw each.
//                      Nothing happens when N < 1 or 2*M < 1.
#ifndef QZT_TOOLS_FILLU_H
#define QZT_TOOLS_FILLU_H

#include <cstdint>

#include "q128.h"
#include "qzt/cx.h"
#include "rt.h"

namespace tools {

template <class R>
R draw();
template <>
inline float draw<float>() { return rt::random_f32(); }
template <>
inline double draw<double>() { return rt::random_f64(); }
template <>
inline crq::q128 draw<crq::q128>() { return rt::random_f128(); }

template <class R>
void fillu(const int &m, const int &n, qzt::cx<R> *a);

}  // namespace tools

// The named entry points over the real type R; every argument by pointer.
// Defined in fillu.cpp through this list, which also instantiates fillu<R>.
#define QZT_FILLU_ENTRIES(X) \
  X(CFILLU, float)           \
  X(ZFILLU, double)          \
  X(WFILLU, crq::q128)
#define QZT_FILLU_SIGNATURE(NAME, R) void NAME(const int *m, const int *n, qzt::cx<R> *a)
#define QZT_FILLU_DECLARE(NAME, R) QZT_FILLU_SIGNATURE(NAME, R);
extern "C" {
QZT_FILLU_ENTRIES(QZT_FILLU_DECLARE)
}

#endif  // QZT_TOOLS_FILLU_H
