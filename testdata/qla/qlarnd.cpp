// QLARND: one uniform (0,1), uniform (-1,1) or normal value; 1 for any other
// distribution code (after one draw).
#include "lrand.h"
using namespace qla;

extern "C" qreal qlarnd_(const i64 *idist, i64 *iseed) {
  const qreal t1 = qlaran_(iseed);
  switch (*idist) {
    case 1: return t1;
    case 2: return 2 * t1 - 1;
    case 3: {
      const qreal t2 = qlaran_(iseed);
      return cr_sqrtq(-(2 * logq(t1))) * cosq(twopi() * t2);
    }
    default: return 1;
  }
}
