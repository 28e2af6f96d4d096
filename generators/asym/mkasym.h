// The main program of the skew-symmetric generators dmkasym (W = double:
// real skew-symmetric S) and zmkasym (W = qzt::cx<double>: complex
// skew-Hermitian S), on the generator frame:
//
//   LAMBDA SEEDIX N K FILE [ EPS SCALE ]
//
// READCL, SEEDIX, the spectrum lambda (random: DGENLAM/ZGENLAM; text file:
// DTXTLAM/ZTXTLAM, whose count NK of nonzero values must equal K), the
// construction DGENDAT/ZGENDAT in binary128 with one rounding, then FILE.S
// (N x N, W) and FILE.L (lambda, N binary64 values).  A failed spectrum step
// writes the status and NK on one free-form line and stops with "LAMBDA";
// every other failed step writes its status as a free-form line and stops
// with its label.
#ifndef TMKASYM_MKASYM_H
#define TMKASYM_MKASYM_H

namespace gen_asym {

template <class W>
int mkasym();

}  // namespace gen_asym

#endif  // TMKASYM_MKASYM_H
