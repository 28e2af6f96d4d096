// READCL of the GSVD and hyperbolic-SVD residual checkers: see chkpair.h.
#include "args.h"
#include "chkpair.h"

namespace chk_pair {

void READCL(std::string_view USAGE, std::string &FN, i64 &M, i64 &N, i64 &INFO) {
  gen_common::read_fn_m_n(USAGE, 252, FN, M, N, INFO);
}

}  // namespace chk_pair
