// QXNRM2: Euclidean norm of a complex vector, the real and then the
// imaginary part of each element fed into the scaled sum of QNRM2.
#include "qla.h"
#include "crmath.h"
using namespace qla;

namespace {
inline void accumulate(qreal v, qreal &scale, qreal &ssq) {
  if (v == 0) return;
  const qreal a = qabs(v);
  if (scale < a) {
    const qreal r = scale / a;
    ssq = 1 + ssq * (r * r);
    scale = a;
  } else {
    const qreal r = a / scale;
    ssq = ssq + r * r;
  }
}
}  // namespace

extern "C" qreal qxnrm2_(const i64 *n, const qcx *x, const i64 *incx) {
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return 0;
  qreal scale = 0, ssq = 1;
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) {
    accumulate(x[ix].re, scale, ssq);
    accumulate(x[ix].im, scale, ssq);
  }
  return scale * cr_sqrtq(ssq);
}
