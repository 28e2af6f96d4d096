// QLAROR: A := U*A, A*U or U*A*U^T with U a random orthogonal matrix built
// from Householder reflections of growing length (Stewart's method) and a
// diagonal of random signs.  Draws NXFRM*(NXFRM+1)/2 + 1 normal values: the
// last sign is taken from the second of two final draws.
//
//   SIDE   in      char         "L" U*A, "R" A*U, "C" or "T" U*A*U^T (M = N)
//   INIT   in      char         "I": start from the identity; else from A
//   M, N   in      int64        dimensions of A
//   A      in/out  binary128(LDA,N)
//   LDA    in      int64        LDA >= M
//   ISEED  in/out  int64(4)     seed
//   X      work    binary128    2M+N ("L"), 2N+M ("R"), 3N ("C", "T")
//   INFO   out     int64        0; -1, -3, -4, -6 for the invalid argument;
//                               1 when a Householder factor is below 1e-20
#include "qla.h"
using namespace qla;


extern "C" void qlaror_(const char *side, const char *init, const i64 *m_, const i64 *n_,
                        qreal *a_, const i64 *lda_, i64 *iseed, qreal *x_, i64 *info,
                        std::size_t, std::size_t) {
  wreal *const a = wk(a_), *const x = wk(x_);
  const i64 m = *m_, n = *n_, lda = *lda_;
  *info = 0;
  if (n == 0 || m == 0) return;
  const int itype = laror_side(side, m, n, lda, "QLAROR", info);
  if (itype == 0) return;
  const i64 nxfrm = itype == 1 ? m : n;
  const bool left = itype != 2, right = itype != 1;
  if (opt(init, "I")) {
    const wreal zero = 0, one = 1;
    qlaset_("Full", &m, &n, api(&zero), api(&one), a_, &lda, 4);
  }
  for (i64 j = 0; j < nxfrm; ++j) x[j] = 0;
  const i64 ione = 1, three = 3;
  const wreal qone = 1, qzero = 0;
  wreal *y = x + 2 * nxfrm;
  for (i64 ixfrm = 2; ixfrm <= nxfrm; ++ixfrm) {
    const i64 kbeg = nxfrm - ixfrm;  // 0-based
    for (i64 j = kbeg; j < nxfrm; ++j) x[j] = wk(qlarnd_(&three, iseed));
    const wreal xnorm = qnrm2_(&ixfrm, api(x + kbeg), &ione);
    const wreal xnorms = qsign(xnorm, x[kbeg]);
    x[kbeg + nxfrm] = qsign(1, -x[kbeg]);
    wreal factor = xnorms * (xnorms + x[kbeg]);
    if (qabs(factor) < laror_toosml()) {
      *info = 1;
      report("QLAROR", *info);
      return;
    }
    factor = 1 / factor;
    x[kbeg] = x[kbeg] + xnorms;
    const wreal mfactor = -factor;
    if (left) {
      qgemv_("T", &ixfrm, &n, api(&qone), api(a + kbeg), &lda, api(x + kbeg), &ione, api(&qzero),
             api(y), &ione, 1);
      qger_(&ixfrm, &n, api(&mfactor), api(x + kbeg), &ione, api(y), &ione, api(a + kbeg), &lda);
    }
    if (right) {
      qgemv_("N", &m, &ixfrm, api(&qone), api(a + kbeg * lda), &lda, api(x + kbeg), &ione,
             api(&qzero), api(y), &ione, 1);
      qger_(&m, &ixfrm, api(&mfactor), api(y), &ione, api(x + kbeg), &ione, api(a + kbeg * lda),
            &lda);
    }
  }
  qlarnd_(&three, iseed);  // drawn and not used
  x[2 * nxfrm - 1] = qsign(1, qlarnd_(&three, iseed));
  if (left)
    for (i64 irow = 0; irow < m; ++irow) qscal_(&n, api(x + nxfrm + irow), api(a + irow), &lda);
  if (right)
    for (i64 jcol = 0; jcol < n; ++jcol) qscal_(&m, api(x + nxfrm + jcol), api(a + jcol * lda), &ione);
}
