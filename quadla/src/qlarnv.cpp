// QLARNV: a vector of uniform (0,1), uniform (-1,1) or normal values, drawn
// in blocks of at most 64 elements.
#include "lrand.h"
using namespace qla;

extern "C" void qlarnv_(const i64 *idist, i64 *iseed, const i64 *n, qreal *x_) {
  wreal *const x = wk(x_);
  const i64 nn = *n, dist = *idist;
  if (nn < 1) return;
  const wreal tp = twopi();
  wreal u[128];
  for (i64 iv = 0; iv < nn; iv += 64) {
    const i64 il = nn - iv < 64 ? nn - iv : 64;
    const i64 il2 = dist == 3 ? 2 * il : il;
    qlaruv_(iseed, &il2, api(u));
    if (dist == 1) {
      for (i64 i = 0; i < il; ++i) x[iv + i] = u[i];
    } else if (dist == 2) {
      for (i64 i = 0; i < il; ++i) x[iv + i] = 2 * u[i] - 1;
    } else if (dist == 3) {
      for (i64 i = 0; i < il; ++i) {
        const wreal r = cr_sqrtq(-(2 * qlog(u[2 * i])));
        x[iv + i] = r * qcos(tp * u[2 * i + 1]);
      }
    }
  }
}
