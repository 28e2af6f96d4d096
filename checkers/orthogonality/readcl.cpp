// READCL of the orthogonality checkers: see unichk.h.
#include "args.h"
#include "unichk.h"

namespace chk_orth {

void READCL(std::string_view USAGE, std::string &FN, i64 &M, i64 &N, i64 &INFO) {
  gen_common::read_fn_m_n(USAGE, 255, FN, M, N, INFO);
}

}  // namespace chk_orth
