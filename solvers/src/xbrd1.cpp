// XBRD1: reads N elements into X(1..N) from the current position of unit U in one
// unformatted stream transfer of 16 bytes per element.  INFO = -2 for N < 0,
// 0 for N = 0, else the run time's status of the transfer.
#include "bfopen.h"

#include "rt.h"

extern "C" void XBRD1(const std::int32_t &U, const std::int32_t &N, __float128 *X,
                      std::int32_t &INFO) {
  INFO = (N < 0) ? -2 : 0;
  if (N < 1) return;
  const std::size_t nbytes = static_cast<std::size_t>(N) * std::size_t{16};
  INFO = rt::read_bytes(U, X, nbytes);
}
