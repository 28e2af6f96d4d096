// truti.h: fused-update column-pair transformation xTRUTI.
//
//   truti<W>(M, N, G, LDG, V, LDV, SV, GMAX, GS, P, Q, TOL, IX, WORK,
//            WORK2, INFO)
//   As trnsf<W>, but the column at position P is held deferred as
//   G(:,IX(P))*c + w, c = WORK2(P), w = WORK(:,P), and written back into G
//   by the call with Q = N; WORK(:,N) is scratch; the norms are always
//   updated by formula (INFO bit 1 selects the dividing dot product only).
//   INFO out: 0..3 as trnsf, 4..7 the same with G rescaled during the call;
//   negative on an error: -1 M, -2 N, -4 LDG, -6 LDV, -8 GMAX < 0, -10 P,
//   -11 Q, -12 TOL < 0, -16 kind, -3 sdp failed, -14 dot product not
//   finite, -7 gram failed, -5 wrapper failed, -9 scalg failed.
#ifndef OSJ_TRUTI_H
#define OSJ_TRUTI_H

#include "osj_types.h"

namespace osj {

template <class W>
void truti(const int &m, const int &n, W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
           const int &p, const int &q, W &tol, const int *ix, W *work,
           real_t<W> *work2, int &info);

// The pairs (P, Q), Q = Q0..Q1, of one pivot row through truti<W>, with the
// results of that many calls bit for bit; arguments, counting and INFO as
// trnsf_row (statuses 4 and 5 count as changes, not as rotations).
template <class W>
void truti_row(const int &m, const int &n, W *g, const int &ldg, W *v,
               const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
               const int &p, const int &q0, const int &q1, const W &tolin,
               const int &kind, const int &jpos, const int *ix, W *work,
               real_t<W> *work2, std::int64_t &changes, std::int64_t &nrot,
               real_t<W> &hmax, int &info);

}  // namespace osj

extern "C" {
void STRUTI(const int *m, const int *n, float *g, const int *ldg, float *v,
            const int *ldv, float *sv, float *gmax, int *gs, const int *p,
            const int *q, float *tol, const int *ix, float *work,
            float *work2, int *info);
void DTRUTI(const int *m, const int *n, double *g, const int *ldg, double *v,
            const int *ldv, double *sv, double *gmax, int *gs, const int *p,
            const int *q, double *tol, const int *ix, double *work,
            double *work2, int *info);
void XTRUTI(const int *m, const int *n, __float128 *g, const int *ldg,
            __float128 *v, const int *ldv, __float128 *sv, __float128 *gmax,
            int *gs, const int *p, const int *q, __float128 *tol,
            const int *ix, __float128 *work, __float128 *work2, int *info);
void CTRUTI(const int *m, const int *n, osj::cplx<float> *g, const int *ldg,
            osj::cplx<float> *v, const int *ldv, float *sv, float *gmax,
            int *gs, const int *p, const int *q, osj::cplx<float> *tol,
            const int *ix, osj::cplx<float> *work, float *work2, int *info);
void ZTRUTI(const int *m, const int *n, osj::cplx<double> *g, const int *ldg,
            osj::cplx<double> *v, const int *ldv, double *sv, double *gmax,
            int *gs, const int *p, const int *q, osj::cplx<double> *tol,
            const int *ix, osj::cplx<double> *work, double *work2,
            int *info);
void WTRUTI(const int *m, const int *n, osj::cplx<__float128> *g,
            const int *ldg, osj::cplx<__float128> *v, const int *ldv,
            __float128 *sv, __float128 *gmax, int *gs, const int *p,
            const int *q, osj::cplx<__float128> *tol, const int *ix,
            osj::cplx<__float128> *work, __float128 *work2, int *info);
}

#endif  // OSJ_TRUTI_H
