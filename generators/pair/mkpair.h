// The main program of the GSVD pair generators dmkpair and zmkpair, one body
// over the working type W of the pair (double, qzt::cx<double>): READCL, SEEDIX,
// the spectra sigma_F, sigma_G (every value positive) and lambda_X, SS =
// sigma_F / sigma_G, the normalisation by the binary128 hypotenuse, the
// construction, then FILE.W, .Y, .LX, .SS, .SW, .SY.
#ifndef TMKPAIR_MKPAIR_H
#define TMKPAIR_MKPAIR_H

namespace gen_pair {

template <class W>
int mkpair();

}  // namespace gen_pair

#endif  // TMKPAIR_MKPAIR_H
