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

extern "C" {
void SINISX(const int *m, const int *n, const float *g, const int *ldg,
            float *v, const int *ldv, float *sv, int *ix, int *info);
void DINISX(const int *m, const int *n, const double *g, const int *ldg,
            double *v, const int *ldv, double *sv, int *ix, int *info);
void XINISX(const int *m, const int *n, const __float128 *g, const int *ldg,
            __float128 *v, const int *ldv, __float128 *sv, int *ix,
            int *info);
void CINISX(const int *m, const int *n, const osj::cplx<float> *g,
            const int *ldg, osj::cplx<float> *v, const int *ldv, float *sv,
            int *ix, int *info);
void ZINISX(const int *m, const int *n, const osj::cplx<double> *g,
            const int *ldg, osj::cplx<double> *v, const int *ldv, double *sv,
            int *ix, int *info);
void WINISX(const int *m, const int *n, const osj::cplx<__float128> *g,
            const int *ldg, osj::cplx<__float128> *v, const int *ldv,
            __float128 *sv, int *ix, int *info);
}

#endif  // OSJ_INISX_H
