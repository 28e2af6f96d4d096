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

extern "C" {
void SGRAM(const float *np, const float *nq, const float *d, float *a11,
           float *a22, float *a21, int *info);
void DGRAM(const double *np, const double *nq, const double *d, double *a11,
           double *a22, double *a21, int *info);
void XGRAM(const __float128 *np, const __float128 *nq, const __float128 *d,
           __float128 *a11, __float128 *a22, __float128 *a21, int *info);
void CGRAM(const float *np, const float *nq, const osj::cplx<float> *d,
           float *a11, float *a22, float *a21r, float *a21i, int *info);
void ZGRAM(const double *np, const double *nq, const osj::cplx<double> *d,
           double *a11, double *a22, double *a21r, double *a21i, int *info);
void WGRAM(const __float128 *np, const __float128 *nq,
           const osj::cplx<__float128> *d, __float128 *a11, __float128 *a22,
           __float128 *a21r, __float128 *a21i, int *info);
}

#endif  // OSJ_GRAM_H
