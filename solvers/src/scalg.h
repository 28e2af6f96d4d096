// scalg.h: power-of-two scaling of the matrix xSCALG.
//
//   scalg<W>(M, N, G, LDG, GMAX, GS, INFO)
//   INFO in: the mode; a negative value is first replaced by -INFO-1 and
//   written back.  Mode 0 scans G for its largest magnitude GMAX, rejects a
//   non-finite entry and scales G up or down so that GMAX lies just below
//   LIMIT = 2^(e(H/(c*M))-1) (H for M = 1).  A mode above 0 takes GMAX from
//   the caller and only scales down, when GMAX > LIMIT.  Complex members
//   measure parts separately with c = 5 when INFO was negative on entry,
//   moduli with c = 3 otherwise; real members use c = 3.
//   INFO out: 0 nothing changed; k > 0 G and GMAX multiplied by 2^-k (or
//   2^+k in the scan mode) and GS changed by that exponent; -1 M < 0,
//   -2 N < 0, -4 LDG < M, -3 a non-finite entry (scan) or a non-finite
//   GMAX (rescale); G unchanged on every failure.
#ifndef OSJ_SCALG_H
#define OSJ_SCALG_H

#include "osj_types.h"

namespace osj {

template <class W>
void scalg(const int &m, const int &n, W *g, const int &ldg, real_t<W> &gmax,
           int &gs, int &info);

}  // namespace osj

extern "C" {
void SSCALG(const int *m, const int *n, float *g, const int *ldg, float *gmax,
            int *gs, int *info);
void DSCALG(const int *m, const int *n, double *g, const int *ldg,
            double *gmax, int *gs, int *info);
void XSCALG(const int *m, const int *n, __float128 *g, const int *ldg,
            __float128 *gmax, int *gs, int *info);
void CSCALG(const int *m, const int *n, osj::cplx<float> *g, const int *ldg,
            float *gmax, int *gs, int *info);
void ZSCALG(const int *m, const int *n, osj::cplx<double> *g, const int *ldg,
            double *gmax, int *gs, int *info);
void WSCALG(const int *m, const int *n, osj::cplx<__float128> *g,
            const int *ldg, __float128 *gmax, int *gs, int *info);
}

#endif  // OSJ_SCALG_H
