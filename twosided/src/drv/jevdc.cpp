// ?JEVDC: the cyclic sweep driver without pivoting.  See drv.h.
//   Option bit 1 clear: (j, k), k = j+1..N, for j = 1..N-1 (row-cyclic);
//   set: (j, k), j = 1..k-1, for k = 2..N (column-cyclic).  Its dump and
//   trace files carry the upper-case letter.
#include "jevd_body.h"

namespace tsj {

namespace {

struct Cyclic {
  int check(int, int) { return 0; }
  template <class W> int sweep(Sweep<W> &sw) {
    const int n = sw.n;
    const bool by_col = (sw.opt & 2) != 0;
    for (int o = 1; o < n; ++o)      // outer index: row j, or column k - 1
      for (int i = 1; i <= (by_col ? o : n - o); ++i) {
        const int j = by_col ? i : o, k = by_col ? o + 1 : o + i;
        if (const int f = sw.visit(j, k); f != 0) return f;
      }
    return 0;
  }
};

}  // namespace

template <class W>
void jevdc(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, int &info) {
  Cyclic order;
  jevd(n, a, lda, v, ldv, jpos, w, nsweep, info, static_cast<char>(letter<W>() - 'a' + 'A'), -9,
       order);
}

#define QZT_JEVDC_INSTANTIATE(NAME, W) \
  template void jevdc<W>(int, W *, int, W *, int, int, W *, int &, int &);
QZT_JEVDC_ENTRIES(QZT_JEVDC_INSTANTIATE)

}  // namespace tsj

#define QZT_JEVDC_DEFINE(NAME, W)                                  \
  extern "C" QZT_JEVD_SIGNATURE(NAME, W) {                          \
    tsj::jevdc<W>(*n, a, *lda, v, *ldv, *jpos, w, *nsweep, *info); \
  }
QZT_JEVDC_ENTRIES(QZT_JEVDC_DEFINE)
