// prcyc.cpp: per-sweep refresh xPRCYC.
#include "prcyc.h"

#include "nrmf.h"
#include "nsort.h"

namespace osj {

// The order of steps matters: the norms must be in SV before the sort, which compares them. cnrmf
// reads IX to store the norm of column IX(k) at SV(k), so the sort starts from the incoming
// permutation and refines it.
template <class W>
void prcyc(const int &m, const int &n, const W *g, const int &ldg,
           const int &jpos, real_t<W> *sv, int *ix, W *work,
           real_t<W> *work2, int &info) {
  using R = real_t<W>;
  // INFO carries the mode in and the status out, so the mode is saved before the checks overwrite
  // it.
  const int mode = info;
  if (jpos < 0 || jpos > n) info = -5;
  if (n < 0) {
    info = -2;
  } else if (ldg < m) {
    info = -4;
  }
  // Later checks overwrite earlier ones: M = -1 with N = -1 and JPOS = 0 sets -5, then -2, and
  // ends as -1.
  if (m < 0) info = -1;
  if (info < 0) return;
  if (mode > 2) {
    info = -9;
    return;
  }
  if (mode == 2 && n > 0) {
    // The fused-update workspaces: WORK(1:M,1:N) = 0, WORK2(1:N-1) = 1.
    const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(m) * n;
    for (std::ptrdiff_t i = 0; i < len; ++i) work[i] = W{};
    for (int k = 0; k < n - 1; ++k) work2[k] = R(1);
  }
  if (mode >= 1) {
    int st = 0;
    cnrmf<W>(m, n, g, ldg, sv, ix, st);
    if (st != 0) {
      // cnrmf has already overwritten SV at this point, and IX stays unsorted.
      info = -6;
      return;
    }
  }
  int st = 0;
  nsort<R>(n, jpos, sv, ix, st);
  // The exchange count replaces the mode, so a caller must set INFO again before the next call: a
  // leftover 5 would return -9.
  info = st < 0 ? -7 : st;
}

#define QZT_PRCYC_INSTANTIATE(NAME, W)                                                  \
  template void prcyc<W>(const int &, const int &, const W *, const int &, const int &, \
                         real_t<W> *, int *, W *, real_t<W> *, int &);
QZT_PRCYC_ENTRIES(QZT_PRCYC_INSTANTIATE)

}  // namespace osj

#define QZT_PRCYC_DEFINE(NAME, W)                                      \
  extern "C" QZT_PRCYC_SIGNATURE(NAME, W) {                            \
    osj::prcyc<W>(*m, *n, g, *ldg, *jpos, sv, ix, work, work2, *info); \
  }
QZT_PRCYC_ENTRIES(QZT_PRCYC_DEFINE)
