// inisx.h: start-of-run initialisation xINISX.
//
//   inisx<W>(M, N, G, LDG, V, LDV, SV, IX, INFO)
//   V(1:N,1:N) = identity, IX(k) = k, and SV(k) = nrmf(M, G(:,k)) when INFO
//   is nonzero on entry, SV = 0 otherwise (G then not read).
//   INFO out: 0, or -1 M < 0, -2 N < 0, -4 LDG < M, -6 LDV < N; a negative
//   INFO on entry is returned unchanged with nothing done.
#ifndef OSJ_INISX_H
#define OSJ_INISX_H

#include "osj_types.h"

namespace osj {

template <class W>
void inisx(const int &m, const int &n, const W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, int *ix, int &info);

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in inisx.cpp through this list, which also instantiates inisx<W>.
#define QZT_INISX_ENTRIES(X)   \
  X(SINISX, float)             \
  X(DINISX, double)            \
  X(XINISX, crq::q128)        \
  X(CINISX, osj::cplx<float>)  \
  X(ZINISX, osj::cplx<double>) \
  X(WINISX, osj::cplx<crq::q128>)
#define QZT_INISX_SIGNATURE(NAME, W)                                                      \
  void NAME(const int *m, const int *n, const W *g, const int *ldg, W *v, const int *ldv, \
            osj::real_t<W> *sv, int *ix, int *info)
#define QZT_INISX_DECLARE(NAME, W) QZT_INISX_SIGNATURE(NAME, W);
extern "C" {
QZT_INISX_ENTRIES(QZT_INISX_DECLARE)
}

#endif  // OSJ_INISX_H
