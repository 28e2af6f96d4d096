// QSIF: factor W and signature of a real symmetric matrix: QSYBPC, then,
// when it reports neither an error nor a rank deficiency, QJPART.
//
//   N      in      int64        order
//   A      in/out  binary128(LDA,N) lower triangle in; the factor W out,
//                               A = W*diag(JVEC)*W^T
//   LDA    in      int64        LDA >= max(1, N)
//   RANK   out     int64        rows eliminated before a zero trailing matrix
//   NPLUS  out     int64        number of +1 among JVEC(1..RANK)
//   N2X2   out     int64        number of 2x2 pivots
//   IPIV   out     int64(N)     interchanges of the kernel
//   JVEC   out     int64(N)     signs; +1 first, then -1, then 0 when INFO = 0
//   IPL    out     int64(N)     column exchanges of the partition
//   INVP   out     int64(N)     what the exchanges left of the inverse order
//   INFO   out     int64        0; RANK when RANK < N; -1, -3 for an invalid
//                               argument; -2 when a non-finite value stopped
//                               the factorisation
#include "qla.h"

extern "C" void qsif_(const std::int64_t *n, qreal *a, const std::int64_t *lda,
                      std::int64_t *rank, std::int64_t *nplus, std::int64_t *n2x2,
                      std::int64_t *ipiv, std::int64_t *jvec, std::int64_t *ipl,
                      std::int64_t *invp, std::int64_t *info) {
  qsybpc_(n, a, lda, rank, nplus, n2x2, ipiv, jvec, info);
  if (*info == 0) qjpart_(n, rank, a, lda, jvec, nplus, ipl, invp);
}
