// QSYJF2: J-symmetric indefinite factorisation with complete pivoting of a
// real symmetric matrix (lower triangle): after the recorded interchanges
// A = L*J*L^T with 1x1 and 2x2 blocks of L and J = diag(JVEC) of signs.
//
// Like XHEJF2, and beyond the reference kernel, a non-finite pivot block or
// pivot reciprocal ends step K with INFO = K; a NaN is never chosen as a
// pivot, so a non-finite value in the matrix always ends the factorisation
// early, and the drivers tell such a stop from a rank deficiency.
#include "crmath.h"
#include "qla.h"
using namespace qla;

namespace {

// (1 + sqrt(17))/8, bits 3FFE47E0F66AFED06F5AC8F119530A88.
wreal alpha_bp() {
  return wconst(0x3FFE47E0F66AFED0ULL, 0x6F5AC8F119530A88ULL);
}

}  // namespace

extern "C" void qsyjf2_(const i64 *n_, qreal *a_, const i64 *lda_, i64 *jvec, i64 *ipiv,
                        i64 *info) {
  wreal *const a = wk(a_);
  const i64 n = *n_, lda = *lda_;
  *info = lda < (n > 1 ? n : 1) ? -3 : 0;
  if (n < 0) *info = -1;
  if (*info != 0 || n == 0) return;
  auto A = [&](i64 i, i64 j) -> wreal & { return a[(i - 1) + (j - 1) * lda]; };
  for (i64 i = 1; i <= n; ++i) {
    jvec[i - 1] = 0;
    ipiv[i - 1] = i;
  }
  for (i64 j = 2; j <= n; ++j)
    for (i64 i = 1; i < j; ++i) A(i, j) = 0;

  const wreal alpha = alpha_bp();
  const i64 ione = 1, ldp1 = lda + 1;
  // Symmetric interchange of k and p (> k) in the columns k..n.
  auto interchange = [&](i64 k, i64 p) {
    i64 len = n - p;
    qswap_(&len, api(&A(p + 1, k)), &ione, api(&A(p + 1, p)), &ione);
    len = p - k - 1;
    qswap_(&len, api(&A(k + 1, k)), &ione, api(&A(p, k + 1)), &lda);
    const wreal t = A(k, k);
    A(k, k) = A(p, p);
    A(p, p) = t;
  };

  i64 k = 1;
  while (k <= n) {
    const i64 len = n - k + 1;
    const i64 imax = k - 1 + iqamax_(&len, api(&A(k, k)), &ldp1);
    const wreal dmax = qabs(A(imax, imax));
    wreal omax = 0;
    i64 ir = k + 1, ic = k;
    for (i64 c = k; c < n; ++c)
      for (i64 r = c + 1; r <= n; ++r) {
        const wreal v = qabs(A(r, c));
        if (v > omax) {
          omax = v;
          ir = r;
          ic = c;
        }
      }
    const wreal mx = dmax >= omax ? dmax : omax;
    if (mx == 0) {
      *info = k;
      return;
    }
    if (dmax >= alpha * omax) {
      // 1x1 pivot.
      if (imax != k) interchange(k, imax);
      const wreal piv = A(k, k);
      const wreal d = 1 / piv;
      if (!is_finite(piv) || !is_finite(d)) {
        *info = k;
        return;
      }
      const i64 nk = n - k;
      if (k < n) {
        const wreal md = -d;
        qsyr_("L", &nk, api(&md), api(&A(k + 1, k)), &ione, api(&A(k + 1, k + 1)), &lda, 1);
      }
      jvec[k - 1] = d >= 0 ? 1 : -1;
      const wreal s = cr_sqrtq(qabs(d));
      if (k < n) qscal_(&nk, api(&s), api(&A(k + 1, k)), &ione);
      A(k, k) = wreal(jvec[k - 1]) / s;
      ipiv[k - 1] = imax;
      k += 1;
    } else {
      // 2x2 pivot on (ic, ir): the largest off-diagonal entry to A(k+1, k).
      if (ic != k) interchange(k, ic);
      if (ir != k + 1) {
        i64 l = n - ir;
        qswap_(&l, api(&A(ir + 1, k + 1)), &ione, api(&A(ir + 1, ir)), &ione);
        l = ir - k - 2;
        qswap_(&l, api(&A(k + 2, k + 1)), &ione, api(&A(ir, k + 2)), &lda);
        wreal t = A(k + 1, k + 1);
        A(k + 1, k + 1) = A(ir, ir);
        A(ir, ir) = t;
        t = A(k + 1, k);
        A(k + 1, k) = A(ir, k);
        A(ir, k) = t;
      }
      if (!is_finite(A(k, k)) || !is_finite(A(k + 1, k + 1)) || !is_finite(A(k + 1, k))) {
        *info = k;
        return;
      }
      wreal rt1, rt2, cs, sn;
      qlaev2_(api(&A(k, k)), api(&A(k + 1, k)), api(&A(k + 1, k + 1)), api(&rt1), api(&rt2),
              api(&cs), api(&sn));
      const wreal d1 = 1 / rt1, d2 = 1 / rt2;
      if (!is_finite(d1) || !is_finite(d2)) {
        *info = k;
        return;
      }
      const i64 nb = n - k - 1;
      wreal *x = &A(k + 2 > n ? n : k + 2, k), *y = &A(k + 2 > n ? n : k + 2, k + 1);
      wreal *t22 = nb > 0 ? &A(k + 2, k + 2) : a;
      qrot_(&nb, api(x), &ione, api(y), &ione, api(&cs), api(&sn));
      const wreal md1 = -d1, md2 = -d2;
      qsyr_("L", &nb, api(&md1), api(x), &ione, api(t22), &lda, 1);
      qsyr_("L", &nb, api(&md2), api(y), &ione, api(t22), &lda, 1);
      jvec[k - 1] = d1 >= 0 ? 1 : -1;
      jvec[k] = -jvec[k - 1];
      const wreal s1 = cr_sqrtq(qabs(d1)), s2 = cr_sqrtq(qabs(d2));
      qscal_(&nb, api(&s1), api(x), &ione);
      qscal_(&nb, api(&s2), api(y), &ione);
      const wreal p = wreal(jvec[k - 1]) / s1, q = wreal(jvec[k]) / s2;
      A(k, k) = cs * p;
      A(k, k + 1) = -(sn * q);
      A(k + 1, k) = sn * p;
      A(k + 1, k + 1) = cs * q;
      ipiv[k - 1] = -ic;
      ipiv[k] = -ir;
      k += 2;
    }
  }
}
