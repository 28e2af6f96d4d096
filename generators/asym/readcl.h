// READCL of the skew-symmetric generators: LAMBDA SEEDIX N K FILE [ EPS SCALE ].
//
//   READCL(FR, COMPLEX, LAMBDA, SEEDIX, N, K, FILE, IDIST, EPS, SCALE, INFO),
//   all out but the frame FR (usage block, argument texts of 253 characters)
//   and EVENK (K must be even: dmkasym).
//   LAMBDA is "1", "2" or "3" (IDIST that code) or a spectrum text file name
//   (IDIST 0; EPS and SCALE are then not looked at and stay 0).
//   INFO: 0; 1 fewer than five arguments (after the usage block); -1 to -7
//   the argument of that position cannot be fetched or fails its check:
//   SEEDIX >= 1, N >= 1, 0 <= K <= N and in dmkasym K even, EPS and SCALE as
//   the frame refuses them (SCALE may be negative).  A blank FILE is accepted.
#ifndef TMKASYM_READCL_H
#define TMKASYM_READCL_H

#include <string>

#include "genframe.h"

namespace gen_asym {

using gen_common::i64;

void READCL(const gen_common::GenFrame &FR, bool EVENK, std::string &LAMBDA, i64 &SEEDIX, i64 &N,
            i64 &K, std::string &FILE, i64 &IDIST, double &EPS, double &SCALE, i64 &INFO);

}  // namespace gen_asym

#endif  // TMKASYM_READCL_H
