// XLAROR: A := U*A, A*U, U*A*U^H ("C") or U*A*U^T ("T") with U a random
// unitary matrix: Householder reflections of growing length and a diagonal
// of random complex units.  Draws NXFRM*(NXFRM+1)/2 complex normal values.
//
//   SIDE   in      char         "L" U*A, "R" A*U, "C" U*A*U^H, "T" U*A*U^T
//   INIT   in      char         "I": start from the identity; else from A
//   M, N   in      int64        dimensions of A ("C", "T": M = N)
//   A      in/out  complex binary128(LDA,N)
//   LDA    in      int64        LDA >= M
//   ISEED  in/out  int64(4)     seed
//   X      work    complex binary128, 2M+N ("L"), 2N+M ("R"), 3N ("C", "T")
//   INFO   out     int64        0; -1, -3, -4, -6 for the invalid argument;
//                               1 when a Householder factor is below 1e-20
#include "qla.h"
using namespace qla;


extern "C" void xlaror_(const char *side, const char *init, const i64 *m_, const i64 *n_, qcx *a,
                        const i64 *lda_, i64 *iseed, qcx *x, i64 *info, std::size_t,
                        std::size_t) {
  const i64 m = *m_, n = *n_, lda = *lda_;
  *info = 0;
  if (n == 0 || m == 0) return;
  const int itype = laror_side(side, m, n, lda, "XLAROR", info);
  if (itype == 0) return;
  const i64 nxfrm = itype == 1 ? m : n;
  const bool left = itype != 2, right = itype != 1;
  const qcx czero{0, 0}, cone{1, 0};
  if (opt(init, "I")) xlaset_("Full", &m, &n, &czero, &cone, a, &lda, 4);
  for (i64 j = 0; j < nxfrm; ++j) x[j] = czero;
  const i64 ione = 1, three = 3;
  qcx *y = x + 2 * nxfrm;
  for (i64 ixfrm = 2; ixfrm <= nxfrm; ++ixfrm) {
    const i64 kbeg = nxfrm - ixfrm;  // 0-based
    for (i64 j = kbeg; j < nxfrm; ++j) x[j] = xlarnd_(&three, iseed);
    const qreal xnorm = qxnrm2_(&ixfrm, x + kbeg, &ione);
    const qreal xabs = qhypot(x[kbeg].re, x[kbeg].im);
    const qcx csign = xabs != 0 ? x[kbeg] / cx(xabs) : cone;
    const qcx xnorms = csign * cx(xnorm);
    x[nxfrm + kbeg] = qcx{-csign.re, -csign.im};
    qreal factor = xnorm * (xnorm + xabs);
    if (qabs(factor) < laror_toosml()) {
      *info = 1;
      report("XLAROR", -*info);
      return;
    }
    factor = 1 / factor;
    x[kbeg] = x[kbeg] + xnorms;
    const qcx mfactor = cx(-factor);
    if (left) {
      xgemv_("C", &ixfrm, &n, &cone, a + kbeg, &lda, x + kbeg, &ione, &czero, y, &ione, 1);
      xgerc_(&ixfrm, &n, &mfactor, x + kbeg, &ione, y, &ione, a + kbeg, &lda);
    }
    if (right) {
      if (itype == 4) xlacgv_(&ixfrm, x + kbeg, &ione);
      xgemv_("N", &m, &ixfrm, &cone, a + kbeg * lda, &lda, x + kbeg, &ione, &czero, y, &ione, 1);
      xgerc_(&m, &ixfrm, &mfactor, y, &ione, x + kbeg, &ione, a + kbeg * lda, &lda);
    }
  }
  x[0] = xlarnd_(&three, iseed);
  const qreal xabs = qhypot(x[0].re, x[0].im);
  x[2 * nxfrm - 1] = xabs != 0 ? x[0] / cx(xabs) : cone;
  if (left)
    for (i64 irow = 0; irow < m; ++irow) {
      const qcx s = conj(x[nxfrm + irow]);
      xscal_(&n, &s, a + irow, &lda);
    }
  if (itype == 2 || itype == 3)
    for (i64 jcol = 0; jcol < n; ++jcol) xscal_(&m, x + nxfrm + jcol, a + jcol * lda, &ione);
  if (itype == 4)
    for (i64 jcol = 0; jcol < n; ++jcol) {
      const qcx s = conj(x[nxfrm + jcol]);
      xscal_(&m, &s, a + jcol * lda, &ione);
    }
}
