// QLARND: one uniform (0,1), uniform (-1,1) or normal value; 1 for any other
// distribution code (after one draw).
#include "lrand.h"
using namespace qla;

extern "C" qreal qlarnd_(const i64 *idist, i64 *iseed) {
  const wreal t1 = qlaran_(iseed);
  switch (*idist) {
    case 1: return api(t1);
    case 2: return api(2 * t1 - 1);
    case 3: {
      const wreal t2 = qlaran_(iseed);
      return api(cr_sqrtq(-(2 * qlog(t1))) * qcos(twopi() * t2));
    }
    default: return 1;
  }
}
