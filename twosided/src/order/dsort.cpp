// ?DSORT: the diagonal sorted within the two blocks of J by bubble passes
// of adjacent interchanges.  See order.h.  Comparisons are on the real parts
// of the diagonal; a NaN compares false and so never moves, nor does
// anything move past it.

#include "order.h"

namespace tsj {

namespace {

// Bubble passes over positions lo..hi (1-based); returns the interchanges.
template <class W> int bubble(int n, W *a, int lda, W *v, int ldv, int lo, int hi) {
  int count = 0;
  for (int pass = 1; pass <= hi - lo; ++pass) {
    bool moved = false;
    for (int m = lo; m <= hi - pass; ++m) {
      if (re(a[at(m - 1, m - 1, lda)]) < re(a[at(m, m, lda)])) {
        interchange(n, a, lda, v, ldv, m, m + 1);
        ++count;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return count;
}

}  // namespace

template <class W> void dsort(int n, W *a, int lda, W *v, int ldv, int jpos, int &info) {
  if (n < 0) info = -1;
  else if (lda < n) info = -3;
  else if (ldv < n) info = -5;
  else if (jpos < 0 || jpos > n) info = -6;
  else info = 0;
  if (info != 0 || n < 2) return;
  info = bubble(n, a, lda, v, ldv, 1, jpos);
  info += bubble(n, a, lda, v, ldv, jpos + 1, n);
}

#define QZT_DSORT_INSTANTIATE(NAME, W) template void dsort<W>(int, W *, int, W *, int, int, int &);
QZT_DSORT_ENTRIES(QZT_DSORT_INSTANTIATE)

}  // namespace tsj

#define QZT_DSORT_DEFINE(NAME, W) \
  extern "C" QZT_DSORT_SIGNATURE(NAME, W) { tsj::dsort<W>(*n, a, *lda, v, *ldv, *jpos, *info); }
QZT_DSORT_ENTRIES(QZT_DSORT_DEFINE)
