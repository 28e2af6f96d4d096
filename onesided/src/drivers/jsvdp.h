// jsvdp.h: step-parallel one-sided Jacobi sweep driver xJSVDP.  Arguments 1
// to 12 as jsvdf.h; the pairs come from a pivot-pair table built by JSWEEP,
// a step at a time, and G is rescaled at most once per step.
//
//   jsvdp<W>(M, N, G, LDG, V, LDV, JPOS, SV, NSWEEP, IX, WORK, WORK2,
//            TABLE, PAIRS, INFO)
//   WORK2   work    N >= 2*NPAIRS; out: WORK2(N) = number of rotations
//   TABLE   in      2 x (NSTEPS*NPAIRS) 1-based pairs, step after step
//   PAIRS   work    2 x NPAIRS; in: column 1 = (NSTEPS, NPAIRS).  With
//                   N >= 2, NSTEPS < 1, NPAIRS < 0 or NPAIRS > N/2 (which
//                   would run past WORK2) end the run with -14 at step 1.
//   INFO    in/out  in: option 0..3 (bit 0 accurate mode, bit 1 strategy
//                   code 4 instead of 2); a negative option comes back
//                   unchanged.  Out: the number of sweeps, NSWEEPMAX + 1 at
//                   the sweep limit (saturated at 2147483647), or -1, -2, -4,
//                   -6, -7, -9 (argument checks), -15 (option above 3), -3,
//                   -10, -8, -14, -5, -12, -11 (a step or routine failed).
#ifndef OSJ_JSVDP_H
#define OSJ_JSVDP_H

#include "osj_types.h"

// The named entry points, full names first; every argument by pointer.
// Defined in jsvdp.cpp through this list, which also instantiates jsvdp<W>.
#define QZT_JSVDP_ENTRIES(X)   \
  X(SJSVDP, float)             \
  X(DJSVDP, double)            \
  X(XJSVDP, crq::q128)        \
  X(CJSVDP, osj::cplx<float>)  \
  X(ZJSVDP, osj::cplx<double>) \
  X(WJSVDP, osj::cplx<crq::q128>)
#define QZT_JSVDP_SIGNATURE(NAME, W)                                                \
  void NAME(const int *M, const int *N, W *G, const int *LDG, W *V, const int *LDV, \
            const int *JPOS, osj::real_t<W> *SV, int *NSWEEP, int *IX, W *WORK,     \
            osj::real_t<W> *WORK2, const int *TABLE, int *PAIRS, int *INFO)
// The instances of jsvdp<W>, declared here and made in jsvdp.cpp.
#define QZT_JSVDP_INSTANCE(NAME, W)                                                        \
  void jsvdp<W>(const int &, const int &, W *, const int &, W *, const int &, const int &, \
                real_t<W> *, int &, int *, W *, real_t<W> *, const int *, int *, int &)

namespace osj {

template <class W>
void jsvdp(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK,
           real_t<W> *WORK2, const int *TABLE, int *PAIRS, int &INFO);

#define QZT_JSVDP_EXTERN(NAME, W) extern template QZT_JSVDP_INSTANCE(NAME, W);
QZT_JSVDP_ENTRIES(QZT_JSVDP_EXTERN)
}  // namespace osj

#define QZT_JSVDP_DECLARE(NAME, W) QZT_JSVDP_SIGNATURE(NAME, W);
extern "C" {
QZT_JSVDP_ENTRIES(QZT_JSVDP_DECLARE)
}

#endif  // OSJ_JSVDP_H
