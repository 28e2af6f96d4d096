// READCL of the eigenproblem generators: LAMBDA SEEDIX N FILE [ EPS SCALE ].
//
//   READCL(FR, LAMBDA, SEEDIX, N, FILE, IDIST, EPS, SCALE, INFO), all out but
//   the frame FR (usage block and argument texts of 252 characters).
//   INFO: 0; 1 fewer than four arguments (after the usage block); -1 to -6
//   the argument of that position cannot be fetched or fails its check
//   (SEEDIX >= 1, N >= 1, EPS and SCALE as the frame refuses them).
#ifndef TMKEIG_READCL_H
#define TMKEIG_READCL_H

#include <string>

#include "genframe.h"

namespace tmkeig {

using tdata::i64;

template <class R>
void READCL(const tdata::GenFrame &FR, std::string &LAMBDA, i64 &SEEDIX, i64 &N, std::string &FILE,
            i64 &IDIST, R &EPS, R &SCALE, i64 &INFO);

}  // namespace tmkeig

#endif  // TMKEIG_READCL_H
