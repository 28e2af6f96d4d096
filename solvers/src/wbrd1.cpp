// WBRD1: reads N elements into W(1..N) from the current position of unit U in one
// unformatted stream transfer of 32 bytes per element.  INFO = -2 for N < 0,
// 0 for N = 0, else the run time's status of the transfer.
#include "bfopen.h"

#include "rt.h"

extern "C" void WBRD1(const std::int32_t &U, const std::int32_t &N, osj::cplx<__float128> *W,
                      std::int32_t &INFO) {
  INFO = (N < 0) ? -2 : 0;
  if (N < 1) return;
  const std::size_t nbytes = static_cast<std::size_t>(N) * std::size_t{32};
  INFO = rt::read_bytes(U, W, nbytes);
}
