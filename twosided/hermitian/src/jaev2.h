// jaev2.h: ?JAEV2, the support library's 2x2 Hermitian eigen kernels with
// the argument list of LAPACK's ?LAEV2, and LAPACK's ?LAEV2 themselves.
//
//   ZJAEV2(A, B, C, RT1, RT2, CS1, SN1)   complex binary64, qzt_zljev2
//   DJAEV2(A, B, C, RT1, RT2, CS1, SN1)   binary64, qzt_dljev2
//   CJAEV2(A, B, C, RT1, RT2, CS1, SN1)   complex binary32, qzt_cljev2
//   SJAEV2(A, B, C, RT1, RT2, CS1, SN1)   binary32, qzt_sljev2
//   A, B, C   in   the Hermitian matrix [[A, B], [conj(B), C]]
//   RT1, RT2  out  its eigenvalues: RT1 = A + t|B| continues A and
//                  RT2 = C - t|B| continues C (not ordered by size), t the
//                  tangent of the rotation angle
//   CS1, SN1  out  the unit eigenvector of RT1, CS1 real:
//                  [[CS1, conj(SN1)], [-SN1, CS1]] [[A, B], [conj(B), C]]
//                  [[CS1, -conj(SN1)], [SN1, CS1]] = diag(RT1, RT2)
// A non-finite input, or (complex) a nonzero imaginary part of A or C,
// gives CS1 = 1, SN1 = 0, RT1 = RT2 = 0.  Every argument by address.
#ifndef HEIG_JAEV2_H
#define HEIG_JAEV2_H

#include "heig_kind.h"

namespace heig {

template <class R>
void jaev2(const R &a, const R &b, const R &c, R &rt1, R &rt2, R &cs1, R &sn1);
template <class R>
void jaev2(const cx<R> &a, const cx<R> &b, const cx<R> &c, R &rt1, R &rt2, R &cs1,
           cx<R> &sn1);

}  // namespace heig

// The named entry points, full names first, over the real type R.  Defined
// in jaev2.cpp through these lists, which also instantiate jaev2.
#define QZT_JAEV2_ENTRIES(X) \
  X(DJAEV2, double)          \
  X(SJAEV2, float)
#define QZT_JAEV2_SIGNATURE(NAME, R) \
  void NAME(const R *a, const R *b, const R *c, R *rt1, R *rt2, R *cs1, R *sn1)
#define QZT_JAEV2_COMPLEX_ENTRIES(X) \
  X(ZJAEV2, double)                  \
  X(CJAEV2, float)
#define QZT_JAEV2_COMPLEX_SIGNATURE(NAME, R)                                            \
  void NAME(const heig::cx<R> *a, const heig::cx<R> *b, const heig::cx<R> *c, R *rt1, \
            R *rt2, R *cs1, heig::cx<R> *sn1)
#define QZT_JAEV2_DECLARE(NAME, R) QZT_JAEV2_SIGNATURE(NAME, R);
#define QZT_JAEV2_COMPLEX_DECLARE(NAME, R) QZT_JAEV2_COMPLEX_SIGNATURE(NAME, R);

// LAPACK's twins (no integer arguments: any LAPACK build serves).
#define QZT_LAEV2_ENTRIES(X) \
  X(dlaev2_, double)         \
  X(slaev2_, float)
#define QZT_LAEV2_COMPLEX_ENTRIES(X) \
  X(zlaev2_, double)                 \
  X(claev2_, float)

extern "C" {
QZT_JAEV2_ENTRIES(QZT_JAEV2_DECLARE)
QZT_JAEV2_COMPLEX_ENTRIES(QZT_JAEV2_COMPLEX_DECLARE)
QZT_LAEV2_ENTRIES(QZT_JAEV2_DECLARE)
QZT_LAEV2_COMPLEX_ENTRIES(QZT_JAEV2_COMPLEX_DECLARE)
}

namespace heig {

// LAPACK's ?LAEV2 by element type.
inline void laev2(const double &a, const double &b, const double &c, double &rt1, double &rt2,
                  double &cs1, double &sn1) {
  dlaev2_(&a, &b, &c, &rt1, &rt2, &cs1, &sn1);
}
inline void laev2(const float &a, const float &b, const float &c, float &rt1, float &rt2,
                  float &cs1, float &sn1) {
  slaev2_(&a, &b, &c, &rt1, &rt2, &cs1, &sn1);
}
inline void laev2(const cx<double> &a, const cx<double> &b, const cx<double> &c, double &rt1,
                  double &rt2, double &cs1, cx<double> &sn1) {
  zlaev2_(&a, &b, &c, &rt1, &rt2, &cs1, &sn1);
}
inline void laev2(const cx<float> &a, const cx<float> &b, const cx<float> &c, float &rt1,
                  float &rt2, float &cs1, cx<float> &sn1) {
  claev2_(&a, &b, &c, &rt1, &rt2, &cs1, &sn1);
}

}  // namespace heig

#endif  // HEIG_JAEV2_H
