// ?JEVDM: the table-driven sweep driver.  See drv.h.
//   Code 5 (option bit 1 clear): N-1 steps; code 7 (set): N steps; N/2 pairs
//   a step, fetched with JSTEP into PAIRS and visited in their stored order.
//   Every pair of the table is checked once per call (1 <= p < q <= N), before
//   anything is changed, since its visit stores into W(q,p).
#include "jevd_body.h"
#include "jsweep.h"

namespace tsj {

namespace {

struct Table {
  const int *table;
  int *pairs;
  int code = 0, nsteps = 0, npairs = 0;

  int check(int n, int opt) {
    code = (opt & 2) ? 7 : 5;
    nsteps = (opt & 2) ? n : n - 1;
    npairs = n / 2;
    const std::int64_t len = static_cast<std::int64_t>(nsteps) * npairs;
    for (std::int64_t c = 0; c < len; ++c) {
      const int p = table[2 * c], q = table[2 * c + 1];
      if (!(1 <= p && p < q && q <= n)) return -9;
    }
    return 0;
  }
  template <class W> int sweep(Sweep<W> &sw) {
    for (int step = 1; step <= nsteps; ++step) {
      int st = 0;
      JSTEP(&code, &sw.n, &nsteps, &step, &npairs, table, pairs, &st);
      if (st != 0) return -9;
      for (int i = 0; i < npairs; ++i)
        if (const int f = sw.visit(pairs[2 * i], pairs[2 * i + 1]); f != 0) return f;
    }
    return 0;
  }
};

}  // namespace

template <class W>
void jevdm(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, const int *table,
           int *pairs, int &info) {
  Table order{table, pairs};
  jevd(n, a, lda, v, ldv, jpos, w, nsweep, info, letter<W>(), -11, order);
}

#define QZT_JEVDM_INSTANTIATE(NAME, W) \
  template void jevdm<W>(int, W *, int, W *, int, int, W *, int &, const int *, int *, int &);
QZT_JEVDM_ENTRIES(QZT_JEVDM_INSTANTIATE)

}  // namespace tsj

#define QZT_JEVDM_DEFINE(NAME, W)                                                  \
  extern "C" QZT_JEVDM_SIGNATURE(NAME, W) {                                        \
    tsj::jevdm<W>(*n, a, *lda, v, *ldv, *jpos, w, *nsweep, table, pairs, *info); \
  }
QZT_JEVDM_ENTRIES(QZT_JEVDM_DEFINE)
