// The eigenproblem construction: A = U diag(D) U^T (U^H) with U a random
// orthogonal (unitary) matrix, built in binary128 by QLAGSY (XLAGHE) with K =
// N-1 and rounded once to the working type.
//
//   SGENDAT(N, ISEED, D, AQ, A, WORK, INFO); DGENDAT, CGENDAT, ZGENDAT alike
//     N      in      order
//     ISEED  in/out  seed, advanced by the generator
//     D      in      N binary128 eigenvalues
//     AQ     out     N x N binary128 (complex for C, Z): the matrix
//     A      out     N x N working type: AQ rounded to nearest; in C and Z
//                    the diagonal's imaginary parts are +0
//     WORK   work    2N of the binary128 type
//     INFO   out     0; -1 N < 0; -2 bad seed; else the generator's status
#ifndef TMKEIG_GENDAT_H
#define TMKEIG_GENDAT_H

#include "gentypes.h"
#include "qla.h"

namespace gen_eig {

using gen_common::i64;
using gen_common::quad;

void SGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, float *A, quad *WORK, i64 &INFO);
void DGENDAT(const i64 &N, i64 *ISEED, const quad *D, quad *AQ, double *A, quad *WORK, i64 &INFO);
void CGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<float> *A, qcx *WORK,
             i64 &INFO);
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *D, qcx *AQ, qzt::cx<double> *A, qcx *WORK,
             i64 &INFO);

}  // namespace gen_eig

#endif  // TMKEIG_GENDAT_H
