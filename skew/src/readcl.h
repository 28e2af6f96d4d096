// readcl.h: command-line reader of the skew-symmetric drivers.
//
//   READCL(FN, N, TOL, INFO, USAGE)
//   FN     out  the data-set prefix, 253 characters, blank-padded
//   N      out  the order (argument 2, a free-form 32-bit integer)
//   TOL    out  the tolerance (argument 3, a free-form binary64 value)
//   INFO   out  0; the argument count minus 3 when it is not 3 (the usage
//               line, one blank and USAGE, then goes to standard error);
//               -1 for an argument longer than 253 characters
//   USAGE  in   the program's usage text, such as "skwfull.exe FN N TOL"
// A malformed or empty N or TOL ends the program with the run time's error.
#ifndef SKW_READCL_H
#define SKW_READCL_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace skw {

constexpr std::size_t kFnLen = 253;

void READCL(char (&FN)[kFnLen], std::int32_t &N, double &TOL, std::int32_t &INFO,
            std::string_view USAGE);

}  // namespace skw

#endif  // SKW_READCL_H
