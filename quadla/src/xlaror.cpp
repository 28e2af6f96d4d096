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


extern "C" void xlaror_(const char *side, const char *init, const i64 *m_, const i64 *n_,
                        qcx *a_, const i64 *lda_, i64 *iseed, qcx *x_, i64 *info, std::size_t,
                        std::size_t) {
  wcx *const a = wk(a_), *const x = wk(x_);
  const i64 m = *m_, n = *n_, lda = *lda_;
  *info = 0;
  if (n == 0 || m == 0) return;
  const int itype = laror_side(side, m, n, lda, "XLAROR", info);
  if (itype == 0) return;
  const i64 nxfrm = itype == 1 ? m : n;
  const bool left = itype != 2, right = itype != 1;
  const wcx czero{0, 0}, cone{1, 0};
  if (opt(init, "I")) xlaset_("Full", &m, &n, api(&czero), api(&cone), a_, &lda, 4);
  for (i64 j = 0; j < nxfrm; ++j) x[j] = czero;
  const i64 ione = 1, three = 3;
  wcx *y = x + 2 * nxfrm;
  for (i64 ixfrm = 2; ixfrm <= nxfrm; ++ixfrm) {
    const i64 kbeg = nxfrm - ixfrm;  // 0-based
    for (i64 j = kbeg; j < nxfrm; ++j) x[j] = wk(xlarnd_(&three, iseed));
    const wreal xnorm = qxnrm2_(&ixfrm, api(x + kbeg), &ione);
    const wreal xabs = qhypot(x[kbeg].re, x[kbeg].im);
    const wcx csign = xabs != 0 ? x[kbeg] / cx(xabs) : cone;
    const wcx xnorms = csign * cx(xnorm);
    x[nxfrm + kbeg] = wcx{-csign.re, -csign.im};
    wreal factor = xnorm * (xnorm + xabs);
    if (qabs(factor) < laror_toosml()) {
      *info = 1;
      report("XLAROR", -*info);
      return;
    }
    factor = 1 / factor;
    x[kbeg] = x[kbeg] + xnorms;
    const wcx mfactor = cx(-factor);
    if (left) {
      xgemv_("C", &ixfrm, &n, api(&cone), api(a + kbeg), &lda, api(x + kbeg), &ione, api(&czero),
             api(y), &ione, 1);
      xgerc_(&ixfrm, &n, api(&mfactor), api(x + kbeg), &ione, api(y), &ione, api(a + kbeg), &lda);
    }
    if (right) {
      if (itype == 4) xlacgv_(&ixfrm, api(x + kbeg), &ione);
      xgemv_("N", &m, &ixfrm, api(&cone), api(a + kbeg * lda), &lda, api(x + kbeg), &ione,
             api(&czero), api(y), &ione, 1);
      xgerc_(&m, &ixfrm, api(&mfactor), api(y), &ione, api(x + kbeg), &ione, api(a + kbeg * lda),
             &lda);
    }
  }
  x[0] = wk(xlarnd_(&three, iseed));
  const wreal xabs = qhypot(x[0].re, x[0].im);
  x[2 * nxfrm - 1] = xabs != 0 ? x[0] / cx(xabs) : cone;
  if (left)
    for (i64 irow = 0; irow < m; ++irow) {
      const wcx s = conj(x[nxfrm + irow]);
      xscal_(&n, api(&s), api(a + irow), &lda);
    }
  if (itype == 2 || itype == 3)
    for (i64 jcol = 0; jcol < n; ++jcol) xscal_(&m, api(x + nxfrm + jcol), api(a + jcol * lda), &ione);
  if (itype == 4)
    for (i64 jcol = 0; jcol < n; ++jcol) {
      const wcx s = conj(x[nxfrm + jcol]);
      xscal_(&m, api(&s), api(a + jcol * lda), &ione);
    }
}
