// qzt_timer.cpp: the high-resolution timer, the monotonic clock counted in
// nanoseconds (frequency 10^9 ticks per second).
#include <cstdint>
#include <ctime>

#include "qzt_sys.h"

extern "C" {

int64_t qzt_timer_freq(void)
{
  struct timespec ts;
  return clock_getres(CLOCK_MONOTONIC, &ts) == 0 ? int64_t(1000000000) : int64_t(-1);
}

int64_t qzt_timer_count(void)
{
  struct timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
    return -1;
  return int64_t(ts.tv_sec) * 1000000000 + int64_t(ts.tv_nsec);
}

}  // extern "C"
