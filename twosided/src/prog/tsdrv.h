// tsdrv.h: the main program shared by the six two-sided eigensolvers
// (stsdrv, dtsdrv, ctsdrv, ztsdrv, xtsdrv, wtsdrv).  Command line
// `N JPOS OPTS FILE`: reads the Hermitian A from FILE.A (FILE.AX in
// quadruple precision), diagonalises it with the driver that OPTS selects
// (0-3 ?JEVDC, 4-7 ?JEVDR, 8-11 ?JEVDM in dtsdrv and ztsdrv), prints
// "INFO,S,count," on standard output, writes FILE.V and the text FILE.L of the
// eigenvalues, and ends the line with the relative residual
// ||A - W diag(lambda) W^H||_F / ||A||_F (W = J V J) formed one precision
// higher.  A negative N adds the convergence trace file, a negative JPOS
// (-k-1 for k) sorts the diagonal at every sweep.
#ifndef TSJ_TSDRV_H
#define TSJ_TSDRV_H

#include "eig_types.h"

namespace tsj {

// Runs the program whose name is `prog` (without ".exe") on the arguments
// recorded by rt::init; returns the exit status.
template <class W>
int tsdrv(const char *prog);

}  // namespace tsj

#endif  // TSJ_TSDRV_H
