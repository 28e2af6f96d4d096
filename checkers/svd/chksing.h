// The SVD residual checkers cchksing, zchksing, schksing and dchksing:
// ||G - U diag(S) V^H||_F / ||G||_F in binary128 from the data sets FNG (G,
// M x N), FNU (U, M x N), FNV (V, N x N) in the working type and FNS (S, N
// binary128 values).  One body over the element type W of G, U and V.
//
//   READCL(USAGE, M, N, FNG, FNU, FNS, FNV, INFO): texts of 252 characters;
//     other than six arguments stops with the usage line.  INFO: 0; -k
//     argument k cannot be fetched whole; 1 M < 1; 2 N < 1; 3 to 6 that
//     name is blank.
//   PQGEMM(M, N, K, A, LDA, B, LDB, C, LDC) (real), PXGEMM (complex):
//     C := C - A B, each C(i,j) receiving its K products A(i,l) B(l,j) in
//     ascending l, every operation rounded to binary128; returns the
//     Frobenius norm of the new C (square root of the sum of squares, column
//     by column, real part then imaginary part).
#ifndef TCHKSING_CHKSING_H
#define TCHKSING_CHKSING_H

#include <string>
#include <string_view>

#include "gentypes.h"
#include "qla.h"

namespace chk_svd {

using gen_common::i64;
using gen_common::quad;

void READCL(std::string_view USAGE, i64 &M, i64 &N, std::string &FNG, std::string &FNU,
            std::string &FNS, std::string &FNV, i64 &INFO);
quad PQGEMM(const i64 &M, const i64 &N, const i64 &K, const quad *A, const i64 &LDA,
            const quad *B, const i64 &LDB, quad *C, const i64 &LDC);
quad PXGEMM(const i64 &M, const i64 &N, const i64 &K, const qcx *A, const i64 &LDA,
            const qcx *B, const i64 &LDB, qcx *C, const i64 &LDC);

template <class W>
int chksing();

}  // namespace chk_svd

#endif  // TCHKSING_CHKSING_H
