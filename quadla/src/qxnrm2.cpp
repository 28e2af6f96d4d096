// QXNRM2: Euclidean norm of a complex vector, the real and then the
// imaginary part of each element fed into the scaled sum of QNRM2.
#include "blas1_body.h"
using namespace qla;

extern "C" qreal qxnrm2_(const i64 *n, const qcx *x, const i64 *incx) {
  return api(nrm2_body<wcx>(*n, wk(x), *incx));
}
