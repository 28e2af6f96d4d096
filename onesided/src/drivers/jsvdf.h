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
#ifndef OSJ_JSVDF_H
#define OSJ_JSVDF_H

#include <cstdint>

#include "osj_types.h"

// The named entry points, full names first; every argument by pointer.
// Defined in jsvdf.cpp through this list, which also instantiates jsvdf<W>
// and the drivers' shared steps (osj_drv.h).
#define QZT_JSVDF_ENTRIES(X)   \
  X(SJSVDF, float)             \
  X(DJSVDF, double)            \
  X(XJSVDF, crq::q128)        \
  X(CJSVDF, osj::cplx<float>)  \
  X(ZJSVDF, osj::cplx<double>) \
  X(WJSVDF, osj::cplx<crq::q128>)
#define QZT_JSVDF_SIGNATURE(NAME, W)                                                \
  void NAME(const int *M, const int *N, W *G, const int *LDG, W *V, const int *LDV, \
            const int *JPOS, osj::real_t<W> *SV, int *NSWEEP, int *IX, W *WORK,     \
            osj::real_t<W> *WORK2, int *INFO)
// The instances of jsvdf<W>, declared here and made in jsvdf.cpp.
#define QZT_JSVDF_INSTANCE(NAME, W)                                                        \
  void jsvdf<W>(const int &, const int &, W *, const int &, W *, const int &, const int &, \
                real_t<W> *, int &, int *, W *, real_t<W> *, int &)

namespace osj {

template <class W>
void jsvdf(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK,
           real_t<W> *WORK2, int &INFO);

#define QZT_JSVDF_EXTERN(NAME, W) extern template QZT_JSVDF_INSTANCE(NAME, W);
QZT_JSVDF_ENTRIES(QZT_JSVDF_EXTERN)
}  // namespace osj

#define QZT_JSVDF_DECLARE(NAME, W) QZT_JSVDF_SIGNATURE(NAME, W);
extern "C" {
QZT_JSVDF_ENTRIES(QZT_JSVDF_DECLARE)
}

#endif  // OSJ_JSVDF_H
