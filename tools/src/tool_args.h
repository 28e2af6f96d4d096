// tool_args.h: the command-line texts the solver tools share: the usage
// line built from argument 0, a number's text, and a data-set name (or
// prefix) argument.
//
// The tools hold an argument in 256 characters.  A name longer than that
// would be cut into the name of another file, so it is refused, with the
// label of the step that would open it, before anything is read or
// written.  Trailing blanks are not part of a name.
#ifndef QZT_TOOLS_TOOL_ARGS_H
#define QZT_TOOLS_TOOL_ARGS_H

#include <cstddef>
#include <string>
#include <string_view>

#include "rt.h"

namespace tools {

// The longest name or prefix an argument may give.
inline constexpr std::size_t kPrefixMax = 256;

// Argument i without trailing blanks; longer than kPrefixMax: stop with
// `label`.
inline std::string name_arg(int i, std::string_view label) {
  std::string name(rt::trim_right(rt::arg(i)));
  if (name.size() > kPrefixMax) rt::stop(label);
  return name;
}

// Argument i as the text a number is read from: its first 256 characters
// (a longer argument is cut).
inline std::string number_arg(int i) { return rt::arg(i).substr(0, kPrefixMax); }

// The usage line: the name the program was invoked under (argument 0, held
// in 256 characters, without trailing blanks) followed by `tail`.
inline std::string usage_line(std::string_view tail) {
  const std::string arg0 = rt::arg(0).substr(0, kPrefixMax);
  return std::string(rt::trim_right(arg0)).append(tail);
}

}  // namespace tools

#endif  // QZT_TOOLS_TOOL_ARGS_H
