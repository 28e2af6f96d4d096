// mmmsq.h: C := C + A B in the next higher precision, one fused
// multiply-add per term (the residual check of the two-sided eigensolvers
// and the J-orthogonality checkers).
//
//   ?MMMSQ(P, Q, A, LDA, B, LDB, C, LDC), every argument by reference:
//   A(1:Q, 1:P), B(1:P, 1:Q), C(1:Q, 1:Q) column-major with their leading
//   dimensions.  For i = 1..Q, j = 1..P, with b = B(j,i):
//   C(k,i) = fma(A(k,j), b, C(k,i)) for k = 1..Q; complex terms
//     Re c = fma(Re a, Re b, fma(-Im a, Im b, Re c)),
//     Im c = fma(Re a, Im b, fma(Im a, Re b, Im c)).
//   Nothing for Q <= 0; C unchanged for P <= 0.  No argument is checked.
//
//   DMMMSQ  real binary64        XMMMSQ, QMMMSQ  real binary128
//   ZMMMSQ  complex binary64     WMMMSQ, YMMMSQ  complex binary128
//   (QMMMSQ and YMMMSQ are XMMMSQ and WMMMSQ under the names of the
//   quadruple-precision programs: the same loops, the same results.)
#ifndef QZT_MMMSQ_H
#define QZT_MMMSQ_H

#include "eig_types.h"

namespace tsj {

template <class H>
void mmmsq(int p, int q, const H *a, int lda, const H *b, int ldb, H *c, int ldc);

// XMMMSQ (WMMMSQ) on the exact widenings of binary64 or binary32 A and B
// (real, or complex of one of them), given as they are: the same bits and
// flags, each fused multiply-add taken as the exact-product addition.
template <class R>
void mmmsq_exact(int p, int q, const R *a, int lda, const R *b, int ldb, quad *c, int ldc);
template <class R>
void mmmsq_exact(int p, int q, const cplx<R> *a, int lda, const cplx<R> *b, int ldb,
                 cplx<quad> *c, int ldc);

}  // namespace tsj

#define QZT_MMMSQ_ENTRIES(X)     \
  X(DMMMSQ, double)              \
  X(XMMMSQ, __float128)          \
  X(QMMMSQ, __float128)          \
  X(ZMMMSQ, qzt::cx<double>)     \
  X(WMMMSQ, qzt::cx<__float128>) \
  X(YMMMSQ, qzt::cx<__float128>)
#define QZT_MMMSQ_SIGNATURE(NAME, H)                                                     \
  void NAME(const int *p, const int *q, const H *a, const int *lda, const H *b, const int *ldb, \
            H *c, const int *ldc)
#define QZT_MMMSQ_DECLARE(NAME, H) QZT_MMMSQ_SIGNATURE(NAME, H);
extern "C" {
QZT_MMMSQ_ENTRIES(QZT_MMMSQ_DECLARE)
}

#endif  // QZT_MMMSQ_H
