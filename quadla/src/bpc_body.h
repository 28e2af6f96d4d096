// Bodies of QSYBPC/XHEBPC (run the kernel, count signs and 2x2 pivots, undo
// the row interchanges so that A = W*J*W^T (W*J*W^H)), and of QJPART/XJPART
// (stable partition of the columns: signs +1 first, then -1).
#ifndef QLA_BPC_BODY_H
#define QLA_BPC_BODY_H

#include <string>
#include <utility>

#include "qla.h"

namespace qla {

inline bool is_nonzero(wreal v, bool) { return !(v == 0); }
inline bool is_nonzero(wcx v, bool diag) { return !(v.re == 0) || (!diag && !(v.im == 0)); }

template <class T, class Kernel, class Swap>
void bpc_body(const char *name, Kernel kernel, Swap swap, i64 n, T *a, i64 lda, i64 *rank,
              i64 *nplus, i64 *n2x2, i64 *ipiv, i64 *jvec, i64 *info) {
  *rank = 0;
  *nplus = 0;
  *n2x2 = 0;
  *info = lda < (n > 1 ? n : 1) ? -3 : 0;
  if (n < 0) *info = -1;
  if (*info != 0 || n == 0) return;
  i64 kinfo = 0;
  kernel(&n, a, &lda, jvec, ipiv, &kinfo);
  // The kernel stops on a trailing matrix that is exactly zero (rank
  // deficiency) or on a non-finite value; only the first is a result, the
  // second is reported as INFO = -2 (the contents of A make it fail).
  bool failed = false;
  if (kinfo > 0)
    for (i64 j = kinfo; j <= n && !failed; ++j)
      for (i64 i = j; i <= n; ++i)
        if (is_nonzero(wk(a[(i - 1) + (j - 1) * lda]), i == j)) {
          failed = true;
          break;
        }
  *rank = kinfo == 0 ? n : kinfo - 1;
  const i64 r = *rank;
  if (r >= 1) {
    i64 np = 0, neg = 0;
    for (i64 i = 0; i < r; ++i) {
      if (jvec[i] == 1) ++np;
      if (ipiv[i] < 0) ++neg;
    }
    *nplus = np;
    if (neg % 2 != 0) rt::stop(std::string(name) + ": IPIV with an odd number of -1s");
    *n2x2 = neg / 2;
    auto row = [&](i64 i, i64 c) { return a + (i - 1) + (c - 1) * lda; };
    i64 i = r;
    while (i >= 1) {
      if (ipiv[i - 1] <= 0) {
        const i64 len = n - i + 2;
        if (i + ipiv[i - 1] != 0) swap(&len, row(i, i - 1), &lda, row(-ipiv[i - 1], i - 1), &lda);
        if ((i - 1) + ipiv[i - 2] != 0)
          swap(&len, row(i - 1, i - 1), &lda, row(-ipiv[i - 2], i - 1), &lda);
        i -= 2;
      } else {
        const i64 len = n - i + 1;
        if (ipiv[i - 1] != i) swap(&len, row(i, i), &lda, row(ipiv[i - 1], i), &lda);
        i -= 1;
      }
    }
  }
  if (r < n) *info = r;
  if (failed) *info = -2;
}

template <class T, class Swap>
void jpart_body(Swap swap, i64 n, i64 rank, T *a, i64 lda, i64 *jvec, i64 nplus, i64 *ipl,
                i64 *invp) {
  for (i64 i = rank + 1; i <= n; ++i) {
    if (i < 1) continue;
    jvec[i - 1] = 0;
    ipl[i - 1] = 0;
    invp[i - 1] = 0;
  }
  if (nplus == 0 || nplus == rank || rank <= 0) return;
  // The partition relies on nplus being the count of +1 among the rank
  // signs; a count that disagrees would run the cursors past the arrays.
  if (rank > n) return;
  i64 np = 0;
  for (i64 i = 0; i < rank; ++i) np += jvec[i] == 1;
  if (np != nplus) return;
  i64 p = 1, q = nplus + 1;
  for (i64 i = 1; i <= rank; ++i) {
    if (jvec[i - 1] == 1) ipl[(p++) - 1] = i;
    else ipl[(q++) - 1] = i;
  }
  for (i64 k = 1; k <= rank; ++k) invp[ipl[k - 1] - 1] = k;
  const i64 ione = 1;
  for (i64 k = 1; k <= rank; ++k) {
    const i64 v = ipl[k - 1];
    if (v == k) continue;
    swap(&n, a + (k - 1) * lda, &ione, a + (v - 1) * lda, &ione);
    std::swap(jvec[k - 1], jvec[v - 1]);
    invp[v - 1] = invp[k - 1];
    ipl[invp[k - 1] - 1] = v;
  }
}

}  // namespace qla

#endif
