// nsort.h: ?NSORT, the sort of SV (with IX) into non-increasing order
// within the positive block 1..JPOS and the negative block JPOS+1..N.
//
//   nsort<R>(N, JPOS, SV, IX, INFO)
//   Stable bubble passes that end after a pass without exchange.
//   INFO out: the number of exchanges, or -1 N < 0, -2 JPOS outside 0..N.
// R is the real type (float, double, __float128).
#ifndef OSJ_NSORT_H
#define OSJ_NSORT_H

#include "osj_types.h"

namespace osj {

template <class R>
void nsort(const int &n, const int &jpos, R *sv, int *ix, int &info);

}  // namespace osj

extern "C" {
void SNSORT(const int *n, const int *jpos, float *sv, int *ix, int *info);
void DNSORT(const int *n, const int *jpos, double *sv, int *ix, int *info);
void XNSORT(const int *n, const int *jpos, __float128 *sv, int *ix,
            int *info);
}

#endif  // OSJ_NSORT_H
