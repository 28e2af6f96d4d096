// The named 2x2 wrappers ?LJAU2 and ?LJAV2 of the six members.  See step.h.
#include "step.h"

// Exports ljau2 and ljav2 under C names, binding the caller's variables directly to the reference
// arguments, so every pointer must be valid.
#define QZT_LJA_DEFINE(NAME, ROUTINE, R) \
  extern "C" QZT_LJA_SIGNATURE(NAME, R) { tsj::ROUTINE<R>(*a11, *a22, *a21, *c, *s, *info); }
// The local s starts from *sr and *si, so when the routine leaves it untouched the copy back
// changes nothing.
#define QZT_LJA_COMPLEX_DEFINE(NAME, ROUTINE, R)                                      \
  extern "C" QZT_LJA_COMPLEX_SIGNATURE(NAME, R) {                                     \
    qzt::cx<R> s{*sr, *si};                                                           \
    tsj::ROUTINE<qzt::cx<R>>(*a11, *a22, qzt::cx<R>{*a21r, *a21i}, *c, s, *info);     \
    *sr = s.re;                                                                       \
    *si = s.im;                                                                       \
  }
QZT_LJA_ENTRIES(QZT_LJA_DEFINE)
QZT_LJA_COMPLEX_ENTRIES(QZT_LJA_COMPLEX_DEFINE)
