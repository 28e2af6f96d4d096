// timer: the wall clock of zkgrun in 64-bit counts, 1,000,000 per second.
#include <cstdint>

#include "rt.h"
#include "zkg.h"

namespace zkg {

i64 GET_SYS_TIME() {
  i64 count, rate;
  rt::system_clock(count, rate);
  return count;
}

i64 GET_SYS_TRES() {
  i64 count, rate;
  rt::system_clock(count, rate);
  return rate;
}

// A clock that went back gives the difference plus 2^63 - 1 once, never a
// negative count.  The difference is formed in 128 bits, so no T0 overflows.
i64 GET_SYS_TLAP(const i64 &T0) {
  __int128 d = static_cast<__int128>(GET_SYS_TIME()) - T0;
  if (d < 0) d += INT64_MAX;
  if (d < 0) return 0;
  if (d > INT64_MAX) return INT64_MAX;
  return static_cast<i64>(d);
}

double seconds(i64 count) {
  return static_cast<double>(count) / static_cast<double>(GET_SYS_TRES());
}

}  // namespace zkg
