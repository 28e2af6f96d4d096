// gram.h: 2x2 Gram entries xGRAM.
//
//   gram<W>(NP, NQ, D, A11, A22, A21, INFO)
//   NP, NQ  in   norms of columns p and q (> 0, finite)
//   D       in   the scaled dot product (column q conjugated, column p)
//   A11     out  fl(NP/NQ) * 2^s
//   A22     out  fl(NQ/NP) * 2^s
//   A21     out  D * 2^s (both parts in the complex members; the named
//                complex entry points take A21R, A21I as two reals)
//   INFO    out  the exponent s, chosen so that the larger diagonal entry
//                lies in the top binade; -2147483648 when NQ is not a
//                positive finite value, -2147483647 when NP is not (outputs
//                then not written).
#ifndef OSJ_GRAM_H
#define OSJ_GRAM_H

#include "osj_types.h"

namespace osj {

inline constexpr int gram_bad_nq = -2147483647 - 1;
inline constexpr int gram_bad_np = -2147483647;

template <class W>
void gram(const real_t<W> &np, const real_t<W> &nq, const W &d,
          real_t<W> &a11, real_t<W> &a22, W &a21, int &info);

}  // namespace osj

// The named entry points, full names first, over the real type R; every
// argument by pointer, the complex A21 as two reals.  Defined in gram.cpp
// through these lists, which also instantiate gram<R> and gram<cplx<R>>.
#define QZT_GRAM_ENTRIES(X) \
  X(SGRAM, float)           \
  X(DGRAM, double)          \
  X(XGRAM, crq::q128)
#define QZT_GRAM_SIGNATURE(NAME, R) \
  void NAME(const R *np, const R *nq, const R *d, R *a11, R *a22, R *a21, int *info)
#define QZT_GRAM_COMPLEX_ENTRIES(X) \
  X(CGRAM, float)                   \
  X(ZGRAM, double)                  \
  X(WGRAM, crq::q128)
#define QZT_GRAM_COMPLEX_SIGNATURE(NAME, R)                                           \
  void NAME(const R *np, const R *nq, const osj::cplx<R> *d, R *a11, R *a22, R *a21r, \
            R *a21i, int *info)
#define QZT_GRAM_DECLARE(NAME, R) QZT_GRAM_SIGNATURE(NAME, R);
#define QZT_GRAM_COMPLEX_DECLARE(NAME, R) QZT_GRAM_COMPLEX_SIGNATURE(NAME, R);
extern "C" {
QZT_GRAM_ENTRIES(QZT_GRAM_DECLARE)
QZT_GRAM_COMPLEX_ENTRIES(QZT_GRAM_COMPLEX_DECLARE)
}

#endif  // OSJ_GRAM_H
