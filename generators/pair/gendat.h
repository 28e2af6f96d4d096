// The GSVD pair construction: F = U_F diag(SF) X and G = U_G diag(SG) X in
// binary128, with X a random symmetric (Hermitian) matrix of eigenvalues LX
// (QLAGSY / XLAGHE, K = N-1) and U_F, U_G random orthogonal (unitary)
// matrices (QLAROR / XLAROR "L", "N" on the diagonal), the products by QGEMM
// (XGEMM); F and G rounded once to the working type.  The seed is consumed
// in the order X, U_F, U_G.
//
//   DGENDAT(N, ISEED, SF, SG, LX, B1, F, B2, G, XB, WORK, INFO); ZGENDAT
//     N       in      order
//     ISEED   in/out  seed, advanced by every random step
//     SF, SG  in      N binary128 values each: the diagonals of Sigma_F,
//                     Sigma_G
//     LX      in      N binary128 eigenvalues of X
//     B1, B2  work    N x N binary128 (complex for Z)
//     F, G    out     N x N working type: U_F Sigma_F X, U_G Sigma_G X
//                     rounded (real and imaginary parts apart)
//     XB      work    N x N binary128: X
//     WORK    work    3N of the binary128 type
//     INFO    out     0; -1 N < 0; -2 bad seed; else the status of the
//                     first failing binary128 routine, unchanged
#ifndef TMKPAIR_GENDAT_H
#define TMKPAIR_GENDAT_H

#include "gentypes.h"
#include "qla.h"

namespace gen_pair {

using gen_common::i64;
using gen_common::quad;

void DGENDAT(const i64 &N, i64 *ISEED, const quad *SF, const quad *SG, const quad *LX, quad *B1,
             double *F, quad *B2, double *G, quad *XB, quad *WORK, i64 &INFO);
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *SF, const quad *SG, const quad *LX, qcx *B1,
             qzt::cx<double> *F, qcx *B2, qzt::cx<double> *G, qcx *XB, qcx *WORK, i64 &INFO);

}  // namespace gen_pair

#endif  // TMKPAIR_GENDAT_H
