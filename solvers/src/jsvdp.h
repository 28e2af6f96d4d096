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
// The named entry points SJSVDP ... WJSVDP take every argument by pointer.
#ifndef OSJ_JSVDP_H
#define OSJ_JSVDP_H

#include "osj_types.h"

namespace osj {

template <class W>
void jsvdp(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           const int &JPOS, real_t<W> *SV, int &NSWEEP, int *IX, W *WORK,
           real_t<W> *WORK2, const int *TABLE, int *PAIRS, int &INFO);

#define OSJ_JSVDP_EXTERN(W, R)                                                             \
  extern template void jsvdp<W>(const int &, const int &, W *, const int &, W *,          \
                                const int &, const int &, R *, int &, int *, W *, R *,    \
                                const int *, int *, int &);
OSJ_JSVDP_EXTERN(float, float)
OSJ_JSVDP_EXTERN(double, double)
OSJ_JSVDP_EXTERN(__float128, __float128)
OSJ_JSVDP_EXTERN(cplx<float>, float)
OSJ_JSVDP_EXTERN(cplx<double>, double)
OSJ_JSVDP_EXTERN(cplx<__float128>, __float128)
#undef OSJ_JSVDP_EXTERN

}  // namespace osj

#define OSJ_JSVDP_ENTRY(NAME, W, R)                                                        \
  void NAME(const int *M, const int *N, W *G, const int *LDG, W *V, const int *LDV,       \
            const int *JPOS, R *SV, int *NSWEEP, int *IX, W *WORK, R *WORK2,              \
            const int *TABLE, int *PAIRS, int *INFO);
extern "C" {
OSJ_JSVDP_ENTRY(SJSVDP, float, float)
OSJ_JSVDP_ENTRY(DJSVDP, double, double)
OSJ_JSVDP_ENTRY(XJSVDP, __float128, __float128)
OSJ_JSVDP_ENTRY(CJSVDP, osj::cplx<float>, float)
OSJ_JSVDP_ENTRY(ZJSVDP, osj::cplx<double>, double)
OSJ_JSVDP_ENTRY(WJSVDP, osj::cplx<__float128>, __float128)
}
#undef OSJ_JSVDP_ENTRY

#endif  // OSJ_JSVDP_H
