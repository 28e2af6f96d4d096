// scale.h: scaling, sweep trace and convergence trace of the two-sided
// eigensolvers.  Indices are 1-based in the argument lists, A is column-major
// with leading dimension LDA and holds a Hermitian matrix in its lower
// triangle; only entries A(i,j) with i >= j are read or written.
//
//   scala<W>(N, A, LDA, AMAX, S, INFO)                              ?SCALA
//     Scales the lower triangle by a power of two 2^K so that its largest
//     magnitude AMAX lies below the bound B (HUGE for N = 1, else the
//     largest power of two not above HUGE/(9N)); S += K.  INFO in: the mode
//     (0: find AMAX, scale up or down; positive: AMAX given, scale down
//     only; negative: nothing).  INFO out: |K| (0 when A was not changed),
//     -1 for N < 0, -3 for LDA < N, a non-finite entry or AMAX, or a
//     scaling after which the unscaled matrix A 2^-S would exceed the range
//     of the next higher type (A, S unchanged).
//   trace<W>(N, A, LDA, AMAX, S, SWEEP, NROT)                       ?TRACE
//     The sweep line on standard error, and for NROT >= 1 and N <= 999 the
//     unscaled diagonal, one line an entry.
//   nrmoa<W>(N, A, LDA, S)                                          ?NRMOA
//     The Frobenius norm of the off-diagonal part of the unscaled matrix,
//     in the next higher real type.
//   trcoa<W>(N, A, LDA, S, SWEEP, TRANSF, UNIT)                     ?TRCOA
//     The convergence trace file <letter><NNN>.csv (N in 2..999): SWEEP 0
//     opens it (TRANSF in: the letter's code; out: 1, or the open status on
//     failure), a positive SWEEP adds a line at the points of the line rule,
//     a negative one writes the last line and closes it.  After a failed open
//     the later calls write and close nothing.
#ifndef TSJ_SCALE_H
#define TSJ_SCALE_H

#include "eig_types.h"

namespace tsj {

template <class W>
void scala(int n, W *a, int lda, real_t<W> &amax, int &s, int &info);
template <class W>
void trace(int n, const W *a, int lda, real_t<W> amax, int s, int sweep, int nrot);
template <class W>
real_t<wider_t<W>> nrmoa(int n, const W *a, int lda, int s);
template <class W>
void trcoa(int n, const W *a, int lda, int s, int sweep, int &transf, int &unit);

}  // namespace tsj

#define QZT_SCALA_ENTRIES(X)     \
  X(SSCALA, float)               \
  X(DSCALA, double)              \
  X(XSCALA, __float128)          \
  X(CSCALA, qzt::cx<float>)      \
  X(ZSCALA, qzt::cx<double>)     \
  X(WSCALA, qzt::cx<__float128>)
#define QZT_SCALA_SIGNATURE(NAME, W) \
  void NAME(const int *n, W *a, const int *lda, tsj::real_t<W> *amax, int *s, int *info)
#define QZT_TRACE_ENTRIES(X)     \
  X(STRACE, float)               \
  X(DTRACE, double)              \
  X(XTRACE, __float128)          \
  X(CTRACE, qzt::cx<float>)      \
  X(ZTRACE, qzt::cx<double>)     \
  X(WTRACE, qzt::cx<__float128>)
#define QZT_TRACE_SIGNATURE(NAME, W)                                                    \
  void NAME(const int *n, const W *a, const int *lda, const tsj::real_t<W> *amax, const int *s, \
            const int *sweep, const int *nrot)
#define QZT_TRCOA_ENTRIES(X)     \
  X(STRCOA, float)               \
  X(DTRCOA, double)              \
  X(XTRCOA, __float128)          \
  X(CTRCOA, qzt::cx<float>)      \
  X(ZTRCOA, qzt::cx<double>)     \
  X(WTRCOA, qzt::cx<__float128>)
#define QZT_TRCOA_SIGNATURE(NAME, W)                                                    \
  void NAME(const int *n, const W *a, const int *lda, const int *s, const int *sweep, int *transf, \
            int *unit)
#define QZT_NRMOA_ENTRIES(X)     \
  X(SNRMOA, float)               \
  X(DNRMOA, double)              \
  X(XNRMOA, __float128)          \
  X(CNRMOA, qzt::cx<float>)      \
  X(ZNRMOA, qzt::cx<double>)     \
  X(WNRMOA, qzt::cx<__float128>)
#define QZT_NRMOA_SIGNATURE(NAME, W) \
  tsj::real_t<tsj::wider_t<W>> NAME(const int *n, const W *a, const int *lda, const int *s)
#define QZT_SCALA_DECLARE(NAME, W) QZT_SCALA_SIGNATURE(NAME, W);
#define QZT_TRACE_DECLARE(NAME, W) QZT_TRACE_SIGNATURE(NAME, W);
#define QZT_TRCOA_DECLARE(NAME, W) QZT_TRCOA_SIGNATURE(NAME, W);
#define QZT_NRMOA_DECLARE(NAME, W) QZT_NRMOA_SIGNATURE(NAME, W);
extern "C" {
QZT_SCALA_ENTRIES(QZT_SCALA_DECLARE)
QZT_TRACE_ENTRIES(QZT_TRACE_DECLARE)
QZT_TRCOA_ENTRIES(QZT_TRCOA_DECLARE)
QZT_NRMOA_ENTRIES(QZT_NRMOA_DECLARE)
}

#endif  // TSJ_SCALE_H
