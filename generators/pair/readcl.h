// READCL of the GSVD pair generators:
// SIGMA_F SIGMA_G LAMBDA_X SEEDIX N FILE [ SIG|LAM_PARAMS ].
//
//   READCL(FR, SIGMA_F, SIGMA_G, LAMBDA_X, SEEDIX, N, FILE, IDIST_F, EPS_F,
//          SCALE_F, IDIST_G, EPS_G, SCALE_G, IDIST_X, EPS_X, SCALE_X, INFO)
//   all out but the frame FR (usage block, argument texts of 252
//   characters).  IDIST_F, IDIST_G: 1 or 3 for the texts "1", "3";
//   IDIST_X: 1, 2 or 3; 0 when the argument names a spectrum text file.
//   The parameter pairs EPS SCALE follow argument 6 in the order F, G, X,
//   one pair for each spectrum given as a code.
//   INFO: 0; 1 fewer than six arguments (after the usage block); -1 to -6
//   the argument of that position cannot be fetched or fails its check
//   (SEEDIX >= 1, N >= 1); -k for argument k when it is an EPS or a SCALE
//   that is missing or refused: EPS as the frame refuses it, SCALE_F and
//   SCALE_G when not above 0 or not finite (a GSVD has no negative sigma),
//   SCALE_X when 0 or not finite.
#ifndef TMKPAIR_READCL_H
#define TMKPAIR_READCL_H

#include <string>

#include "genframe.h"

namespace gen_pair {

using gen_common::i64;

void READCL(const gen_common::GenFrame &FR, std::string &SIGMA_F, std::string &SIGMA_G,
            std::string &LAMBDA_X, i64 &SEEDIX, i64 &N, std::string &FILE, i64 &IDIST_F,
            double &EPS_F, double &SCALE_F, i64 &IDIST_G, double &EPS_G, double &SCALE_G,
            i64 &IDIST_X, double &EPS_X, double &SCALE_X, i64 &INFO);

}  // namespace gen_pair

#endif  // TMKPAIR_READCL_H
