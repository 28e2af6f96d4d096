// QNRM2: Euclidean norm with one running scale and one scaled sum of squares,
// so that no entry is squared (no overflow or underflow of the squares).
#include "qla.h"
#include "crmath.h"
using namespace qla;

extern "C" qreal qnrm2_(const i64 *n, const qreal *x, const i64 *incx) {
  const i64 nn = *n, inc = *incx;
  if (nn <= 0 || inc <= 0) return 0;
  if (nn == 1) return qabs(x[0]);
  qreal scale = 0, ssq = 1;
  for (i64 i = 0, ix = 0; i < nn; ++i, ix += inc) {
    if (x[ix] == 0) continue;
    const qreal a = qabs(x[ix]);
    if (scale < a) {
      const qreal r = scale / a;
      ssq = 1 + ssq * (r * r);
      scale = a;
    } else {
      const qreal r = a / scale;
      ssq = ssq + r * r;
    }
  }
  return scale * cr_sqrtq(ssq);
}
