// The skew-symmetric constructions, the skew family's own DGENDAT and
// ZGENDAT (the namesakes of the other generator families are other
// routines).
//
//   DGENDAT(N, ISEED, LQ, SQ, S, WORK, INFO)      real skew-symmetric S
//     SQ = the 2 x 2 blocks [0, LQ(j+1); LQ(j), 0] at (j, j+1) = (1, 2),
//     (3, 4), ... (a pair (x, -x) gives the eigenvalues +-i x; for odd N
//     row and column N stay 0), then SQ := U SQ U^T by QLARGE.
//   ZGENDAT (the same list)                        complex skew-Hermitian S
//     SQ = i diag(LQ), then SQ := U SQ U^H by XLARGE.
//   Then the exact skew projection of the rounding-level asymmetry the
//   similarity leaves: the diagonal's real part set to 0, and below it
//   t = (SQ(i,j) - SQ(j,i)) 2^-1, SQ(i,j) = t, SQ(j,i) = -t (complex:
//   z = (SQ(i,j) - conj(SQ(j,i))) / (2 + 0i), SQ(j,i) = -conj(z)); S is SQ
//   rounded once to nearest, part by part, so it is exactly skew too.
//
//     N      in      order
//     ISEED  in/out  seed, advanced only by the similarity
//     LQ     in      N binary128 values lambda (widened exactly)
//     SQ     out     N x N binary128 (complex for Z), leading dimension N
//     S      out     N x N binary64 (complex for Z)
//     WORK   work    2N of the binary128 type
//     INFO   out     0; -1 N < 0; -2 bad seed; else the similarity's status.
//                    N = 0 calls the similarity with leading dimension 0
//                    and returns its status.
#ifndef TMKASYM_GENDAT_H
#define TMKASYM_GENDAT_H

#include "gentypes.h"
#include "qla.h"

namespace gen_asym {

using gen_common::i64;
using gen_common::quad;

void DGENDAT(const i64 &N, i64 *ISEED, const quad *LQ, quad *SQ, double *S, quad *WORK,
             i64 &INFO);
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *LQ, qcx *SQ, qzt::cx<double> *S, qcx *WORK,
             i64 &INFO);

}  // namespace gen_asym

#endif  // TMKASYM_GENDAT_H
