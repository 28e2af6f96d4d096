// The value-list checkers gsvdev (the GSVD lists .SY, .SW, .SS) and dspcdev
// (eigenvalues .L against .E), and the argument reader that they share with
// the singular-value error checkers dsigdev and ssigdev.
//
//   READCL(USAGE, N, FTRUE, FCOMP, INFO): N FTRUE FCOMP, texts of 252
//     characters (the names without trailing blanks); other than three
//     arguments stops with the usage line.  INFO: 0; -1, -2, -3 an argument
//     that cannot be fetched whole; 1 N < 1; 2 FTRUE blank; 3 FCOMP blank.
//
// A failed step writes its status right-aligned in two characters and a
// blank on standard error and stops with its label.
#ifndef TVALDEV_VALDEV_H
#define TVALDEV_VALDEV_H

#include <string>
#include <string_view>

#include "gentypes.h"

namespace chk_values {

using gen_common::i64;

void READCL(std::string_view USAGE, i64 &N, std::string &FTRUE, std::string &FCOMP, i64 &INFO);

int gsvdev();
int dspcdev();

}  // namespace chk_values

#endif  // TVALDEV_VALDEV_H
