// nrmf.h: column norms.
//
//   nrmf<W>(N, X): Euclidean norm of N contiguous entries by recursive
//     halving with the correctly rounded hypotenuse (no sum of squares);
//     -0 for N < 0, +0 for N = 0.
//   cnrmf<W>(M, N, G, LDG, SV, IX, INFO): SV(k) = nrmf(M, G(:,IX(k))),
//     k = 1..N.  INFO out: 0; the last position k whose norm is not finite
//     (all norms stored); -1 M < 0, -2 N < 0, -4 LDG < M.
#ifndef OSJ_NRMF_H
#define OSJ_NRMF_H

#include "osj_types.h"

namespace osj {

template <class W>
real_t<W> nrmf(const int &n, const W *x);

template <class W>
void cnrmf(const int &m, const int &n, const W *g, const int &ldg,
           real_t<W> *sv, const int *ix, int &info);

}  // namespace osj

extern "C" {
float SNRMF(const int *n, const float *x);
double DNRMF(const int *n, const double *x);
__float128 XNRMF(const int *n, const __float128 *x);
float CNRMF(const int *n, const osj::cplx<float> *x);
double ZNRMF(const int *n, const osj::cplx<double> *x);
__float128 WNRMF(const int *n, const osj::cplx<__float128> *x);
void SCNRMF(const int *m, const int *n, const float *g, const int *ldg,
            float *sv, const int *ix, int *info);
void DCNRMF(const int *m, const int *n, const double *g, const int *ldg,
            double *sv, const int *ix, int *info);
void XCNRMF(const int *m, const int *n, const __float128 *g, const int *ldg,
            __float128 *sv, const int *ix, int *info);
void CCNRMF(const int *m, const int *n, const osj::cplx<float> *g,
            const int *ldg, float *sv, const int *ix, int *info);
void ZCNRMF(const int *m, const int *n, const osj::cplx<double> *g,
            const int *ldg, double *sv, const int *ix, int *info);
void WCNRMF(const int *m, const int *n, const osj::cplx<__float128> *g,
            const int *ldg, __float128 *sv, const int *ix, int *info);
}

#endif  // OSJ_NRMF_H
