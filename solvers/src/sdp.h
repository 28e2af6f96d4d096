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

extern "C" {
float SSDP(const int *m, const float *x, const float *y, const float *nx,
           const float *ny, int *info);
double DSDP(const int *m, const double *x, const double *y, const double *nx,
            const double *ny, int *info);
__float128 XSDP(const int *m, const __float128 *x, const __float128 *y,
                const __float128 *nx, const __float128 *ny, int *info);
osj::cplx<float> CSDP(const int *m, const osj::cplx<float> *x,
                      const osj::cplx<float> *y, const float *nx,
                      const float *ny, int *info);
osj::cplx<double> ZSDP(const int *m, const osj::cplx<double> *x,
                       const osj::cplx<double> *y, const double *nx,
                       const double *ny, int *info);
osj::cplx<__float128> WSDP(const int *m, const osj::cplx<__float128> *x,
                           const osj::cplx<__float128> *y,
                           const __float128 *nx, const __float128 *ny,
                           int *info);
}

#endif  // OSJ_SDP_H
