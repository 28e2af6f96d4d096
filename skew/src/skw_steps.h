// skw_steps.h: what DSKWF and DSKWP share: the argument checks, the
// reduction steps, and the Householder vector and the two reflections that
// DSKWP's compaction also uses.  Indices are 1-based, as in dskw.h; element
// offsets are formed in 64 bits.
#ifndef SKW_STEPS_H
#define SKW_STEPS_H

#include <cstdint>

namespace skw::detail {

using i32 = std::int32_t;
using i64 = std::int64_t;

// Element (i, j) of a column-major array with leading dimension lda.
inline double &at(double *A, i32 lda, i32 i, i32 j) {
  return A[static_cast<i64>(i - 1) + static_cast<i64>(j - 1) * lda];
}

// Argument checks in order (N, LDA, TOL).  False when the routine returns at
// once: a failed check (INFO set) or N <= 2 (INFO = 0).
bool checks(i32 N, i32 LDA, double TOL, i32 &INFO);

// The steps k = 1, 2, ..., N/2 of the reduction (N >= 3, arguments checked).
// Returns the step at which the loop was left: with cut, the first step
// whose pivot norm is not > TOL (its interchange done, W(q) and W(e)
// swapped with it); without, the first whose active block is zero; N/2 + 1
// when every step completed; 0, with INFO = -(4+j), at the first column j
// whose norm over the active block is not finite.
i32 steps(i32 N, double *A, i32 LDA, double TOL, double *W, double *WORK, bool cut, i32 &INFO);

// The unnormalised Householder vector that maps x(1:len) onto a multiple of
// e1: v = x, v(1) = v(1) + |nu| with the sign bit of v(1).  Returns its norm.
double householder(i32 len, const double *x, double nu, double *v);

// v(1:len) = v(1:len) / rho, one division per entry.
void normalise(i32 len, double *v, double rho);

// From the left, columns 1..ncols, rows row0..row0+len-1:
//   a := a - (2 v^T a) v.
void reflect_cols(i32 len, const double *v, double *A, i32 LDA, i32 row0, i32 ncols);
// From the right, rows 1..nrows, columns col0..col0+len-1.
void reflect_rows(i32 len, const double *v, double *A, i32 LDA, i32 col0, i32 nrows);

}  // namespace skw::detail

#endif  // SKW_STEPS_H
