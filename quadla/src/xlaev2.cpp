// XLAEV2: eigendecomposition of the Hermitian 2x2 matrix
// [[A, B], [conj(B), C]] by the real one of [[Re A, |B|], [|B|, Re C]]:
// SN1 = (conj(B)/|B|) * T with T the real sine.
#include "qla.h"
using namespace qla;

extern "C" void xlaev2_(const qcx *a, const qcx *b, const qcx *c, qreal *rt1, qreal *rt2,
                        qreal *cs1, qcx *sn1) {
  const wcx bb = wk(*b);
  wcx w;
  if (qhypot(bb.re, bb.im) == 0)
    w = wcx{1, 0};
  else
    w = conj(bb) / cx(qhypot(bb.re, bb.im));
  const wreal absb = qhypot(bb.re, bb.im);
  const qreal ar = a->re, cr = c->re;
  wreal t;
  qlaev2_(&ar, api(&absb), &cr, rt1, rt2, cs1, api(&t));
  *sn1 = api(w * cx(t));
}
