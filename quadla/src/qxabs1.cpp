// QXABS1: |Re z| + |Im z|.
#include "qla.h"
using namespace qla;

extern "C" qreal qxabs1_(const qcx *z_) {
  const wcx z = wk(*z_);
  return api(qabs(z.re) + qabs(z.im));
}
