// trnsp.h: step transformation xTRNSP of the step-parallel sweep driver: the
// column-pair transformation of trnsf.h without rescaling, reporting the
// largest new magnitude of the pair, and writing one diagnostic line per
// failure on a unit.
//
//   trnsp<W>(M, N, G, LDG, V, LDV, SV, GMAX, P, Q, TOL, IX, WORK, INFO)
//   G, V    in/out  only columns IX(P), IX(Q) change
//   SV      in/out  only SV(P), SV(Q) change
//   GMAX    in/out  in: the diagnostic unit as a real (truncated toward zero;
//                   5 none, 0 stderr, 6 stdout); out: 0 (statuses 0, 1 and
//                   failures -7, -8, -5, -13), the largest new magnitude in
//                   the two G columns (statuses 2, 3), unchanged otherwise
//   P, Q    in      positions, 1 <= P, Q <= N
//   TOL     in/out  in: tolerance (real part); complex: the imaginary part
//                   carries the step number shown in diagnostics; out: the
//                   tangent applied, or 0
//   WORK    out     only WORK(P,Q) and WORK(Q,P): cosine and tangent
//   INFO    in/out  in: pair kind 0..3 (bit 0 hyperbolic, bit 1 accurate);
//                   out: 0 negligible, 1 identity, 2 transformed, 3 clamped
//                   hyperbolic; -1, -2, -4, -6, -9, -10, -11, -14 argument
//                   errors (no line); -3 "SDP:", -12 "SDP!", -7 "GRAM:",
//                   -8 "LJTU2:"/"LJTV2:".  (The rotation failures -5
//                   "RTT(V):"/"RTH(V):" and -13 "RTT(G):"/"RTH(G):" need a
//                   negative length, which the checks exclude.)
// A diagnostic line is the label, then (complex members: the step number,)
// P, Q and the failing routine's status, each in 11 characters, separated by
// commas.  As in trnsf, -12, -7 and -8 (and their lines) come only from a
// pair that fails again with SV(P) and SV(Q) taken afresh.  The named entry points STRNSP ... WTRNSP take pointers.
#ifndef OSJ_TRNSP_H
#define OSJ_TRNSP_H

#include "osj_types.h"

namespace osj {

template <class W>
void trnsp(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           real_t<W> *SV, real_t<W> &GMAX, const int &P, const int &Q, W &TOL,
           const int *IX, W *WORK, int &INFO);

// Pairs per group of trnsp_dots: 8 for binary64 (vector lanes), else 4.
template <class W>
inline constexpr int trnsp_group = std::is_same_v<W, double> ? 8 : 4;

// For the step driver: the scaled dot products of k <= trnsp_group<W> pairs (P(j), Q(j))
// of one step, formed in one pass over the rows with independent
// accumulators, each bit for bit what the transformation's own dot product
// gives.  ok[j] is false for a pair that must take the ordinary path (a
// position outside 1..N, a norm not > 0, or a position shared with any
// earlier pair of the group); dots[j] is then not written.
template <class W>
void trnsp_dots(int M, int N, const W *G, int LDG, const real_t<W> *SV, const int *IX, int k,
                const int *P, const int *Q, bool accurate, W *dots, bool *ok);

// trnsp with the pair's dot product from trnsp_dots (pre), or computing it
// itself when pre is null.  G's columns of the pair must be unchanged since
// trnsp_dots ran.
template <class W>
void trnsp_pre(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
               real_t<W> *SV, real_t<W> &GMAX, const int &P, const int &Q, W &TOL,
               const int *IX, W *WORK, int &INFO, const W *pre);

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in trnsp.cpp through this list, which also instantiates trnsp<W>,
// trnsp_pre<W> and trnsp_dots<W>.
#define QZT_TRNSP_ENTRIES(X)   \
  X(STRNSP, float)             \
  X(DTRNSP, double)            \
  X(XTRNSP, crq::q128)        \
  X(CTRNSP, osj::cplx<float>)  \
  X(ZTRNSP, osj::cplx<double>) \
  X(WTRNSP, osj::cplx<crq::q128>)
#define QZT_TRNSP_SIGNATURE(NAME, W)                                                      \
  void NAME(const int *M, const int *N, W *G, const int *LDG, W *V, const int *LDV,       \
            osj::real_t<W> *SV, osj::real_t<W> *GMAX, const int *P, const int *Q, W *TOL, \
            const int *IX, W *WORK, int *INFO)
#define QZT_TRNSP_DECLARE(NAME, W) QZT_TRNSP_SIGNATURE(NAME, W);
extern "C" {
QZT_TRNSP_ENTRIES(QZT_TRNSP_DECLARE)
}

#endif  // OSJ_TRNSP_H
