// ?JEVDR: the row-cyclic sweep driver with diagonal pivoting.  See drv.h.
//   Option bit 1 clear: for j = 1..N-1, the row step of j, then (j, k) for
//   k = j+1..N.  Set: the +1 block (j < JPOS: row step, then k = j+1..JPOS),
//   the mixed pairs (j <= JPOS, k > JPOS, no row steps), the -1 block
//   (j > JPOS: row step, then k = j+1..N).
#include "jevd_body.h"

namespace tsj {

namespace {

struct RowCyclic {
  int check(int, int) { return 0; }
  template <class W> int sweep(Sweep<W> &sw) {
    const int n = sw.n, jpos = sw.jpos;
    auto row = [&](int j, int k0, int k1, bool step) {
      if (step)
        if (const int f = sw.rowstep(j); f != 0) return f;
      for (int k = k0; k <= k1; ++k)
        if (const int f = sw.visit(j, k); f != 0) return f;
      return 0;
    };
    if (!(sw.opt & 2)) {
      for (int j = 1; j < n; ++j)
        if (const int f = row(j, j + 1, n, true); f != 0) return f;
      return 0;
    }
    for (int j = 1; j < jpos; ++j)
      if (const int f = row(j, j + 1, jpos, true); f != 0) return f;
    for (int j = 1; j <= jpos; ++j)
      if (const int f = row(j, jpos + 1, n, false); f != 0) return f;
    for (int j = jpos + 1; j < n; ++j)
      if (const int f = row(j, j + 1, n, true); f != 0) return f;
    return 0;
  }
};

}  // namespace

template <class W>
void jevdr(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, int &info) {
  RowCyclic order;
  jevd(n, a, lda, v, ldv, jpos, w, nsweep, info, letter<W>(), -9, order);
}

#define QZT_JEVDR_INSTANTIATE(NAME, W) \
  template void jevdr<W>(int, W *, int, W *, int, int, W *, int &, int &);
QZT_JEVDR_ENTRIES(QZT_JEVDR_INSTANTIATE)

}  // namespace tsj

#define QZT_JEVDR_DEFINE(NAME, W)                                  \
  extern "C" QZT_JEVD_SIGNATURE(NAME, W) {                          \
    tsj::jevdr<W>(*n, a, *lda, v, *ldv, *jpos, w, *nsweep, *info); \
  }
QZT_JEVDR_ENTRIES(QZT_JEVDR_DEFINE)
