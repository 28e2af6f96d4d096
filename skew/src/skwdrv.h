// skwdrv.h: the program body of the skew-symmetric drivers (FN N TOL): read
// FN.S (N x N binary64), reduce it with DSKWF or DSKWP, report INFO, write
// FN.F.
//   Driver::full    skwfull    DSKWF with TOL
//   Driver::cut     skwcut     DSKWP with TOL
//   Driver::relcut  skwrelcut  DSKWP with N 2^-52 (largest column norm) TOL,
//                              printed after "TOL=" first
#ifndef SKW_SKWDRV_H
#define SKW_SKWDRV_H

namespace skw {

enum class Driver { full, cut, relcut };

// Returns the exit status of a normal end (0); failures stop the program.
int skwdrv(Driver d);

}  // namespace skw

#endif  // SKW_SKWDRV_H
