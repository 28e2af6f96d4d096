// QCLEAR: sets Q(1..N), N real binary128 elements, to +0; nothing for N <= 0.
#include <cstring>

#include "bfopen.h"

extern "C" void QCLEAR(const std::int32_t &N, __float128 *Q) {
  if (N < 1) return;
  std::memset(static_cast<void *>(Q), 0, static_cast<std::size_t>(N) * sizeof *Q);
}
