// order.h: symmetric interchanges of the two-sided eigensolvers' working
// matrix A (lower triangle, leading dimension LDA) with the matching column
// interchanges of V (leading dimension LDV).  Indices are 1-based.
//
//   dsort<W>(N, A, LDA, V, LDV, JPOS, INFO)                         ?DSORT
//     Sorts the diagonal (real parts) of positions 1..JPOS and JPOS+1..N
//     into non-increasing order by adjacent interchanges (bubble passes).
//     INFO: the number of interchanges; -1 N < 0, -3 LDA < N, -5 LDV < N,
//     -6 JPOS outside 0..N.
//   swpxd<W>(N, A, LDA, V, LDV, J, L, INFO)                         ?SWPXD
//     Moves the diagonal entry of largest magnitude (of the real part) in
//     J..L to position J (the first such).  INFO: the position moved, J when
//     none; -1 N < 1, LDA < N or LDV < N; -6 J < 1 or L < J; -7 L > N.
//   swpc<W>(N, A, LDA, P, Q, INFO), swpr<W>(N, A, LDA, P, Q, INFO)   ?SWPC, ?SWPR
//     The two halves of the symmetric interchange of P < Q, ?SWPC first:
//     the parts in columns P and Q, then those in rows P and Q left of and
//     in column P.  INFO 0; -1 N < 1 or LDA < N; -4 P outside 1..N;
//     -5 Q outside 1..N.  P = Q changes nothing.
#ifndef TSJ_ORDER_H
#define TSJ_ORDER_H

#include <utility>

#include "eig_types.h"

namespace tsj {

template <class W> void dsort(int n, W *a, int lda, W *v, int ldv, int jpos, int &info);
template <class W> void swpxd(int n, W *a, int lda, W *v, int ldv, int j, int l, int &info);
template <class W> void swpc(int n, W *a, int lda, int p, int q, int &info);
template <class W> void swpr(int n, W *a, int lda, int p, int q, int &info);

// The interchange of positions m < k: the columns m and k of V (rows 1..N),
// then ?SWPC and ?SWPR on A.
template <class W> inline void interchange(int n, W *a, int lda, W *v, int ldv, int m, int k) {
  W *vm = v + at(0, m - 1, ldv), *vk = v + at(0, k - 1, ldv);
  for (int i = 0; i < n; ++i) std::swap(vm[i], vk[i]);
  int st = 0;
  swpc(n, a, lda, m, k, st);
  swpr(n, a, lda, m, k, st);
}

}  // namespace tsj

#define QZT_DSORT_ENTRIES(X)     \
  X(SDSORT, float)               \
  X(DDSORT, double)              \
  X(XDSORT, __float128)          \
  X(CDSORT, qzt::cx<float>)      \
  X(ZDSORT, qzt::cx<double>)     \
  X(WDSORT, qzt::cx<__float128>)
#define QZT_DSORT_SIGNATURE(NAME, W) \
  void NAME(const int *n, W *a, const int *lda, W *v, const int *ldv, const int *jpos, int *info)
#define QZT_SWPXD_ENTRIES(X)     \
  X(SSWPXD, float)               \
  X(DSWPXD, double)              \
  X(XSWPXD, __float128)          \
  X(CSWPXD, qzt::cx<float>)      \
  X(ZSWPXD, qzt::cx<double>)     \
  X(WSWPXD, qzt::cx<__float128>)
#define QZT_SWPXD_SIGNATURE(NAME, W)                                                 \
  void NAME(const int *n, W *a, const int *lda, W *v, const int *ldv, const int *j, const int *l, \
            int *info)
// ?SWPC and ?SWPR (NAME, ROUTINE, W) share their argument list.
#define QZT_SWP_ENTRIES(X)            \
  X(SSWPC, swpc, float)               \
  X(DSWPC, swpc, double)              \
  X(XSWPC, swpc, __float128)          \
  X(CSWPC, swpc, qzt::cx<float>)      \
  X(ZSWPC, swpc, qzt::cx<double>)     \
  X(WSWPC, swpc, qzt::cx<__float128>) \
  X(SSWPR, swpr, float)               \
  X(DSWPR, swpr, double)              \
  X(XSWPR, swpr, __float128)          \
  X(CSWPR, swpr, qzt::cx<float>)      \
  X(ZSWPR, swpr, qzt::cx<double>)     \
  X(WSWPR, swpr, qzt::cx<__float128>)
#define QZT_SWP_SIGNATURE(NAME, W) \
  void NAME(const int *n, W *a, const int *lda, const int *p, const int *q, int *info)
#define QZT_DSORT_DECLARE(NAME, W) QZT_DSORT_SIGNATURE(NAME, W);
#define QZT_SWPXD_DECLARE(NAME, W) QZT_SWPXD_SIGNATURE(NAME, W);
#define QZT_SWP_DECLARE(NAME, ROUTINE, W) QZT_SWP_SIGNATURE(NAME, W);
extern "C" {
QZT_DSORT_ENTRIES(QZT_DSORT_DECLARE)
QZT_SWPXD_ENTRIES(QZT_SWPXD_DECLARE)
QZT_SWP_ENTRIES(QZT_SWP_DECLARE)
}

#endif  // TSJ_ORDER_H
