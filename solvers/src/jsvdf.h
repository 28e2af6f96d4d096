// jsvdf.h: sequential one-sided Jacobi sweep driver xJSVDF (SVD, or the
// hyperbolic SVD for J = diag(+I_JPOS, -I_{N-JPOS})).
//
//   jsvdf<W>(M, N, G, LDG, V, LDV, JPOS, SV, NSWEEP, IX, WORK, WORK2, INFO)
//   M, N    in      rows and columns of G, 0 <= N <= M
//   G       in/out  M x N, leading dimension LDG >= M; on success U (unit
//                   columns) of the scaled matrix 2^GS * G
//   V       out     N x N, leading dimension LDV >= N: right factor
//   JPOS    in      number of +1 entries of J, 0 <= JPOS <= N
//   SV      out     N values (positive column norms of the scaled matrix)
//   NSWEEP  in/out  in: largest number of sweeps (>= 0); out: GS
//   IX      in/out  in: IX(1) = trace channel (0 stderr, 5 none);
//                   out: the column permutation
//   WORK    work    M x N (leading dimension M)
//   WORK2   work    N; out: WORK2(N) = number of rotations
//   INFO    in/out  in: option bits 0..7 (1 accurate mode, 2 row-cyclic
//                   order, 4 fused-update transformation); out: the number
//                   of sweeps, NSWEEPMAX + 1 at the sweep limit (saturated
//                   at 2147483647), or -1, -2, -4, -6, -7, -9, -13 (argument
//                   checks), -3 (non-finite entry of G), -10, -8, -5 (a
//                   routine failed), -11 (a final value not > 0).
// The named entry points SJSVDF ... WJSVDF take every argument by pointer.
#ifndef OSJ_JSVDF_H
#define OSJ_JSVDF_H

#include <cstdint>

#include "osj_types.h"

namespace osj {

template <class W>
void jsvdf(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK,
           real_t<W> *WORK2, int &INFO);

extern template void jsvdf<float>(const int &, const int &, float *, const int &, float *,
                                  const int &, const int &, float *, int &, int *, float *,
                                  float *, int &);
extern template void jsvdf<double>(const int &, const int &, double *, const int &, double *,
                                   const int &, const int &, double *, int &, int *, double *,
                                   double *, int &);
extern template void jsvdf<__float128>(const int &, const int &, __float128 *, const int &,
                                       __float128 *, const int &, const int &, __float128 *,
                                       int &, int *, __float128 *, __float128 *, int &);
extern template void jsvdf<cplx<float>>(const int &, const int &, cplx<float> *, const int &,
                                        cplx<float> *, const int &, const int &, float *, int &,
                                        int *, cplx<float> *, float *, int &);
extern template void jsvdf<cplx<double>>(const int &, const int &, cplx<double> *, const int &,
                                         cplx<double> *, const int &, const int &, double *,
                                         int &, int *, cplx<double> *, double *, int &);
extern template void jsvdf<cplx<__float128>>(const int &, const int &, cplx<__float128> *,
                                             const int &, cplx<__float128> *, const int &,
                                             const int &, __float128 *, int &, int *,
                                             cplx<__float128> *, __float128 *, int &);

}  // namespace osj

#define OSJ_JSVDF_ENTRY(NAME, W, R)                                                        \
  void NAME(const int *M, const int *N, W *G, const int *LDG, W *V, const int *LDV,       \
            const int *JPOS, R *SV, int *NSWEEP, int *IX, W *WORK, R *WORK2, int *INFO);
extern "C" {
OSJ_JSVDF_ENTRY(SJSVDF, float, float)
OSJ_JSVDF_ENTRY(DJSVDF, double, double)
OSJ_JSVDF_ENTRY(XJSVDF, __float128, __float128)
OSJ_JSVDF_ENTRY(CJSVDF, osj::cplx<float>, float)
OSJ_JSVDF_ENTRY(ZJSVDF, osj::cplx<double>, double)
OSJ_JSVDF_ENTRY(WJSVDF, osj::cplx<__float128>, __float128)
}
#undef OSJ_JSVDF_ENTRY

#endif  // OSJ_JSVDF_H
