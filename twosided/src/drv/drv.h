// drv.h: the three sweep drivers of the two-sided eigensolvers.
//
//   jevdr<W>(N, A, LDA, V, LDV, JPOS, W, NSWEEP, INFO)          ?JEVDR
//     row-cyclic, with diagonal pivoting before the pairs of each row
//     (option bit 1: blockwise: the +1 block, the mixed pairs, the -1 block);
//   jevdc<W>(N, A, LDA, V, LDV, JPOS, W, NSWEEP, INFO)          ?JEVDC
//     row-cyclic without pivoting (option bit 1: column-cyclic);
//   jevdm<W>(N, A, LDA, V, LDV, JPOS, W, NSWEEP, TABLE, PAIRS, INFO)
//                                                               ?JEVDM
//     the steps of a pivot-pair table built by JSWEEP (option bit 1 clear:
//     ordering code 5, N-1 steps; set: code 7, N steps; N/2 pairs a step),
//     read one step at a time with JSTEP into PAIRS.
//
// A (lower triangle) is diagonalised by two-sided Jacobi sweeps with the
// signature J = diag(I_JPOS, -I_(N-JPOS)): trigonometric rotations inside
// the blocks, hyperbolic ones across.  V receives the eigenvectors.
// W (N x N): W(1,1) in, the sort flag (a nonzero truncated real part sorts
// the diagonal within the blocks at every sweep); the per-pair cells W(k,j),
// k > j, hold the sine-like output of the pair's step in the sweep; after
// each sweep of an order below 1000 the diagonal and upper triangle hold the
// unscaled matrix (the sweep dump file <letter><NNN><_|-><SS>.txt is
// written from it); W(1,1) out, the number of transformations.
// NSWEEP in: the sweep limit (>= 0); out: S, A being the result times 2^S.
// INFO in: the option word 0..7 (bit 0 cosine-tangent form, bit 1 pair
// order, bit 2 convergence trace file); out: the number of the sweep that
// transformed nothing (limit + 1 when the limit was reached, saturating), or
// -1 N, -3 LDA, -5 LDV, -6 JPOS, -8 NSWEEP, -9 (?JEVDM: -11) the option word,
// -2 ?SCALA failed, -4 ?TRANA failed, -7 ?DSORT or ?SWPXD failed, -9 (?JEVDM)
// JSTEP failed or a pair of the table is not 1 <= p < q <= N.
#ifndef TSJ_DRV_H
#define TSJ_DRV_H

#include "eig_types.h"

namespace tsj {

template <class W>
void jevdr(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, int &info);
template <class W>
void jevdc(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, int &info);
template <class W>
void jevdm(int n, W *a, int lda, W *v, int ldv, int jpos, W *w, int &nsweep, const int *table,
           int *pairs, int &info);

// The dump step: W's diagonal and upper triangle := the unscaled matrix
// (A(j,i) 2^-S, conjugated above the diagonal, the diagonal real), then the
// file <letter><NNN><sep><SS>.txt of its N rows (SS "**" from sweep 100 on).
template <class W>
void dump(char letter, int n, const W *a, int lda, int s, bool dash, int sweep, W *w);

}  // namespace tsj

#define QZT_JEVDR_ENTRIES(X)     \
  X(SJEVDR, float)               \
  X(DJEVDR, double)              \
  X(XJEVDR, __float128)          \
  X(CJEVDR, qzt::cx<float>)      \
  X(ZJEVDR, qzt::cx<double>)     \
  X(WJEVDR, qzt::cx<__float128>)
#define QZT_JEVDC_ENTRIES(X)     \
  X(SJEVDC, float)               \
  X(DJEVDC, double)              \
  X(XJEVDC, __float128)          \
  X(CJEVDC, qzt::cx<float>)      \
  X(ZJEVDC, qzt::cx<double>)     \
  X(WJEVDC, qzt::cx<__float128>)
// ?JEVDR and ?JEVDC share their argument list.
#define QZT_JEVD_SIGNATURE(NAME, W)                                                        \
  void NAME(const int *n, W *a, const int *lda, W *v, const int *ldv, const int *jpos, W *w, \
            int *nsweep, int *info)
#define QZT_JEVDM_ENTRIES(X) \
  X(DJEVDM, double)          \
  X(ZJEVDM, qzt::cx<double>)
#define QZT_JEVDM_SIGNATURE(NAME, W)                                                       \
  void NAME(const int *n, W *a, const int *lda, W *v, const int *ldv, const int *jpos, W *w, \
            int *nsweep, const int *table, int *pairs, int *info)
#define QZT_JEVD_DECLARE(NAME, W) QZT_JEVD_SIGNATURE(NAME, W);
#define QZT_JEVDM_DECLARE(NAME, W) QZT_JEVDM_SIGNATURE(NAME, W);
extern "C" {
QZT_JEVDR_ENTRIES(QZT_JEVD_DECLARE)
QZT_JEVDC_ENTRIES(QZT_JEVD_DECLARE)
QZT_JEVDM_ENTRIES(QZT_JEVDM_DECLARE)
}

#endif  // TSJ_DRV_H
