// XHEBPC: XHEJF2, sign and 2x2 counts, and the row interchanges undone so
// that A holds W with A = W*J*W^H.  INFO = -2 when the kernel stopped
// on a non-finite value, which is no rank deficiency.
#include "bpc_body.h"
using namespace qla;

extern "C" void xhebpc_(const i64 *n, qcx *a, const i64 *lda, i64 *rank, i64 *nplus, i64 *n2x2,
                        i64 *ipiv, i64 *jvec, i64 *info) {
  bpc_body<qcx>("XHEBPC", xhejf2_, xswap_, *n, a, *lda, rank, nplus, n2x2, ipiv, jvec, info);
}
