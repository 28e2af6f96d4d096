// nrmf.h: column norms.
//
//   nrmf<W>(N, X): Euclidean norm of N contiguous entries by recursive
//     halving with the correctly rounded hypotenuse (no sum of squares);
//     -0 for N < 0, +0 for N = 0.
//   cnrmf<W>(M, N, G, LDG, SV, IX, INFO): SV(k) = nrmf(M, G(:,IX(k))),
//     k = 1..N.  INFO out: 0; the last position k whose norm is not finite
//     (all norms stored); -1 M < 0, -2 N < 0, -4 LDG < M.
#ifndef OSJ_NRMF_H
#define OSJ_NRMF_H

#include "osj_types.h"

namespace osj {

template <class W>
real_t<W> nrmf(const int &n, const W *x);

template <class W>
void cnrmf(const int &m, const int &n, const W *g, const int &ldg,
           real_t<W> *sv, const int *ix, int &info);

// OUT(j) = nrmf(N, COLS(j)) for the K columns COLS, bit for bit, their trees
// side by side.
template <class W>
void nrmf_cols(int n, int k, const W *const *cols, real_t<W> *out);

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in nrmf.cpp through these lists, which also instantiate nrmf<W>
// and cnrmf<W>.
#define QZT_NRMF_ENTRIES(X)   \
  X(SNRMF, float)             \
  X(DNRMF, double)            \
  X(XNRMF, crq::q128)        \
  X(CNRMF, osj::cplx<float>)  \
  X(ZNRMF, osj::cplx<double>) \
  X(WNRMF, osj::cplx<crq::q128>)
#define QZT_NRMF_SIGNATURE(NAME, W) osj::real_t<W> NAME(const int *n, const W *x)
#define QZT_CNRMF_ENTRIES(X)   \
  X(SCNRMF, float)             \
  X(DCNRMF, double)            \
  X(XCNRMF, crq::q128)        \
  X(CCNRMF, osj::cplx<float>)  \
  X(ZCNRMF, osj::cplx<double>) \
  X(WCNRMF, osj::cplx<crq::q128>)
#define QZT_CNRMF_SIGNATURE(NAME, W)                                                    \
  void NAME(const int *m, const int *n, const W *g, const int *ldg, osj::real_t<W> *sv, \
            const int *ix, int *info)
#define QZT_NRMF_DECLARE(NAME, W) QZT_NRMF_SIGNATURE(NAME, W);
#define QZT_CNRMF_DECLARE(NAME, W) QZT_CNRMF_SIGNATURE(NAME, W);
extern "C" {
QZT_NRMF_ENTRIES(QZT_NRMF_DECLARE)
QZT_CNRMF_ENTRIES(QZT_CNRMF_DECLARE)
}

#endif  // OSJ_NRMF_H
