// The text spectrum generators dmkascii (binary64) and smkascii (binary32),
// one body over the printed type R: N values 2^(A + i (B - A)/(N - 1)),
// i = 0, ..., N - 1, one per line on standard output in ES24.17E3 (binary64)
// or ES15.9E2 (binary32), a spectrum text file when redirected.
//
// The first and last values are exact powers of two (infinite or zero
// beyond the range of binary64, then rounded to R).  The inner exponents are
// advanced by repeated binary128 addition of the step h = (B - A)/(N - 1),
// and each inner value is 2^x by libquadmath's powq, rounded once to R
// (binary32 directly, not through binary64).
//
// A rejected command line writes the status in two characters on standard
// error and stops with " invalid command line", before any value.
#ifndef TMKASCII_MKASCII_H
#define TMKASCII_MKASCII_H

namespace gen_text {

template <class R>
int mkascii();

}  // namespace gen_text

#endif  // TMKASCII_MKASCII_H
