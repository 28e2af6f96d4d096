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
// Stored norms shown to be wrong: when the dot product is not finite, or the
// Gram entries or the 2x2 kernel fail, while both columns have finite
// positive norms, SV(P) and SV(Q) are taken afresh (xNRMF), the dot product
// formed again and the pair goes on (pair_util.h, pu::Retry); -14, -7 and
// -8 come only from a pair that fails with the fresh norms too, and then
// leave SV as it was.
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

// The named entry points, full names first; every argument by pointer.
// Defined in trnsf.cpp through this list, which also instantiates trnsf<W>
// and trnsf_row<W>.
#define QZT_TRNSF_ENTRIES(X)   \
  X(STRNSF, float)             \
  X(DTRNSF, double)            \
  X(XTRNSF, crq::q128)        \
  X(CTRNSF, osj::cplx<float>)  \
  X(ZTRNSF, osj::cplx<double>) \
  X(WTRNSF, osj::cplx<crq::q128>)
#define QZT_TRNSF_SIGNATURE(NAME, W)                                                       \
  void NAME(const int *m, const int *n, W *g, const int *ldg, W *v, const int *ldv,        \
            osj::real_t<W> *sv, osj::real_t<W> *gmax, int *gs, const int *p, const int *q, \
            W *tol, const int *ix, W *work, int *info)
#define QZT_TRNSF_DECLARE(NAME, W) QZT_TRNSF_SIGNATURE(NAME, W);
extern "C" {
QZT_TRNSF_ENTRIES(QZT_TRNSF_DECLARE)
}

#endif  // OSJ_TRNSF_H
