// XBRD1, XBWR1, WBRD1, WBWR1: whole-array transfers of N real (16-byte) or
// complex (32-byte) binary128 elements at the unit's current position, in
// one unformatted stream transfer: INFO = -2 for N < 0, 0 for N = 0 (nothing
// moves), else the run time's status.  QCLEAR, YCLEAR: N such elements set
// to +0 in every part; nothing for N <= 0.  See bfopen.h.
#include <cstring>

#include "dataset/bfopen.h"
#include "dataset/sets.h"

using dataset::detail::read_elements;
using dataset::detail::write_elements;

namespace {

void zero(std::int32_t n, void *a, std::size_t size) {
  if (n > 0) std::memset(a, 0, static_cast<std::size_t>(n) * size);
}

}  // namespace

extern "C" {
void XBRD1(const std::int32_t &U, const std::int32_t &N, __float128 *X, std::int32_t &INFO) {
  INFO = N < 0 ? -2 : read_elements(U, X, N, sizeof *X);
}
void XBWR1(const std::int32_t &U, const std::int32_t &N, const __float128 *X,
           std::int32_t &INFO) {
  INFO = N < 0 ? -2 : write_elements(U, X, N, sizeof *X);
}
void WBRD1(const std::int32_t &U, const std::int32_t &N, qzt::cx<__float128> *W,
           std::int32_t &INFO) {
  INFO = N < 0 ? -2 : read_elements(U, W, N, sizeof *W);
}
void WBWR1(const std::int32_t &U, const std::int32_t &N, const qzt::cx<__float128> *W,
           std::int32_t &INFO) {
  INFO = N < 0 ? -2 : write_elements(U, W, N, sizeof *W);
}
void QCLEAR(const std::int32_t &N, __float128 *Q) { zero(N, Q, sizeof *Q); }
void YCLEAR(const std::int32_t &N, qzt::cx<__float128> *Y) { zero(N, Y, sizeof *Y); }
}
