// jaevd.cpp: ?JAEVD with the column-summary pivot search.
#include "jaevd.h"

#include <climits>

#include "jaevd_body.h"

namespace heig {

int step_limit(int f) {
  // Adding 1 before negating keeps the most negative int in range: -2147483648 gives 2147483647,
  // and -11 gives 10.
  const int l = f >= 0 ? f : -(f + 1);
  return l == 0 ? INT_MAX : l;
}

template <class R>
void jaevd(const int &job, const int &n, cx<R> *a, const int &lda, cx<R> *u, const int &ldu,
           int &s, int &info) {
  jaevd_body<R, ColumnPivots<R>>(job, n, a, lda, u, ldu, s, info);
}

#define QZT_JAEVD_INSTANTIATE(NAME, R)                                                     \
  template void jaevd<R>(const int &, const int &, cx<R> *, const int &, cx<R> *, const int &, \
                         int &, int &);
QZT_JAEVD_ENTRIES(QZT_JAEVD_INSTANTIATE)

}  // namespace heig

// Scalars are dereferenced, but u stays a pointer: the body touches it only with JOB bit 1, so it
// may be null otherwise. ldu is read and checked in either case.
#define QZT_JAEVD_DEFINE(NAME, R)                                        \
  extern "C" QZT_JAEVD_SIGNATURE(NAME, R) {                              \
    heig::jaevd<R>(*job, *n, a, *lda, u, *ldu, *s, *info);               \
  }
QZT_JAEVD_ENTRIES(QZT_JAEVD_DEFINE)
