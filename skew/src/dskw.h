// dskw.h: pivoted Householder reduction of a real skew-symmetric matrix to
// anti-triangular form, A := Q^T A Q, with its numerical rank.
//
//   DSKWF(N, A, LDA, TOL, W, WORK, INFO)   every step, then the rank at TOL
//   DSKWP(N, A, LDA, TOL, W, WORK, INFO)   stops when the largest column norm
//                                          of the unreduced block is <= TOL,
//                                          and compacts into the leading block
//
//   N     in      order of A, >= 0
//   A     in/out  N x N, leading dimension LDA: on entry skew-symmetric (not
//                 checked); on return the anti-triangular middle factor M
//                 (every entry with i + j > N + 1 is +0.0)
//   LDA   in      leading dimension, >= N; (N-1) x LDA must fit a 32-bit
//                 integer, since it is the BLAS's index of a row access
//   TOL   in      tolerance, >= 0 (NaN fails)
//   W     out     N column norms of the steps (work space)
//   WORK  out     N-1 entries: the current Householder vector (work space)
//   INFO  out     -1 N < 0, -3 LDA < N, -4 TOL not >= 0, -(4+j) column j of
//                 the active block has a non-finite norm; 0 for N <= 2 (A
//                 unchanged); DSKWF: N minus the anti-diagonal entries of
//                 magnitude <= TOL; DSKWP: 2 x (steps completed).
// Neither routine allocates; the transformations are not returned.
#ifndef SKW_DSKW_H
#define SKW_DSKW_H

#include <cstdint>

namespace skw {

void DSKWF(const std::int32_t &N, double *A, const std::int32_t &LDA, const double &TOL,
           double *W, double *WORK, std::int32_t &INFO);
void DSKWP(const std::int32_t &N, double *A, const std::int32_t &LDA, const double &TOL,
           double *W, double *WORK, std::int32_t &INFO);

}  // namespace skw

#endif  // SKW_DSKW_H
