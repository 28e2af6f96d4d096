// lapgprobe: LAPACK's GSVD iteration on the pair FILE.Y (M x N binary64) and
// FILE.W (P x N, P = M), timed; one line "DTGSJA took <s> s for <n>
// cycles."; FILE.SS, the N generalized singular values ALPHA(i)/BETA(i) in
// decreasing order, exactly 8N bytes long.  The pair is first reduced by
// DGGSVP3 to the upper triangular form DTGSJA works on (as DGGSVD3 does),
// with DGGSVD3's tolerances, and DTGSJA gets DGGSVP3's block sizes K, L;
// the timed interval spans the norms, the tolerances and both calls.
// Data sets through the positioned binary layer (pbio.h).
//
//   READCL(M, N, FN, INFO): exactly three arguments M N FN, else a stop
//     with the usage line.  INFO: 0; -1, -2, -3 argument 1, 2, 3 cannot be
//     fetched whole (252 characters); 1 M < 1; 2 N < 1 or N > M; 3 FN blank.
//   BREAD2(FD, A, M, N, NB, INFO): A (M x N binary64) in one read at byte
//     offset 0; NB = 8MN; INFO 1 when the read's result is not 8MN.
//   BWRITE1(FD, A, N, NB): A (N binary64) in one write at byte offset 0;
//     NB the write's result.
#ifndef TLAPG_LAPGPROBE_H
#define TLAPG_LAPGPROBE_H

#include <string>

#include "gentypes.h"

namespace probe_lapg {

using gen_common::i64;

void READCL(i64 &M, i64 &N, std::string &FN, i64 &INFO);
void BREAD2(const i64 &FD, double *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO);
void BWRITE1(const i64 &FD, const double *A, const i64 &N, i64 &NB);

int lapgprobe();

}  // namespace probe_lapg

#endif  // TLAPG_LAPGPROBE_H
