// XLARND: one complex random value from two draws, formed as XLARNV forms
// its elements; (0, 0) for a distribution code outside 1 to 5.
#include "lrand.h"
using namespace qla;

extern "C" qcx xlarnd_(const i64 *idist, i64 *iseed) {
  const wreal t1 = qlaran_(iseed);
  const wreal t2 = qlaran_(iseed);
  bool set;
  return api(complex_draw(*idist, t1, t2, set));
}
