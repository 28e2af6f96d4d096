// nsort.cpp: ?NSORT, stable bubble sort of SV (with IX) into non-increasing
// order within the positive and the negative block.
#include "nsort.h"

#include <utility>

namespace osj {

namespace {
// Bubble passes over positions [lo, lo+len); pass c compares the first
// len-c neighbours.  Adds the exchanges to cnt after every pass.
template <class R> void bubble(int lo, int len, R *sv, int *ix, int &cnt) {
  for (int c = 1; c < len; ++c) {
    bool ex = false;
    for (int k = lo; k < lo + len - c; ++k) {
      if (sv[k] < sv[k + 1]) {  // strict: equal values stay, NaN never moves
        std::swap(sv[k], sv[k + 1]);
        std::swap(ix[k], ix[k + 1]);
        ++cnt;
        ex = true;
      }
    }
    if (!ex) break;
  }
}
}  // namespace

template <class R>
void nsort(const int &n, const int &jpos, R *sv, int *ix, int &info) {
  info = (jpos > n || jpos < 0) ? -2 : 0;
  if (n < 0) {
    info = -1;
    return;
  }
  if (info == -2 || n < 2) return;
  int cnt = 0;
  bubble(0, jpos, sv, ix, cnt);
  bubble(jpos, n - jpos, sv, ix, cnt);
  info = cnt;
}

#define QZT_NSORT_INSTANTIATE(NAME, R) \
  template void nsort<R>(const int &, const int &, R *, int *, int &);
QZT_NSORT_ENTRIES(QZT_NSORT_INSTANTIATE)

}  // namespace osj

#define QZT_NSORT_DEFINE(NAME, R) \
  extern "C" QZT_NSORT_SIGNATURE(NAME, R) { osj::nsort<R>(*n, *jpos, sv, ix, *info); }
QZT_NSORT_ENTRIES(QZT_NSORT_DEFINE)
