// jsweep.h: the pivot-pair table of the step-parallel sweeps.
//
// JSWEEP builds one sweep of 1-based pivot pairs from a pivot strategy of
// the support library; JSTEP hands out the pairs of one step.  Every
// argument is passed by reference; integers are 32-bit.  TABLE and PAIRS
// have two rows, one pair (P, Q), P < Q, per column.
#ifndef JSWEEP_H
#define JSWEEP_H

#ifdef __cplusplus
extern "C" {
#endif

// JSWEEP(JSTRAT, N, NSTEPS, NPAIRS, TABLE, INFO)
//   JSTRAT in   strategy id 0..5 of the support library
//   N      in   order (number of columns)
//   NSTEPS out  steps per sweep, 0 when nothing was built
//   NPAIRS out  pairs per step (1 or N/2), 0 when nothing was built
//   TABLE  out  2 x (NSTEPS*NPAIRS) pairs; the caller supplies room for
//               N(N-1)/2 pairs (ids 0, 1), (N-1)*N/2 (ids 2, 3) or
//               N*N/2 (ids 4, 5)
//   INFO   out  0 success (N < 2: nothing built); -1 JSTRAT < 0; -2 N < 0;
//               1 the strategy could not be prepared (JSTRAT above 5, N odd
//               for ids 2 to 5, N not m*2^k with m in {2, 6, ..., 42} for
//               ids 2 and 3, N above 65536 for ids 0 and 1, no memory);
//               2 a step yielded no pair; 4 the strategy could not be
//               released
void JSWEEP(const int *jstrat, const int *n, int *nsteps, int *npairs,
            int *table, int *info);

// JSTEP(JSTRAT, N, NSTEPS, ISTEP, NPAIRS, TABLE, PAIRS, INFO)
//   copies step MOD(ISTEP-1, NSTEPS)+1 of TABLE (NPAIRS pairs) into
//   PAIRS(1:2, 1:NPAIRS).  INFO: -1 JSTRAT < 0, -2 N < 0, -3 NSTEPS < 1,
//   -4 ISTEP < 1, -5 NPAIRS < 0 (the first failing check), else 0.  PAIRS
//   is untouched on failure and when N = 0 or NPAIRS = 0.
void JSTEP(const int *jstrat, const int *n, const int *nsteps,
           const int *istep, const int *npairs, const int *table,
           int *pairs, int *info);

#ifdef __cplusplus
}
#endif

#endif  // JSWEEP_H
