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
//   finite, -7 gram failed, -5 wrapper failed, -9 scalg failed.  -14, -7
//   and -5 only after a second try with SV(P) (the deferred column's norm)
//   and SV(Q) taken afresh, as trnsf.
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

// The named entry points, full names first; every argument by pointer.
// Defined in truti.cpp through this list, which also instantiates truti<W>
// and truti_row<W>.
#define QZT_TRUTI_ENTRIES(X)   \
  X(STRUTI, float)             \
  X(DTRUTI, double)            \
  X(XTRUTI, crq::q128)        \
  X(CTRUTI, osj::cplx<float>)  \
  X(ZTRUTI, osj::cplx<double>) \
  X(WTRUTI, osj::cplx<crq::q128>)
#define QZT_TRUTI_SIGNATURE(NAME, W)                                                       \
  void NAME(const int *m, const int *n, W *g, const int *ldg, W *v, const int *ldv,        \
            osj::real_t<W> *sv, osj::real_t<W> *gmax, int *gs, const int *p, const int *q, \
            W *tol, const int *ix, W *work, osj::real_t<W> *work2, int *info)
#define QZT_TRUTI_DECLARE(NAME, W) QZT_TRUTI_SIGNATURE(NAME, W);
extern "C" {
QZT_TRUTI_ENTRIES(QZT_TRUTI_DECLARE)
}

#endif  // OSJ_TRUTI_H
