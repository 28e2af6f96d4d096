// The GSVD and hyperbolic-SVD residual checkers dchkpair, zchkpair, dchkhyp
// and zchkhyp: for a prefix FN, in binary128, the Frobenius norms of Y (and
// W) and of the residuals Y - (YU diag(SY)) ZZ (and W - (WV diag(SW)) ZZ),
// absolute and relative to the matrix.  Y, W, YU, WV are M x N and ZZ is
// N x N in the working type W (double, qzt::cx<double>); SY and SW are N
// binary64 values.  One body; the pair checkers read FN.Y, .W, .SY, .YU,
// .SW, .WV, .ZZ, the hyperbolic ones FN.Y, .SY, .YU, .ZZ, all through the
// positioned binary layer (pbio.h).
//
//   READCL(USAGE, FN, M, N, INFO): exactly three arguments FN M N, else a
//     stop with the usage line.  INFO: 0; -1, -2, -3 argument 1, 2, 3
//     cannot be fetched whole (252 characters); 1 FN blank; 2 M < 1; 3 N < 1.
//   PXGEMM(M, N, K, A, LDA, B, LDB, C, LDC, WORK, NWORK, RES): C := C - A B,
//     each C(i,j) receiving its K products A(i,l) B(l,j) in ascending l,
//     every operation rounded to binary128 (complex products from four real
//     products); WORK(1..NWORK) zeroed, the squares of C accumulated into
//     WORK(1) column by column (real part, then imaginary part); RES the
//     square root of 0 + WORK(1) + ... + WORK(NWORK).  Real and complex
//     versions.
//   BREAD2(FD, A, M, N, NB, INFO): A (M x N) column by column from byte
//     offset 0; NB the bytes asked for; INFO 0 or the largest column whose
//     read fell short.
//   BREAD1(FD, A, N, NB, INFO): A (N binary64) in one read; nothing for
//     N <= 0; INFO 1 when the read fell short.
#ifndef TCHKPAIR_CHKPAIR_H
#define TCHKPAIR_CHKPAIR_H

#include <string>
#include <string_view>

#include "gentypes.h"
#include "qla.h"

namespace chk_pair {

using gen_common::i64;
using gen_common::quad;

void READCL(std::string_view USAGE, std::string &FN, i64 &M, i64 &N, i64 &INFO);

void PXGEMM(const i64 &M, const i64 &N, const i64 &K, const quad *A, const i64 &LDA,
            const quad *B, const i64 &LDB, quad *C, const i64 &LDC, quad *WORK,
            const i64 &NWORK, quad &RES);
void PXGEMM(const i64 &M, const i64 &N, const i64 &K, const qcx *A, const i64 &LDA,
            const qcx *B, const i64 &LDB, qcx *C, const i64 &LDC, quad *WORK, const i64 &NWORK,
            quad &RES);

void BREAD2(const i64 &FD, double *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO);
void BREAD2(const i64 &FD, qzt::cx<double> *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO);
void BREAD1(const i64 &FD, double *A, const i64 &N, i64 &NB, i64 &INFO);

// The main programs: the pair (dchkpair, zchkpair) and the single matrix
// (dchkhyp, zchkhyp).
template <class W>
int chkpair();
template <class W>
int chkhyp();

}  // namespace chk_pair

#endif  // TCHKPAIR_CHKPAIR_H
