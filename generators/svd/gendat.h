// The SVD construction: G = U [diag(SIGMA); 0] V^T (V^H) with U (M x M) and
// V (N x N) random orthogonal (unitary) matrices, built in binary128 by
// QLAROR (XLAROR) "L" then "R" and rounded once to the working type.
//
//   SGENDAT(M, N, ISEED, SIGMA, GQ, G, WORK, INFO); DGENDAT, CGENDAT, ZGENDAT
//     M, N   in      rows and columns, 0 <= N <= M
//     ISEED  in/out  seed, advanced by the two transformations
//     SIGMA  in      N working reals, widened exactly
//     GQ     out     M x N binary128 (complex for C, Z)
//     G      out     M x N working type: GQ rounded to nearest
//     WORK   work    3M of the binary128 type
//     INFO   out     0; -1 M < 0; -2 N < 0 or N > M; -3 bad seed; else the
//                    transformation's status
#ifndef TMKSING_GENDAT_H
#define TMKSING_GENDAT_H

#include "gentypes.h"
#include "qla.h"

namespace gen_svd {

using gen_common::i64;
using gen_common::quad;

void SGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const float *SIGMA, quad *GQ, float *G,
             quad *WORK, i64 &INFO);
void DGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const double *SIGMA, quad *GQ, double *G,
             quad *WORK, i64 &INFO);
void CGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const float *SIGMA, qcx *GQ,
             qzt::cx<float> *G, qcx *WORK, i64 &INFO);
void ZGENDAT(const i64 &M, const i64 &N, i64 *ISEED, const double *SIGMA, qcx *GQ,
             qzt::cx<double> *G, qcx *WORK, i64 &INFO);

}  // namespace gen_svd

#endif  // TMKSING_GENDAT_H
