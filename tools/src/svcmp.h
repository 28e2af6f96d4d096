// svcmp.h: the program body of the SVD residual tables: one body, svcmp<T>,
// over the data type T of G, U, V and Z; gsvcmp<R> is the real pair
// (dsvcmp, ssvcmp: T = R) and hsvcmp<R> the complex pair (zsvcmp, csvcmp:
// T = qzt::cx<R>), R = double or float.
//
// Command line "M N FN" (usage: argument 0 followed by " M N FN").  Reads
// G (M x N) from FN.Y, Z = J V^T J (J V^H J) (N x N) from FN.ZZ, U (M x N)
// from FN.YU, sigma (N values of R) from FN.SY and, once the global
// residual is formed, V (N x N) from FN.YV.  Prints, in binary128 rounded
// once to R, the header line, the column residuals
// ||G v_j - sigma_j u_j||_F / sigma_j, the largest of them (index -j) and
// the global residual ||G - U Sigma Z||_F / ||G||_F (index 0); standard
// output is flushed after every line.  Returns the exit status 0.
//
// Arithmetic, one operation at a time (binary128, complex products by four
// fused multiply-adds, norms folded column by column from +0 by cr_hypotq
// with a complex entry's modulus first):
//   GQ = G, ||G||; RQ = -U Sigma (one product per entry); GQ += RQ Z, the
//   terms of each entry in ascending order; ||GQ|| while GQ is restored to
//   G; RQ += G V likewise; column norms of RQ divided by sigma_j.
// A zero numerator over a zero divisor is 0 (never 0/0), and the first NaN
// column residual is the maximum.
//
// Stops, in order: the usage line, "M" (M < 1), "N" (N < 1 or N > M);
// "OPEN(Y)" also for an FN longer than 256 characters; then "OPEN(<s>)",
// "READ(<s>)" (also a short data set), "CLOSE(<s>)" for s = Y, ZZ, YU, SY,
// YV in this order.  A malformed number is run-time error 2 (4 out of
// range), an array that cannot be allocated run-time error 6.
#ifndef QZT_TOOLS_SVCMP_H
#define QZT_TOOLS_SVCMP_H

#include "qzt/cx.h"

namespace tools {

template <class T>
int svcmp();

template <class R>
int gsvcmp() {
  return svcmp<R>();
}
template <class R>
int hsvcmp() {
  return svcmp<qzt::cx<R>>();
}

}  // namespace tools

#endif  // QZT_TOOLS_SVCMP_H
