// resid.h: the residual check of the two-sided eigensolvers, one precision
// higher (binary128 stays binary128).
//
//   rebuild<W>(N, JPOS, V, W, D, F, G): W := J V J; F := W Lambda (Lambda
//     the diagonal of D on entry); D := W^T (W^H); G := F D = W Lambda W^H,
//     by ?MMMSQ.  D, F, G are N x N of the higher type.
//   relres<W>(N, A, G): ||A - G||_F / ||A||_F with the entries of A widened
//     one by one, the norms folded column by column with the correctly
//     rounded hypotenuse; 0 when the numerator is 0 (||A|| is then not
//     formed).
#ifndef TSJ_RESID_H
#define TSJ_RESID_H

#include "eig_types.h"

namespace tsj {

template <class W>
void rebuild(int n, int jpos, const W *v, W *w, wider_t<W> *d, wider_t<W> *f, wider_t<W> *g);
template <class W>
real_t<wider_t<W>> relres(int n, const W *a, const wider_t<W> *g);

}  // namespace tsj

#endif  // TSJ_RESID_H
