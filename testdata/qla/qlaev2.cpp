// QLAEV2: eigendecomposition of the symmetric 2x2 matrix [[A, B], [B, C]]:
// RT1 (larger in absolute value), RT2 and the unit right eigenvector
// (CS1, SN1) for RT1.  RT2 comes from the quotient formula, which keeps it
// accurate when RT1 is large.
#include "crmath.h"
#include "qla.h"
using namespace qla;

extern "C" void qlaev2_(const qreal *a_, const qreal *b_, const qreal *c_, qreal *rt1,
                        qreal *rt2, qreal *cs1, qreal *sn1) {
  const qreal a = *a_, b = *b_, c = *c_;
  const qreal half = 0.5Q;
  const qreal sm = a + c, df = a - c, adf = qabs(df), tb = b + b, ab = qabs(tb);
  qreal acmx, acmn;
  if (qabs(a) > qabs(c)) {
    acmx = a;
    acmn = c;
  } else {
    acmx = c;
    acmn = a;
  }
  qreal rt;
  if (adf > ab) {
    const qreal q = ab / adf;
    rt = adf * cr_sqrtq(1 + q * q);
  } else if (adf < ab) {
    const qreal q = adf / ab;
    rt = ab * cr_sqrtq(1 + q * q);
  } else {
    rt = ab * cr_sqrtq(2);
  }
  int sgn1;
  if (sm < 0) {
    *rt1 = half * (sm - rt);
    sgn1 = -1;
    const qreal p = acmx / *rt1, r = b / *rt1;
    *rt2 = p * acmn - r * b;
  } else if (sm > 0) {
    *rt1 = half * (sm + rt);
    sgn1 = 1;
    const qreal p = acmx / *rt1, r = b / *rt1;
    *rt2 = p * acmn - r * b;
  } else {
    *rt1 = half * rt;
    *rt2 = -(half * rt);
    sgn1 = 1;
  }
  int sgn2;
  qreal cs;
  if (df >= 0) {
    cs = df + rt;
    sgn2 = 1;
  } else {
    cs = df - rt;
    sgn2 = -1;
  }
  if (qabs(cs) > ab) {
    const qreal ct = -(tb / cs);
    *sn1 = 1 / cr_sqrtq(1 + ct * ct);
    *cs1 = ct * *sn1;
  } else if (ab == 0) {
    *cs1 = 1;
    *sn1 = 0;
  } else {
    const qreal tn = -(cs / tb);
    *cs1 = 1 / cr_sqrtq(1 + tn * tn);
    *sn1 = tn * *cs1;
  }
  if (sgn1 == sgn2) {
    const qreal tn = *cs1;
    *cs1 = -*sn1;
    *sn1 = tn;
  }
}
