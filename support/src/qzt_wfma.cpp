// qzt_wfma.cpp: complex binary128 fused multiply-add re + i*im = a*b + c.
//
// Each part is the scaled determinant of the matching product part plus the
// addend, rounded once by the exact binary128 fma; an exponent at or above
// 16384 is folded into the fraction so that 2^e stays finite.  All inputs
// are read before anything is written, and im serves as scratch for -ai.
#include <quadmath.h>

#include "crmath.h"
#include "qzt_arith.h"

namespace {

__float128 scaled_part(__float128 m, int e, __float128 c)
{
  if (e >= 16384) {
    m = scalbnq(m, e - 16383);
    e = 16383;
  }
  return cr_fmaq(scalbnq(__float128(1), e), m, c);
}

}  // namespace

extern "C" void qzt_wfma(__float128 *re, __float128 *im,
                         const __float128 *ar, const __float128 *ai,
                         const __float128 *br, const __float128 *bi,
                         const __float128 *cr, const __float128 *ci)
{
  const __float128 xar = *ar, xai = *ai, xbr = *br, xbi = *bi, xcr = *cr, xci = *ci;
  *im = -xai;
  __float128 m;
  int e;
  (void)QZT_XDET(&xar, &xai, &xbi, &xbr, &m, &e);
  *re = scaled_part(m, e, xcr);
  (void)QZT_XDET(&xar, im, &xbr, &xbi, &m, &e);
  *im = scaled_part(m, e, xci);
}
