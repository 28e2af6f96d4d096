// The spectra of the skew-symmetric generators: the vector lambda of N
// binary64 values, K of them nonzero, whose i lambda(j) are the eigenvalues
// of the skew matrix.  These are the skew family's own routines; the
// namesakes of the other generator families are other routines.
//
//   DGENLAM(N, K, ISEED, IDIST, EPS, SCALE, LAMBDA, INFO)      dmkasym
//     K/2 draws x = DLARND(IDIST) with |x| > EPS, each stored as the pair
//     (x, -x) at the positions (1, 2), (3, 4), ..., (K - 1, K); LAMBDA(1..K)
//     times SCALE (unless SCALE is 1), zeros after K.
//   ZGENLAM (the same list)                                     zmkasym
//     K draws with |x| > EPS at the positions 1..K, times SCALE, zeros after.
//     N, K, IDIST in; ISEED in/out (advanced by every draw); EPS, SCALE in;
//     LAMBDA out.  INFO: 0; -1 N < 0; -2 K < 0, K > N or (DGENLAM) K odd;
//     -3 bad seed; -4 IDIST not 1, 2 or 3; -5 EPS refused; -6 SCALE refused
//     (the frame's refusals, genlam.h; SCALE may be negative), LAMBDA then
//     untouched; i > 0 when the value of position i could not be made
//     (2^31 draws in a row at or below EPS, or not finite after SCALE).
//
//   DTXTLAM(FN, N, NK, LAMBDA, INFO)                             dmkasym
//     Reads the spectrum text file FN (trailing blanks dropped) line by
//     line into the positions i = 1, 2, ...: a zero fills position i, a
//     nonzero x fills the pair (x, -x) at the positions (i, i + 1), until N
//     positions are filled; NK counts the nonzero positions.
//   ZTXTLAM (the same list)                                      zmkasym
//     N values as they are; NK counts the nonzero ones.
//     INFO: 0; -1 no such file; -2 N < 0 (NK 0); i > 0 the value read for
//     position i is not finite, or (DTXTLAM) is nonzero at an even position
//     or at position N, where its pair would not make one 2 x 2 block of
//     the construction (positions (1, 2), (3, 4), ...); reading stops there,
//     LAMBDA holds the values placed so far and NK counts their nonzero
//     ones.  A file that cannot be opened, ends early or holds a non-number
//     is a run-time error.
#ifndef TMKASYM_LAMBDA_H
#define TMKASYM_LAMBDA_H

#include <string_view>

#include "gentypes.h"

namespace gen_asym {

using gen_common::i64;

void DGENLAM(const i64 &N, const i64 &K, i64 *ISEED, const i64 &IDIST, const double &EPS,
             const double &SCALE, double *LAMBDA, i64 &INFO);
void ZGENLAM(const i64 &N, const i64 &K, i64 *ISEED, const i64 &IDIST, const double &EPS,
             const double &SCALE, double *LAMBDA, i64 &INFO);
void DTXTLAM(std::string_view FN, const i64 &N, i64 &NK, double *LAMBDA, i64 &INFO);
void ZTXTLAM(std::string_view FN, const i64 &N, i64 &NK, double *LAMBDA, i64 &INFO);

}  // namespace gen_asym

#endif  // TMKASYM_LAMBDA_H
