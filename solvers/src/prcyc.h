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

extern "C" {
void SPRCYC(const int *m, const int *n, const float *g, const int *ldg,
            const int *jpos, float *sv, int *ix, float *work, float *work2,
            int *info);
void DPRCYC(const int *m, const int *n, const double *g, const int *ldg,
            const int *jpos, double *sv, int *ix, double *work,
            double *work2, int *info);
void XPRCYC(const int *m, const int *n, const __float128 *g, const int *ldg,
            const int *jpos, __float128 *sv, int *ix, __float128 *work,
            __float128 *work2, int *info);
void CPRCYC(const int *m, const int *n, const osj::cplx<float> *g,
            const int *ldg, const int *jpos, float *sv, int *ix,
            osj::cplx<float> *work, float *work2, int *info);
void ZPRCYC(const int *m, const int *n, const osj::cplx<double> *g,
            const int *ldg, const int *jpos, double *sv, int *ix,
            osj::cplx<double> *work, double *work2, int *info);
void WPRCYC(const int *m, const int *n, const osj::cplx<__float128> *g,
            const int *ldg, const int *jpos, __float128 *sv, int *ix,
            osj::cplx<__float128> *work, __float128 *work2, int *info);
}

#endif  // OSJ_PRCYC_H
