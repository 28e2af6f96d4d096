// nsort.h: ?NSORT, the sort of SV (with IX) into non-increasing order
// within the positive block 1..JPOS and the negative block JPOS+1..N.
//
//   nsort<R>(N, JPOS, SV, IX, INFO)
//   Stable bubble passes that end after a pass without exchange.
//   INFO out: the number of exchanges, or -1 N < 0, -2 JPOS outside 0..N.
// R is the real type (float, double, crq::q128).
#ifndef OSJ_NSORT_H
#define OSJ_NSORT_H

#include "osj_types.h"

namespace osj {

template <class R>
void nsort(const int &n, const int &jpos, R *sv, int *ix, int &info);

}  // namespace osj

// The named entry points, full names first, over the real type R; every
// argument by pointer.  Defined in nsort.cpp through this list, which also
// instantiates nsort<R>.
#define QZT_NSORT_ENTRIES(X) \
  X(SNSORT, float)           \
  X(DNSORT, double)          \
  X(XNSORT, crq::q128)
#define QZT_NSORT_SIGNATURE(NAME, R) \
  void NAME(const int *n, const int *jpos, R *sv, int *ix, int *info)
#define QZT_NSORT_DECLARE(NAME, R) QZT_NSORT_SIGNATURE(NAME, R);
extern "C" {
QZT_NSORT_ENTRIES(QZT_NSORT_DECLARE)
}

#endif  // OSJ_NSORT_H
