// ?SWPC and ?SWPR: the symmetric interchange of the indices P < Q on the
// lower triangle, in two steps (?SWPC, then ?SWPR; the diagonal entries
// travel through A(Q,P) in between).  See order.h.
//   ?SWPC: for i = P..Q-1, A(i,P) <-> A(Q,i), each receiving the conjugate
//          of the other; then for i = Q..N, A(i,P) <-> A(i,Q).
//   ?SWPR: for j = 1..P, A(P,j) <-> A(Q,j).
#include <utility>

#include "order.h"

namespace tsj {

namespace {

inline int check(int n, int lda, int p, int q) {
  if (n < 1 || lda < n) return -1;
  if (p < 1 || p > n) return -4;
  if (q < 1 || q > n) return -5;
  return 0;
}

}  // namespace

template <class W> void swpc(int n, W *a, int lda, int p, int q, int &info) {
  info = check(n, lda, p, q);
  if (info != 0 || p == q) return;
  const int P = p - 1, Q = q - 1;
  for (int i = P; i < Q; ++i) {
    W &x = a[at(i, P, lda)], &y = a[at(Q, i, lda)];
    const W t = x;
    x = conj(y);
    y = conj(t);
  }
  for (int i = Q; i < n; ++i) std::swap(a[at(i, P, lda)], a[at(i, Q, lda)]);
}

template <class W> void swpr(int n, W *a, int lda, int p, int q, int &info) {
  info = check(n, lda, p, q);
  if (info != 0 || p == q) return;
  for (int j = 0; j < p; ++j) std::swap(a[at(p - 1, j, lda)], a[at(q - 1, j, lda)]);
}

#define QZT_SWP_INSTANTIATE(NAME, ROUTINE, W) template void ROUTINE<W>(int, W *, int, int, int, int &);
QZT_SWP_ENTRIES(QZT_SWP_INSTANTIATE)

}  // namespace tsj

#define QZT_SWP_DEFINE(NAME, ROUTINE, W) \
  extern "C" QZT_SWP_SIGNATURE(NAME, W) { tsj::ROUTINE<W>(*n, a, *lda, *p, *q, *info); }
QZT_SWP_ENTRIES(QZT_SWP_DEFINE)
