// The main program of the SVD generators smksing, dmksing, cmksing and
// zmksing, one body over the working type W (float, double, qzt::cx<float>,
// qzt::cx<double>): READCL, SEEDIX, the singular values, the construction,
// FILE.G and FILE.S.  A failed step writes its status in a field of 2 or 11
// characters and its label (with a leading blank) on the same line.
#ifndef TMKSING_MKSING_H
#define TMKSING_MKSING_H

namespace gen_svd {

template <class W>
int mksing();

}  // namespace gen_svd

#endif  // TMKSING_MKSING_H
