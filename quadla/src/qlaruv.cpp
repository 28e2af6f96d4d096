// QLARUV: min(N, 128) successive uniform values of the stream, each computed
// from the entering seed and its own power of the multiplier.
#include "lrand.h"
using namespace qla;

extern "C" void qlaruv_(i64 *iseed, const i64 *n, qreal *x) {
  const i64 nn = *n < 128 ? *n : 128;
  if (nn < 1) return;  // no caller asks for nothing; the seed stays
  i64 t[4];
  for (i64 i = 0; i < nn; ++i) {
    seed_mul(iseed, kMult.row[i], t);
    x[i] = api(digits_value(t));
  }
  for (int i = 0; i < 4; ++i) iseed[i] = t[i];
}
