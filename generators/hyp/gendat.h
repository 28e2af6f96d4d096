// The hyperbolic factor construction: A = U diag(D) U^T (U^H) with U a random
// orthogonal (unitary) matrix, built in binary128 by QLAGSY (XLAGHE) with K =
// N-1, factored in place as A = G J G^T (G J G^H) by QSIF (XHIF), the counts
// RANK NPLUS NPIV2 printed as one free-form line on standard output, and G
// rounded once to the working type.
//
//   DGENDAT(N, ISEED, D, AQ, G, J, IWORK, WORK, INFO); ZGENDAT alike
//     N      in      order
//     ISEED  in/out  seed, advanced by the matrix generator
//     D      in      N binary128 eigenvalues
//     AQ     out     N x N binary128 (complex for Z): A, then G
//     G      out     N x N working type: G rounded to nearest (real and
//                    imaginary parts apart); written only when INFO = 0
//     J      out     N signs: +1 NPLUS times, then -1 up to RANK, then 0
//     IWORK  work    3N: pivot record, partition permutation, its inverse
//     WORK   work    2N of the binary128 type
//     INFO   out     0; -1 N < 0; -2 bad seed (nothing printed); the matrix
//                    generator's status (nothing printed); after the count
//                    line: the factorisation's status (RANK for 0 < RANK <
//                    N, -2 when a non-finite value stopped it), or -6 when
//                    J is not +1 NPLUS times, then -1 up to RANK, then 0.
// A zero spectrum gives RANK 0, the line 0 0 0, J and G all zero, INFO 0.
#ifndef TMKHYP_GENDAT_H
#define TMKHYP_GENDAT_H

#include "gentypes.h"
#include "qla.h"

namespace gen_hyp {

using gen_common::i64;
using gen_common::quad;

// The sign vector rule: J(1..nplus) = +1, J(nplus+1..rank) = -1, the
// rest 0 (0 <= nplus <= rank <= n).
bool signs_partitioned(i64 n, i64 rank, i64 nplus, const i64 *j);

void DGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, double *G, i64 *J, i64 *IWORK,
             quad *WORK, i64 &INFO);
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<double> *G, i64 *J,
             i64 *IWORK, qcx *WORK, i64 &INFO);

}  // namespace gen_hyp

#endif  // TMKHYP_GENDAT_H
