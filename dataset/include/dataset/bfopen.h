// bfopen.h: stream data-set open, whole-array transfers of binary128 arrays
// and their zeroing, with 32-bit counts, as the one-sided and two-sided
// solvers and their tools call them.  Every argument is by reference; the
// two texts of BFOPEN come with their lengths (blank-padded texts), as a
// caller that holds fixed-length names passes them.
//
//   BFOPEN(FN, MODE, U, INFO)   FN (in) data-set name, trailing blanks ignored;
//                               MODE (in) two letters RO, RW, WO, WR in either
//                               case (only the first two characters count);
//                               U (out) the new unit; INFO (out) 0 opened,
//                               -1 blank FN, -2 bad MODE, > 0 open failure
//                               (U unchanged for -1 and -2).
//   WBRD1/WBWR1(U, N, W, INFO)  read/write N complex binary128 elements.
//   XBRD1/XBWR1(U, N, X, INFO)  read/write N real binary128 elements.
//                               INFO -2 for N < 0, 0 for N = 0 (nothing moves),
//                               else the run time's status of the one transfer
//                               (0, negative at end of file, positive error).
//   YCLEAR(N, Y), QCLEAR(N, Q)  zero N complex / real binary128 elements;
//                               nothing for N <= 0.
// No routine here writes a line or stops: the caller tests INFO.
#ifndef QZT_DATASET_BFOPEN_H
#define QZT_DATASET_BFOPEN_H

#include <cstddef>
#include <cstdint>

#include "qzt/cx.h"

extern "C" {
void BFOPEN(const char *FN, const char *MODE, std::int32_t &U, std::int32_t &INFO,
            std::size_t FN_len, std::size_t MODE_len);
void WBRD1(const std::int32_t &U, const std::int32_t &N, qzt::cx<__float128> *W,
           std::int32_t &INFO);
void WBWR1(const std::int32_t &U, const std::int32_t &N, const qzt::cx<__float128> *W,
           std::int32_t &INFO);
void XBRD1(const std::int32_t &U, const std::int32_t &N, __float128 *X, std::int32_t &INFO);
void XBWR1(const std::int32_t &U, const std::int32_t &N, const __float128 *X,
           std::int32_t &INFO);
void YCLEAR(const std::int32_t &N, qzt::cx<__float128> *Y);
void QCLEAR(const std::int32_t &N, __float128 *Q);
}

#endif  // QZT_DATASET_BFOPEN_H
