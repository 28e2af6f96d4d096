// osdrv.h: the main program shared by the six one-sided solver programs
// (sosdrv, dosdrv, cosdrv, zosdrv, xosdrv, wosdrv).  Command line
// `M N JPOS OPTS FILE`: reads G from FILE.Y (FILE.YX in quadruple
// precision), runs the sequential driver (OPTS 0..7) or the step-parallel one
// (OPTS -1..-4), prints the report line and writes FILE.YU, .YV, .SS, .ZZ,
// (.E), .SY; the double-precision programs also take J from FILE.J
// (JPOS = -1) and compare with the reference eigenvalues of FILE.LY.
#ifndef OSJ_OSDRV_H
#define OSJ_OSDRV_H

#include <cstdint>
#include <string>

#include "osj_types.h"

namespace osj {

// The report line's first part from the driver's INFO, the rotation count,
// GS and the clock counts of the timed call (count rate `rate` per second):
// INFO (I11), ROT (I12), GS (I6), the whole seconds (I8), ".", the
// microseconds (I6.6), comma-separated; divisions truncate.
std::string report_head(std::int32_t info, std::int64_t rot, std::int32_t gs,
                        std::int64_t elapsed, std::int64_t rate);

// Runs the program whose name is `prog` (without ".exe") on the arguments
// recorded by rt::init; returns the exit status.
template <class W>
int osdrv(const char *prog);

}  // namespace osj

// The six programs and their working types; osdrv.cpp makes osdrv<W> for
// each through this list.
#define QZT_OSDRV_PROGRAMS(X)   \
  X(sosdrv, float)              \
  X(dosdrv, double)             \
  X(xosdrv, crq::q128)         \
  X(cosdrv, osj::cplx<float>)   \
  X(zosdrv, osj::cplx<double>)  \
  X(wosdrv, osj::cplx<crq::q128>)

#endif  // OSJ_OSDRV_H
