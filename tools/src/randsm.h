// randsm.h: the program body of the Gram builders with seeded random start
// (srandsm, drandsm, xrandsm, crandhm, zrandhm, wrandhm).
//
//   randsm<T>()   T: float, double, crq::q128 (real members) or qzt::cx of
//                 them (complex members).  Command line "N [SEED1 SEED2]":
//                 the seed arguments (rt::seed_arguments, seed line on
//                 standard output), N > 0, Y N x N drawn in storage order
//                 (complex members through ?FILLU), A = gram(Y) written to
//                 the data set named by argument 1's text plus ".A" (".AX"
//                 for binary128 elements).  Returns the exit status 0.
//
// Stops: "N <= 0" after the seed line; "BFOPEN(A)" for an order text longer
// than 256 characters (trailing blanks aside), before anything is drawn;
// in the binary128 members "WRITE(AX)" for N > 46340, whose N*N elements do
// not fit the 32-bit count of WBWR1/XBWR1; then the output's labels.
#ifndef QZT_TOOLS_RANDSM_H
#define QZT_TOOLS_RANDSM_H

#include "q128.h"

namespace tools {

template <class T>
int randsm();

}  // namespace tools

#endif  // QZT_TOOLS_RANDSM_H
