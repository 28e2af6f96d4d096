// The orthogonality checkers cunichk, zunichk, sunichk and dunichk: the
// Frobenius norm of U^H U - I (U^T U - I) of an M x N matrix U read from the
// data set FN, in binary128.  One body over the element type W of U (float,
// double, qzt::cx<float>, qzt::cx<double>).
//
//   READCL(USAGE, FN, M, N, INFO): FN M N, texts of 255 characters; other
//     than three arguments stops with the usage line.  INFO: 0; -1, -2, -3
//     an argument that cannot be fetched whole; 1 FN blank; 2 M < 1; 3 N < 1.
//   PQGEMM(M, N, X, LDX, E, LDE) (real), PXGEMM (complex): E := X^T X - I
//     (X^H X - I), N x N, each entry a binary128 sum over i = 1..M of
//     separately rounded products; returns the binary128 sum of the squares
//     of E's entries (real and imaginary parts), column by column.
//   exact_gram_defect(M, N, U, X, E): PQGEMM(M, N, X, M, E, N) for X the
//     widening of the binary64 (binary32) U, the same bits; for finite U
//     each product is exact, so each step is taken as one exact-product
//     addition from U itself.
#ifndef TUNICHK_UNICHK_H
#define TUNICHK_UNICHK_H

#include <string>
#include <string_view>

#include "gentypes.h"
#include "qla.h"

namespace chk_orth {

using gen_common::i64;
using gen_common::quad;

void READCL(std::string_view USAGE, std::string &FN, i64 &M, i64 &N, i64 &INFO);
quad PQGEMM(const i64 &M, const i64 &N, const quad *X, const i64 &LDX, quad *E, const i64 &LDE);
quad PXGEMM(const i64 &M, const i64 &N, const qcx *X, const i64 &LDX, qcx *E, const i64 &LDE);
template <class R>
quad exact_gram_defect(i64 M, i64 N, const R *U, const quad *X, quad *E);

template <class W>
int unichk();

}  // namespace chk_orth

#endif  // TUNICHK_UNICHK_H
