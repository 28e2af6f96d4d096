// prcyc.h: per-sweep refresh xPRCYC.
//
//   prcyc<W>(M, N, G, LDG, JPOS, SV, IX, WORK, WORK2, INFO)
//   INFO in: the refresh mode: 0 sort only; 1 recompute every norm (cnrmf),
//   then sort; 2 clear WORK(1:M,1:N) (leading dimension M) and set
//   WORK2(1:N-1) = 1, then recompute and sort.
//   INFO out: the number of exchanges of the sort (>= 0), or -1 M < 0,
//   -2 N < 0, -4 LDG < M, -5 JPOS outside 0..N, -6 a non-finite norm,
//   -7 sort argument error, -9 mode above 2; a negative mode is returned
//   unchanged with nothing done.
#ifndef OSJ_PRCYC_H
#define OSJ_PRCYC_H

#include "osj_types.h"

namespace osj {

template <class W>
void prcyc(const int &m, const int &n, const W *g, const int &ldg,
           const int &jpos, real_t<W> *sv, int *ix, W *work,
           real_t<W> *work2, int &info);

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in prcyc.cpp through this list, which also instantiates prcyc<W>.
#define QZT_PRCYC_ENTRIES(X)   \
  X(SPRCYC, float)             \
  X(DPRCYC, double)            \
  X(XPRCYC, crq::q128)        \
  X(CPRCYC, osj::cplx<float>)  \
  X(ZPRCYC, osj::cplx<double>) \
  X(WPRCYC, osj::cplx<crq::q128>)
#define QZT_PRCYC_SIGNATURE(NAME, W)                                                 \
  void NAME(const int *m, const int *n, const W *g, const int *ldg, const int *jpos, \
            osj::real_t<W> *sv, int *ix, W *work, osj::real_t<W> *work2, int *info)
#define QZT_PRCYC_DECLARE(NAME, W) QZT_PRCYC_SIGNATURE(NAME, W);
extern "C" {
QZT_PRCYC_ENTRIES(QZT_PRCYC_DECLARE)
}

#endif  // OSJ_PRCYC_H
