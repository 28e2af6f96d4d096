// ?SWPXD: the diagonal entry of largest magnitude (of its real part) in
// positions J..L moved to position J.  See order.h.  The first of equal
// magnitudes wins; with no magnitude above 0 (all zero, or NaN) nothing moves.
#include "order.h"

namespace tsj {

template <class W> void swpxd(int n, W *a, int lda, W *v, int ldv, int j, int l, int &info) {
  using R = real_t<W>;
  if (n < 1 || lda < n || ldv < n) info = -1;
  else if (j < 1 || l < j) info = -6;
  else if (l > n) info = -7;
  else info = 0;
  if (info != 0) return;
  int at_max = j;
  R mx = 0;
  for (int t = j; t <= l; ++t) {
    const R m = fabs_(re(a[at(t - 1, t - 1, lda)]));
    if (m > mx) {
      mx = m;
      at_max = t;
    }
  }
  if (at_max > j) interchange(n, a, lda, v, ldv, j, at_max);
  info = at_max;
}

#define QZT_SWPXD_INSTANTIATE(NAME, W) template void swpxd<W>(int, W *, int, W *, int, int, int, int &);
QZT_SWPXD_ENTRIES(QZT_SWPXD_INSTANTIATE)

}  // namespace tsj

#define QZT_SWPXD_DEFINE(NAME, W) \
  extern "C" QZT_SWPXD_SIGNATURE(NAME, W) { tsj::swpxd<W>(*n, a, *lda, v, *ldv, *j, *l, *info); }
QZT_SWPXD_ENTRIES(QZT_SWPXD_DEFINE)
