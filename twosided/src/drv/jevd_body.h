// jevd_body.h: the one body of the three sweep drivers (internal).  A driver
// is this body with a pair-order policy:
//   int check(int n, int opt)   once after the argument checks: 0, or the
//                               failure code to return before anything changes
//   int sweep(Sweep<W> &sw)     the pair visits (and row steps) of one sweep:
//                               0, or the failure code to return at once
// See drv.h for the arguments and results.
#ifndef TSJ_JEVD_BODY_H
#define TSJ_JEVD_BODY_H

#include <cstdint>

#include "drv.h"
#include "order.h"
#include "osj_drv.h"
#include "scale.h"
#include "step.h"

namespace tsj {

// The state of one driver call that the pair visits share.
template <class W> struct Sweep {
  using R = real_t<W>;
  int n, lda, ldv, jpos, opt;
  W *a, *v, *w;
  R amax = 0, tol = 0;
  int s = 0, sweep = 0;
  int transf = 0, unit = 0;     // the convergence trace's cells
  std::int64_t count = 0;       // pairs transformed in this sweep
  std::int64_t total = 0;       // transformations of the call

  // The visit of pair (j, k), j < k: its tolerance into W(k,j), ?TRANA,
  // the counts, the convergence trace.  Returns 0, or -4 when ?TRANA failed.
  int visit(int j, int k) {
    int kind = (opt & 1) | ((j <= jpos && jpos < k) ? 2 : 0);
    W &cell = w[at(k - 1, j - 1, n)];
    cell = make<W>(tol, 0);
    trana(n, a, lda, v, ldv, amax, s, j, k, cell, kind);
    if (kind == 2 || kind == 3) {
      ++count;
      ++total;
    } else if (kind < 0 || kind > 3) {
      return -4;
    }
    if (opt & 4) trcoa(n, a, lda, s, sweep, transf, unit);
    return 0;
  }

  // The row step of row j (diagonal pivoting within j's block up to L);
  // none when j = JPOS.  Returns 0, or -7 when ?SWPXD failed.
  int rowstep(int j) {
    if (j == jpos) return 0;
    int r = 0;
    swpxd(n, a, lda, v, ldv, j, j < jpos ? jpos : n, r);
    return r < 1 ? -7 : 0;
  }
};

// The sort flag: the real part of W(1,1) truncated toward zero is nonzero
// (a NaN, which has no integer value, counts as nonzero).
template <class R> inline bool sort_flag(R x) { return !(x > R(-1) && x < R(1)); }

template <class W, class Order>
void jevd(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, int &info,
          char letter, int opt_code, Order &order) {
  using R = real_t<W>;
  const int opt = info;
  int e = 0;
  if (static_cast<unsigned>(opt) > 7u) e = opt_code;
  if (nsweep < 0) e = -8;
  if (jpos < 0 || jpos > n) e = -6;
  if (ldv < n) e = -5;
  if (lda < n) e = -3;
  if (n < 0) e = -1;
  if (e != 0) {
    info = e;
    return;
  }
  if (n == 0) return;
  if (const int f = order.check(n, opt); f != 0) {
    info = f;
    return;
  }

  const bool sort = sort_flag(re(w[0]));
  const int limit = nsweep;
  Sweep<W> sw{n, lda, ldv, jpos, opt, a, v, w};
  int st = 0;
  nsweep = 0;
  scala(n, a, lda, sw.amax, sw.s, st);
  if (st < 0) {
    info = -2;
    return;
  }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) v[at(i, j, ldv)] = make<W>(i == j ? 1 : 0, 0);
  trace(n, a, lda, sw.amax, sw.s, 0, limit);
  if (opt & 4) {
    sw.transf = letter;
    trcoa(n, a, lda, sw.s, 0, sw.transf, sw.unit);
  }
  sw.tol = osj::drv::tol0<R>(n);
  sw.sweep = 1;
  while (limit != 0) {
    sw.count = 0;
    if (sort) {
      dsort(n, a, lda, v, ldv, jpos, st);
      if (st < 0) {
        nsweep = sw.s;
        info = -7;
        return;
      }
    }
    if (const int f = order.sweep(sw); f != 0) {
      nsweep = sw.s;
      info = f;
      return;
    }
    trace(n, a, lda, sw.amax, sw.s, sw.sweep, osj::drv::clamp32(sw.count));
    if (n < 1000) dump(letter, n, a, lda, sw.s, (opt & 2) != 0, sw.sweep, w);
    if (sw.count == 0) break;
    if (sw.sweep == limit) {
      sw.sweep = osj::drv::limit_info(limit);
      break;
    }
    ++sw.sweep;
  }
  if (opt & 4) trcoa(n, a, lda, sw.s, -1, sw.transf, sw.unit);
  nsweep = sw.s;
  info = sw.sweep;
  w[0] = make<W>(static_cast<R>(sw.total), 0);
}

}  // namespace tsj

#endif  // TSJ_JEVD_BODY_H
