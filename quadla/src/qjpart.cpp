// QJPART: reorders the columns of W with their signs: +1 first, then -1,
// each group in its former order; IPL records the exchanges.
#include "bpc_body.h"
using namespace qla;

extern "C" void qjpart_(const i64 *n, const i64 *rank, qreal *a, const i64 *lda, i64 *jvec,
                        const i64 *nplus, i64 *ipl, i64 *invp) {
  jpart_body<qreal>(qswap_, *n, *rank, a, *lda, jvec, *nplus, ipl, invp);
}
