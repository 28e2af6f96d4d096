// XSWAP2: two Hermitian interchanges in turn, (I1, J1) then (I2, J2).
#include "qla.h"
using namespace qla;

extern "C" void xswap2_(const i64 *n, const i64 *k, qcx *a, const i64 *lda, const i64 *i1,
                        const i64 *j1, const i64 *i2, const i64 *j2) {
  if (*n <= 0) return;
  xswap1_(n, k, a, lda, i1, j1);
  xswap1_(n, k, a, lda, i2, j2);
}
