// READCL of the orthogonality checkers: see unichk.h.
#include "args.h"
#include "rt.h"
#include "unichk.h"

namespace tunichk {

void READCL(std::string_view USAGE, std::string &FN, i64 &M, i64 &N, i64 &INFO) {
  constexpr std::size_t kLen = 255;
  M = N = INFO = 0;
  FN.assign(kLen, ' ');
  if (rt::arg_count() != 3) rt::stop(USAGE);
  // A negative INFO marks the position of an argument that could not be fetched, a positive one a
  // fetched but unacceptable value: N = 0 gives 3, unreadable N gives -3.
  if (!tdata::fetch_text(1, FN, kLen)) INFO = -1;
  else if (tdata::blank(FN)) INFO = 1;
  else if (!tdata::fetch_int(2, M, kLen)) INFO = -2;
  else if (M < 1) INFO = 2;
  else if (!tdata::fetch_int(3, N, kLen)) INFO = -3;
  else if (N < 1) INFO = 3;
}

}  // namespace tunichk
