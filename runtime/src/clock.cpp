// clock.cpp: the system clock in microseconds.
#include <ctime>

#include "rt.h"

namespace rt {

void system_clock(std::int64_t &count, std::int64_t &rate) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  count = static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
  rate = 1000000;
}

}  // namespace rt
