// READCL of the text spectrum generators: see readcl.h.
#include "readcl.h"

#include "args.h"
#include "rt.h"

namespace gen_text {

void READCL(std::string_view USAGE, i64 &N, i64 &A, i64 &B, i64 &INFO) {
  if (rt::arg_count() != 3) {
    rt::write_line(0, rt::free_line(USAGE));
    INFO = 1;
    return;
  }
  constexpr std::size_t len = 11;
  INFO = 0;
  if (!gen_common::fetch_int(1, N, len) || N < 2) INFO = -1;
  else if (!gen_common::fetch_int(2, A, len)) INFO = -2;
  else if (!gen_common::fetch_int(3, B, len)) INFO = -3;
}

}  // namespace gen_text
