// READCL: the command line FN N TOL of the skew-symmetric drivers
// (readcl.h).  FN serves as the scratch text of the two numbers.
#include "readcl.h"

#include <string_view>

#include "rt.h"

namespace skw {

void READCL(char (&FN)[kFnLen], std::int32_t &N, double &TOL, std::int32_t &INFO,
            std::string_view USAGE) {
  INFO = rt::arg_count() - 3;
  if (INFO != 0) {
    rt::write_line(0, (rt::FreeLine() << USAGE).str());
    return;
  }
  const std::string_view text(FN, kFnLen);
  INFO = rt::get_arg(2, FN, kFnLen);
  if (INFO != 0) return;
  N = rt::read_i32(rt::trim_right(text));
  INFO = rt::get_arg(3, FN, kFnLen);
  if (INFO != 0) return;
  TOL = rt::read_f64(rt::trim_right(text));
  INFO = rt::get_arg(1, FN, kFnLen);
}

}  // namespace skw
