// WBWR1: writes W(1..N), N elements, at the current position of unit U in one
// unformatted stream transfer of 32 bytes per element.  INFO = -2 for N < 0,
// 0 for N = 0, else the run time's status of the transfer.
#include "bfopen.h"

#include "rt.h"

extern "C" void WBWR1(const std::int32_t &U, const std::int32_t &N, const osj::cplx<__float128> *W,
                      std::int32_t &INFO) {
  INFO = (N < 0) ? -2 : 0;
  if (N < 1) return;
  const std::size_t nbytes = static_cast<std::size_t>(N) * std::size_t{32};
  INFO = rt::write_bytes(U, W, nbytes);
}
