// QNRM2: Euclidean norm with one running scale and one scaled sum of squares,
// so that no entry is squared (no overflow or underflow of the squares).
#include "blas1_body.h"
using namespace qla;

extern "C" qreal qnrm2_(const i64 *n, const qreal *x, const i64 *incx) {
  return api(nrm2_body<wreal>(*n, wk(x), *incx));
}
