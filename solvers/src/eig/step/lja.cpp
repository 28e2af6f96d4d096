// The named 2x2 wrappers ?LJAU2 and ?LJAV2 of the six members.  See step.h.
#include "step.h"

// a11, a22, c, s and info are bound by reference to the caller's variables. info carries data both
// ways: ljav2 reads it to choose the kernel mode (0 gives 1, anything else -1) before storing its
// result there.
#define QZT_LJA_DEFINE_R(NAME, F, R)                                          \
  extern "C" void NAME(R *a11, R *a22, const R *a21, R *c, R *s, int *info) { \
    tsj::F<R>(*a11, *a22, *a21, *c, *s, *info);                               \
  }
// s is a local copy because the caller keeps its parts in two separate reals. Loading it first
// means that a template which leaves s unwritten gets the same two values copied back.
#define QZT_LJA_DEFINE_C(NAME, F, R)                                                      \
  extern "C" void NAME(R *a11, R *a22, const R *a21r, const R *a21i, R *c, R *sr, R *si, \
                       int *info) {                                                       \
    osj::cplx<R> s{*sr, *si};                                                             \
    tsj::F<osj::cplx<R>>(*a11, *a22, osj::cplx<R>{*a21r, *a21i}, *c, s, *info);          \
    *sr = s.re;                                                                           \
    *si = s.im;                                                                           \
  }
QZT_LJA_ENTRIES(QZT_LJA_DEFINE_R, QZT_LJA_DEFINE_C)
