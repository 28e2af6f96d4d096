// YCLEAR: sets Y(1..N), N complex binary128 elements, to +0 in every part;
// nothing for N <= 0.
#include <cstring>

#include "bfopen.h"

extern "C" void YCLEAR(const std::int32_t &N, osj::cplx<__float128> *Y) {
  if (N < 1) return;
  std::memset(static_cast<void *>(Y), 0, static_cast<std::size_t>(N) * sizeof *Y);
}
