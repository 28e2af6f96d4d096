// QLARAN: one step of the 48-bit stream; returns the new uniform value.
#include "lrand.h"
using namespace qla;

extern "C" qreal qlaran_(i64 *iseed) {
  i64 t[4];
  seed_mul(iseed, kMult.row[0], t);
  for (int i = 0; i < 4; ++i) iseed[i] = t[i];
  return api(digits_value(t));
}
