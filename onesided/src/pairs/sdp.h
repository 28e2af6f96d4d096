// sdp.h: scaled dot product xSDP.
//
//   sdp<W>(M, X, Y, NX, NY, INFO) = sum_i conj(X(i)/NX) * (Y(i)/NY)
//   M     in      length of X and Y (contiguous)
//   X, Y  in      the two vectors; X is the conjugated one
//   NX,NY in      the norms X and Y are divided by (both > 0)
//   INFO  in/out  in: 0 divides each element by its norm, > 0 multiplies by
//                 the reciprocal formed once; out: unchanged, or -1 (M < 0),
//                 -4 (NX not > 0), -5 (NY not > 0).  Negative on entry: the
//                 routine returns at once.
// The terms are accumulated strictly in index order into one accumulator
// with fma, so the value does not depend on vector width or optimisation.
// On an error the value is 0.
#ifndef OSJ_SDP_H
#define OSJ_SDP_H

#include "osj_types.h"

namespace osj {

template <class W>
W sdp(const int &m, const W *x, const W *y, const real_t<W> &nx,
      const real_t<W> &ny, int &info);

// Several dot products of one column with K others in one pass over the
// rows; every accumulator is updated strictly in index order, so value k is
// bit for bit sdp(M, X, Y[k], NX, NY[k], INFO).  K <= 4.  Errors as sdp,
// checked for every k; on return INFO is the first failing k's code.
template <class W>
void sdp_multi(int k, const int &m, const W *x, const W *const *y,
               const real_t<W> &nx, const real_t<W> *ny, W *val, int &info);

// K independent scaled dot products in one pass over the rows, 1 <= K <= 8:
// value k is bit for bit sdp(M, X[k], Y[k], NX[k], NY[k], INFO).  For pairs
// that share no data, such as the pairs of one step, this overlaps the
// latencies of the K strictly ordered accumulations.  INFO as in sdp
// (checked for every k; on an error it is the code of the first failing k,
// and nothing is computed).
template <class W>
void sdp_many(int k, const int &m, const W *const *x, const W *const *y,
              const real_t<W> *nx, const real_t<W> *ny, W *val, int &info);

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in sdp.cpp through this list, which also instantiates sdp<W>,
// sdp_multi<W> and sdp_many<W>.
#define QZT_SDP_ENTRIES(X)   \
  X(SSDP, float)             \
  X(DSDP, double)            \
  X(XSDP, crq::q128)        \
  X(CSDP, osj::cplx<float>)  \
  X(ZSDP, osj::cplx<double>) \
  X(WSDP, osj::cplx<crq::q128>)
#define QZT_SDP_SIGNATURE(NAME, W)                                       \
  W NAME(const int *m, const W *x, const W *y, const osj::real_t<W> *nx, \
         const osj::real_t<W> *ny, int *info)
#define QZT_SDP_DECLARE(NAME, W) QZT_SDP_SIGNATURE(NAME, W);
extern "C" {
QZT_SDP_ENTRIES(QZT_SDP_DECLARE)
}

#endif  // OSJ_SDP_H
