// XJPART: complex QJPART.
#include "bpc_body.h"
using namespace qla;

// Runs the shared jpart_body on complex elements, giving it xswap_ for the interchanges.
extern "C" void xjpart_(const i64 *n, const i64 *rank, qcx *a, const i64 *lda, i64 *jvec,
                        const i64 *nplus, i64 *ipl, i64 *invp) {
  jpart_body<qcx>(xswap_, *n, *rank, a, *lda, jvec, *nplus, ipl, invp);
}
