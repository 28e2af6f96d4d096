// The main program of the hyperbolic-SVD generators dmkhyp and zmkhyp, one
// body over the working type W of the factor (double, qzt::cx<double>):
// READCL (LAMBDA SEEDIX N FILE [ EPS SCALE ], the eigenproblem generators'
// reader), SEEDIX, the spectrum, the construction with its count line, then
// FILE.J, FILE.Y and FILE.LY.
#ifndef TMKHYP_MKHYP_H
#define TMKHYP_MKHYP_H

namespace gen_hyp {

template <class W>
int mkhyp();

}  // namespace gen_hyp

#endif  // TMKHYP_MKHYP_H
