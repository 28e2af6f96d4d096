// The singular-value error checkers dsigdev (binary64 reference values) and
// ssigdev (binary32): N FTRUE FCOMP, both whole file names; FCOMP holds N
// binary128 values.  Both lists are sorted ascending (QCSORT) and compared
// by ERRSTATS in binary128; one line of the six figures.  One body over the
// reference type R.
#ifndef TSIGDEV_SIGDEV_H
#define TSIGDEV_SIGDEV_H

namespace chk_singular {

template <class R>
int sigdev();

}  // namespace chk_singular

#endif  // TSIGDEV_SIGDEV_H
