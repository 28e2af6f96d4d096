// XHIF: factor W and signature of a complex Hermitian matrix: XHEBPC, then,
// when it reports neither an error nor a rank deficiency, XJPART.
// Arguments as QSIF, with A complex and A = W*diag(JVEC)*W^H; INFO = -2 when
// a non-finite value stopped the factorisation (also at its first step).
#include "qla.h"

extern "C" void xhif_(const std::int64_t *n, qcx *a, const std::int64_t *lda,
                      std::int64_t *rank, std::int64_t *nplus, std::int64_t *n2x2,
                      std::int64_t *ipiv, std::int64_t *jvec, std::int64_t *ipl,
                      std::int64_t *invp, std::int64_t *info) {
  xhebpc_(n, a, lda, rank, nplus, n2x2, ipiv, jvec, info);
  if (*info == 0) xjpart_(n, rank, a, lda, jvec, nplus, ipl, invp);
}
