// READCL of the eigenproblem and hyperbolic-SVD generators:
// LAMBDA SEEDIX N FILE [ EPS SCALE ].
//
//   READCL(FR, LAMBDA, SEEDIX, N, FILE, IDIST, EPS, SCALE, INFO), all out but
//   the frame FR (usage block and argument texts of 252 characters).
//   INFO: 0; 1 fewer than four arguments (after the usage block); -1 to -6
//   the argument of that position cannot be fetched or fails its check
//   (SEEDIX >= 1, N >= 1, EPS and SCALE as the frame refuses them).
#ifndef TMKEIG_READCL_H
#define TMKEIG_READCL_H

#include <string>

#include "alloc.h"
#include "genframe.h"

namespace gen_eig {

using gen_common::i64;

template <class R>
void READCL(const gen_common::GenFrame &FR, std::string &LAMBDA, i64 &SEEDIX, i64 &N,
            std::string &FILE, i64 &IDIST, R &EPS, R &SCALE, i64 &INFO);

// The first steps of the generators whose command line this is (eigenproblem
// and hyperbolic SVD): READCL, SEEDIX and the spectrum (random or from the
// spectrum text file), a failure stopping with its status and "READCL",
// "SEEDIX" or "LAMBDA".  Returns the N values; N, FILE and ISEED (advanced
// by the draws) out.
template <class R>
gen_common::Array<R> lambda_start(const gen_common::GenFrame &FR, i64 &N, std::string &FILE,
                                  i64 *ISEED);

}  // namespace gen_eig

#endif  // TMKEIG_READCL_H
