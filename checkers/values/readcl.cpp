// READCL of the value-error checkers: see valdev.h.
#include "args.h"
#include "rt.h"
#include "valdev.h"

namespace chk_values {

void READCL(std::string_view USAGE, i64 &N, std::string &FTRUE, std::string &FCOMP, i64 &INFO) {
  constexpr std::size_t kLen = 252;
  N = INFO = 0;
  if (rt::arg_count() != 3) rt::stop(USAGE);
  // The chain ends at the first failure, so INFO names the earliest bad argument and later names
  // are not fetched: N = 0 gives INFO = 1 with FTRUE and FCOMP left as the caller passed them.
  if (!gen_common::fetch_int(1, N, kLen)) INFO = -1;
  else if (N < 1) INFO = 1;
  else if (!gen_common::fetch_text(2, FTRUE, kLen)) INFO = -2;
  else if (gen_common::blank(FTRUE)) INFO = 2;
  else if (!gen_common::fetch_text(3, FCOMP, kLen)) INFO = -3;
  else if (gen_common::blank(FCOMP)) INFO = 3;
  FTRUE = std::string(rt::trim_right(FTRUE));
  FCOMP = std::string(rt::trim_right(FCOMP));
}

}  // namespace chk_values
