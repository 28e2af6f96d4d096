// k2test.h: the accuracy tests of the 2x2 hyperbolic-rotation kernels
// (sk2test, dk2test, ck2test, zk2test).  Command line `N [SEED1 SEED2]`:
// |N| random symmetric (complex members: Hermitian) matrices whose
// off-diagonal entry is no larger than the geometric mean of the diagonal
// are transformed by the kernel of the working precision and by its
// binary128 twin; the report line gives the number of draws that reached
// the tanh bound 0.8, the number of tests and the largest errors of the
// working results in units of the working precision.  N < 0 rejects the
// draws that reach the bound.  The seed, given or taken from the clock, is
// written on standard error.
#ifndef K2TEST_H
#define K2TEST_H

#include "qzt/cx.h"

namespace k2 {

// The working real type of a member and the number of draws per attempt:
// a real member draws five values, a complex one seven.
template <class W> struct work {
  using real = W;
  static constexpr bool cplx = false;
  static constexpr int draws = 5;
};
template <class R> struct work<qzt::cx<R>> {
  using real = R;
  static constexpr bool cplx = true;
  static constexpr int draws = 7;
};

// One attempt of the drawing procedure.  On entry a[0..draws-1] hold the
// uniform draws; on success a[0], a[1] are a11, a22 and a[2] is a21 (real
// members), or a[2], a[3] are the parts of a21 and a[6] the shrink factor
// (complex members), with |a21| <= sqrt(a11) sqrt(a22).  false: the attempt
// is rejected (a non-finite quotient or product) and draws again.
template <class W> bool matrix(typename work<W>::real *a);

// The program on the arguments recorded by rt::init; the exit status.
template <class W> int k2test();

}  // namespace k2

// The four programs and their working types; k2test.cpp instantiates the
// body for each through this list.
#define QZT_K2TEST_PROGRAMS(X) \
  X(sk2test, float)            \
  X(dk2test, double)           \
  X(ck2test, qzt::cx<float>)   \
  X(zk2test, qzt::cx<double>)

#endif  // K2TEST_H
