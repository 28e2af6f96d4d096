// READCL of the SVD generators: SIGMA SEEDIX M N FILE [ EPS SCALE ].
//
//   READCL(FR, IDIST, SIGMA, SEEDIX, M, N, FILE, EPS, SCALE, INFO), all out
//   but the frame FR (usage block, argument texts of 253 characters).
//   SIGMA is "1" or "3" (IDIST that code, SIGMA then blank) or a spectrum
//   text file name (IDIST 0).  INFO: 0; 1 fewer than five arguments (after
//   the usage block); -1 to -7 the argument of that position cannot be
//   fetched or fails its check (SEEDIX >= 1, M >= 1, 1 <= N <= M, FILE not
//   blank, EPS and SCALE > 0 as the frame refuses them).
#ifndef TMKSING_READCL_H
#define TMKSING_READCL_H

#include <string>

#include "genframe.h"

namespace gen_svd {

using gen_common::i64;

template <class R>
void READCL(const gen_common::GenFrame &FR, i64 &IDIST, std::string &SIGMA, i64 &SEEDIX, i64 &M,
            i64 &N, std::string &FILE, R &EPS, R &SCALE, i64 &INFO);

}  // namespace gen_svd

#endif  // TMKSING_READCL_H
