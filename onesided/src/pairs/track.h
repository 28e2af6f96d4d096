// track.h: ?TRACK, the progress trace.
//
//   track<R>(N, SV, X, GS, SWEEP, NROT, CHANNEL)
//   Channel 5 writes nothing; otherwise one summary line
//   "SWEEP(I10),|NROT|(I11),GS(I6),X" with X in scientific form, and when
//   NROT > 0 and 0 < N < 1000 one line "i(I3),SV(i)*2^-GS" per position.
//   Forms: binary128 ES45.36E4, binary64 ES25.17E3 (values widened to
//   binary128 before the exact scaling), binary32 ES16.9E2 (values widened
//   to binary64).
// R is the real type (float, double, crq::q128).
#ifndef OSJ_TRACK_H
#define OSJ_TRACK_H

#include "osj_types.h"

namespace osj {

template <class R>
void track(const int &n, const R *sv, const R &x, const int &gs,
           const int &sweep, const int &nrot, const int &channel);

}  // namespace osj

// The named entry points, full names first, over the real type R; every
// argument by pointer.  Defined in track.cpp through this list, which also
// instantiates track<R>.
#define QZT_TRACK_ENTRIES(X) \
  X(STRACK, float)           \
  X(DTRACK, double)          \
  X(XTRACK, crq::q128)
#define QZT_TRACK_SIGNATURE(NAME, R)                                                \
  void NAME(const int *n, const R *sv, const R *x, const int *gs, const int *sweep, \
            const int *nrot, const int *channel)
#define QZT_TRACK_DECLARE(NAME, R) QZT_TRACK_SIGNATURE(NAME, R);
extern "C" {
QZT_TRACK_ENTRIES(QZT_TRACK_DECLARE)
}

#endif  // OSJ_TRACK_H
