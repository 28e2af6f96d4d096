// args.h: whole-argument fetches of the generators' and checkers' argument
// readers, and the status report of a failed step.
#ifndef GEN_ARGS_H
#define GEN_ARGS_H

#include <string>
#include <string_view>

#include "gentypes.h"

namespace gen_common {

// Fetches argument pos whole into text, blank-padded to len characters;
// false when it is missing or longer than len.
bool fetch_text(int pos, std::string &text, std::size_t len);
// The same, then an integer read from the text in free form (a malformed
// number is a run-time error).
bool fetch_int(int pos, i64 &v, std::size_t len);
// A text without a non-blank character.
bool blank(std::string_view text);

// The reader of the checkers whose command line is FN M N (texts of len
// characters): other than three arguments stops with `usage`; INFO 0; -1,
// -2, -3 argument 1, 2, 3 cannot be fetched whole; 1 FN blank; 2 M < 1;
// 3 N < 1.  The first failing step returns.
void read_fn_m_n(std::string_view usage, std::size_t len, std::string &FN, i64 &M, i64 &N,
                 i64 &INFO);

// The text s between the characters open and close ("(" and ")" of a data-set
// label, the double quotes of a title).
std::string enclosed(char open, std::string_view s, char close);

// Writes status right-aligned in `width` characters on standard error,
// followed by `after`, without ending the line, then stops with label (which
// completes the line when no flag warning comes between).
[[noreturn]] void stop_status(i64 status, int width, std::string_view after,
                              std::string_view label);

}  // namespace gen_common

#endif  // GEN_ARGS_H
