// READCL of the SVD residual checkers: see chksing.h.
#include "args.h"
#include "chksing.h"
#include "rt.h"

namespace chk_svd {

void READCL(std::string_view USAGE, i64 &M, i64 &N, std::string &FNG, std::string &FNU,
            std::string &FNS, std::string &FNV, i64 &INFO) {
  constexpr std::size_t kLen = 252;
  M = N = INFO = 0;
  if (rt::arg_count() != 6) rt::stop(USAGE);
  // Tests run in argument order and the first failure settles INFO, so N is not fetched once M is
  // refused: M = 0 with N = 0 gives 1, not 2.
  if (!gen_common::fetch_int(1, M, kLen)) INFO = -1;
  else if (M < 1) INFO = 1;
  else if (!gen_common::fetch_int(2, N, kLen)) INFO = -2;
  else if (N < 1) INFO = 2;
  if (INFO != 0) return;
  std::string *names[4] = {&FNG, &FNU, &FNS, &FNV};
  for (int k = 0; k < 4; ++k) {
    const int pos = k + 3;
    // A name that cannot be fetched gives -pos, a blank one +pos.
    if (!gen_common::fetch_text(pos, *names[k], kLen)) INFO = -pos;
    else if (gen_common::blank(*names[k])) INFO = pos;
    if (INFO != 0) return;
  }
}

}  // namespace chk_svd
