// QLAEV2: eigendecomposition of the symmetric 2x2 matrix [[A, B], [B, C]]:
// RT1 (larger in absolute value), RT2 and the unit right eigenvector
// (CS1, SN1) for RT1.  RT2 comes from the quotient formula, which keeps it
// accurate when RT1 is large.
#include "crmath.h"
#include "qla.h"
using namespace qla;

extern "C" void qlaev2_(const qreal *a_, const qreal *b_, const qreal *c_, qreal *rt1_,
                        qreal *rt2_, qreal *cs1_, qreal *sn1_) {
  const wreal a = wk(*a_), b = wk(*b_), c = wk(*c_);
  wreal *rt1 = wk(rt1_), *rt2 = wk(rt2_), *cs1 = wk(cs1_), *sn1 = wk(sn1_);
  const wreal half = 0.5Q;
  const wreal sm = a + c, df = a - c, adf = qabs(df), tb = b + b, ab = qabs(tb);
  wreal acmx, acmn;
  if (qabs(a) > qabs(c)) {
    acmx = a;
    acmn = c;
  } else {
    acmx = c;
    acmn = a;
  }
  wreal rt;
  if (adf > ab) {
    const wreal q = ab / adf;
    rt = adf * cr_sqrtq(1 + q * q);
  } else if (adf < ab) {
    const wreal q = adf / ab;
    rt = ab * cr_sqrtq(1 + q * q);
  } else {
    rt = ab * cr_sqrtq(2);
  }
  int sgn1;
  if (sm < 0) {
    *rt1 = half * (sm - rt);
    sgn1 = -1;
    const wreal p = acmx / *rt1, r = b / *rt1;
    *rt2 = p * acmn - r * b;
  } else if (sm > 0) {
    *rt1 = half * (sm + rt);
    sgn1 = 1;
    const wreal p = acmx / *rt1, r = b / *rt1;
    *rt2 = p * acmn - r * b;
  } else {
    *rt1 = half * rt;
    *rt2 = -(half * rt);
    sgn1 = 1;
  }
  int sgn2;
  wreal cs;
  if (df >= 0) {
    cs = df + rt;
    sgn2 = 1;
  } else {
    cs = df - rt;
    sgn2 = -1;
  }
  if (qabs(cs) > ab) {
    const wreal ct = -(tb / cs);
    *sn1 = 1 / cr_sqrtq(1 + ct * ct);
    *cs1 = ct * *sn1;
  } else if (ab == 0) {
    *cs1 = 1;
    *sn1 = 0;
  } else {
    const wreal tn = -(cs / tb);
    *cs1 = 1 / cr_sqrtq(1 + tn * tn);
    *sn1 = tn * *cs1;
  }
  if (sgn1 == sgn2) {
    const wreal tn = *cs1;
    *cs1 = -*sn1;
    *sn1 = tn;
  }
}
