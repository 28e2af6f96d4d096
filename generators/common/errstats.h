// errstats.h: error statistics of the value-error checkers and the sort of
// binary128 lists.
//
//   ERRSTATS(N, T, C, MINAE, MAXAE, AVGAE, MINRE, MAXRE, AVGRE, INFO)
//     two versions of one body: binary64 lists and results (rounded once at
//     the end), binary128 lists and results.  Per position the absolute
//     error AE = |T - C| and the relative error RE = AE / |T| (0 when it is
//     NaN), in binary128; their minima, maxima and means, each mean the sum
//     of AE/N terms (AE times the rounded 1/N).  The comparisons are ordered
//     ones: a NaN AE raises the invalid flag and enters neither extreme.  A
//     minimum no value entered is 0.  INFO: 0, or -1 for N < 0 (results
//     untouched); N = 0 gives six zeros.
//   QCSORT(N, A): A(1..N) binary128 sorted ascending by the support
//     library's quicksort with QCCMP.
//   QCCMP(A, B): -1 when *A < *B, 1 when *B < *A (ordered comparisons, so a
//     NaN raises the invalid flag); otherwise a NaN comes after a number
//     (1, or -1 for a NaN *B), else 0.  A total order: equal values and NaNs
//     form the classes, NaNs last.
#ifndef GEN_ERRSTATS_H
#define GEN_ERRSTATS_H

#include "gentypes.h"

namespace gen_common {

void ERRSTATS(const i64 &N, const double *T, const double *C, double &MINAE, double &MAXAE,
              double &AVGAE, double &MINRE, double &MAXRE, double &AVGRE, i64 &INFO);
void ERRSTATS(const i64 &N, const quad *T, const quad *C, quad &MINAE, quad &MAXAE, quad &AVGAE,
              quad &MINRE, quad &MAXRE, quad &AVGRE, i64 &INFO);

void QCSORT(const i64 &N, quad *A);
extern "C" int QCCMP(const void *A, const void *B);

}  // namespace gen_common

#endif  // GEN_ERRSTATS_H
