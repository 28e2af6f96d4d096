// xerbla32.cpp: XERBLA for the LAPACK builds with 32-bit integers.  LAPACK's
// routines call it with the routine name and the position of the invalid
// argument; it prints LAPACK's message and returns to the caller.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt.h"

extern "C" void xerbla_(const char *srname, const std::int32_t *info, std::size_t srname_len) {
  rt::xerbla_message(std::string_view(srname, srname_len), *info);
}
