// XLARNV: a vector of complex random values (uniform parts, normal, disc or
// circle), two stream values per element whatever the distribution.
#include "lrand.h"
using namespace qla;


extern "C" void xlarnv_(const i64 *idist, i64 *iseed, const i64 *n, qcx *x_) {
  wcx *const x = wk(x_);
  const i64 nn = *n, dist = *idist;
  if (nn < 1) return;
  wreal u[128];
  for (i64 iv = 0; iv < nn; iv += 64) {
    const i64 il = nn - iv < 64 ? nn - iv : 64;
    const i64 il2 = 2 * il;
    qlaruv_(iseed, &il2, api(u));
    for (i64 i = 0; i < il; ++i) {
      bool set;
      const wcx v = complex_draw(dist, u[2 * i], u[2 * i + 1], set);
      if (set) x[iv + i] = v;
    }
  }
}
