// trnsf.h: column-pair transformation xTRNSF.
//
//   trnsf<W>(M, N, G, LDG, V, LDV, SV, GMAX, GS, P, Q, TOL, IX, WORK, INFO)
//   One one-sided Jacobi step on the columns at positions P and Q
//   (columns IX(P), IX(Q) of G and V; SV indexed by position).
//   TOL   in: the tolerance of the scaled dot product (real part used);
//         out: the tangent t of the transformation, 0 for a negligible pair
//         (complex: (t, the kernel's status) or (0, 0)).
//   WORK  WORK(P,Q) = cosine (complex: (cosine, |s|)), WORK(Q,P) = the
//         signed tangent; leading dimension M.
//   INFO  in: the pair kind 0..3 (bit 0 hyperbolic, bit 1 accurate mode);
//         out: 0 negligible, 1 identity, 2 transformed, 3 transformed with
//         tanh clamped, 6/7 as 2/3 with G rescaled; negative on an error:
//         -1 M, -2 N, -4 LDG, -6 LDV, -8 GMAX < 0, -10 P, -11 Q, -12 TOL < 0,
//         -15 kind, -3 sdp failed, -14 dot product not finite, -7 gram
//         failed, -8 wrapper failed, -9 scalg failed.  (The rotation
//         failures -5 and -13 need M < 0 or N < 0, which the checks reject
//         first, so they cannot occur.)
#ifndef OSJ_TRNSF_H
#define OSJ_TRNSF_H

#include "osj_types.h"

namespace osj {

template <class W>
void trnsf(const int &m, const int &n, W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
           const int &p, const int &q, W &tol, const int *ix, W *work,
           int &info);

// The pairs (P, Q), Q = Q0..Q1, of one pivot row, in this order, with the
// results of that many trnsf<W> calls bit for bit: before each pair TOL is
// reset to TOLIN and INFO to KIND (0 or 2) plus 1 when P <= JPOS < Q (a
// hyperbolic pair).  After each pair: CHANGES += 1 for a status 2..7, NROT
// += 1 for 2, 3, 6, 7, and for a hyperbolic pair HMAX = (HMAX > |t|) ? HMAX
// : |t| with t the real part of the returned TOL.  INFO out: 0, or the
// status (outside 0..7) of the pair that failed, after which no pair runs.
// In the fast mode the dot products of several pairs are formed in one pass
// and a transformed pair forms the next one's inside its rotation, which
// hides the latency of the strictly ordered accumulation.
template <class W>
void trnsf_row(const int &m, const int &n, W *g, const int &ldg, W *v,
               const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
               const int &p, const int &q0, const int &q1, const W &tolin,
               const int &kind, const int &jpos, const int *ix, W *work,
               std::int64_t &changes, std::int64_t &nrot, real_t<W> &hmax,
               int &info);

}  // namespace osj

extern "C" {
void STRNSF(const int *m, const int *n, float *g, const int *ldg, float *v,
            const int *ldv, float *sv, float *gmax, int *gs, const int *p,
            const int *q, float *tol, const int *ix, float *work, int *info);
void DTRNSF(const int *m, const int *n, double *g, const int *ldg, double *v,
            const int *ldv, double *sv, double *gmax, int *gs, const int *p,
            const int *q, double *tol, const int *ix, double *work,
            int *info);
void XTRNSF(const int *m, const int *n, __float128 *g, const int *ldg,
            __float128 *v, const int *ldv, __float128 *sv, __float128 *gmax,
            int *gs, const int *p, const int *q, __float128 *tol,
            const int *ix, __float128 *work, int *info);
void CTRNSF(const int *m, const int *n, osj::cplx<float> *g, const int *ldg,
            osj::cplx<float> *v, const int *ldv, float *sv, float *gmax,
            int *gs, const int *p, const int *q, osj::cplx<float> *tol,
            const int *ix, osj::cplx<float> *work, int *info);
void ZTRNSF(const int *m, const int *n, osj::cplx<double> *g, const int *ldg,
            osj::cplx<double> *v, const int *ldv, double *sv, double *gmax,
            int *gs, const int *p, const int *q, osj::cplx<double> *tol,
            const int *ix, osj::cplx<double> *work, int *info);
void WTRNSF(const int *m, const int *n, osj::cplx<__float128> *g,
            const int *ldg, osj::cplx<__float128> *v, const int *ldv,
            __float128 *sv, __float128 *gmax, int *gs, const int *p,
            const int *q, osj::cplx<__float128> *tol, const int *ix,
            osj::cplx<__float128> *work, int *info);
}

#endif  // OSJ_TRNSF_H
