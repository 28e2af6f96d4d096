// READCL of the text spectrum generators dmkascii and smkascii: N A B.
//
//   READCL(USAGE, N, A, B, INFO)
//     USAGE  in   the program's usage line ("dmkascii.exe N A B")
//     N      out  number of values, at least 2
//     A, B   out  exponents of the first and the last value
//     INFO   out  0; 1 when the argument count is not 3 (after the usage line
//                 on standard error, N, A and B then untouched); -i when
//                 argument i is longer than 11 characters, or N below 2
// Each argument is read as an integer in free form (a malformed number is a
// run-time error).
#ifndef TMKASCII_READCL_H
#define TMKASCII_READCL_H

#include <string_view>

#include "gentypes.h"

namespace gen_text {

using gen_common::i64;

void READCL(std::string_view USAGE, i64 &N, i64 &A, i64 &B, i64 &INFO);

}  // namespace gen_text

#endif  // TMKASCII_READCL_H
