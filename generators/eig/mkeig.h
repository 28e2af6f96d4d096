// The main program of the eigenproblem generators smkeig, dmkeig, cmkeig and
// zmkeig, one body over the working type W (float, double, qzt::cx<float>,
// qzt::cx<double>): READCL, SEEDIX, the spectrum, the construction, the
// matrix and eigenvalue data sets, the eigenvalues on standard output.
#ifndef TMKEIG_MKEIG_H
#define TMKEIG_MKEIG_H

namespace gen_eig {

template <class W>
int mkeig();

}  // namespace gen_eig

#endif  // TMKEIG_MKEIG_H
