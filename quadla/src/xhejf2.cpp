// XHEJF2: J-Hermitian indefinite factorisation with complete pivoting of a
// complex Hermitian matrix (lower triangle, real diagonal): after the
// recorded interchanges A = L*J*L^H, J = diag(JVEC) of signs.
// A NaN or infinite pivot value ends step K with INFO = K.
#include <algorithm>

#include "crmath.h"
#include "qla.h"
using namespace qla;

namespace {
wreal alpha_bp() {
  return wconst(0x3FFE47E0F66AFED0ULL, 0x6F5AC8F119530A88ULL);
}
inline bool is_nan(wreal v) { return v != v; }

using u128 = unsigned __int128;
// Bits of |v|.
inline u128 mag_bits(wreal v) { return wbits(v) & ~(u128(1) << 127); }
// Bits of v/2 for a positive v whose exponent field is at least 2 (exact
// halving); 0, which skips nothing, otherwise.
inline u128 half_bits(wreal v) {
  const u128 b = mag_bits(v);
  return (b >> 112) >= 2 ? b - (u128(1) << 112) : 0;
}
inline bool is_inf(wreal v) { return qabs(v) > qmax(); }
}  // namespace

extern "C" void xhejf2_(const i64 *n_, qcx *a_, const i64 *lda_, i64 *jvec, i64 *ipiv,
                        i64 *info) {
  wcx *const a = wk(a_);
  const i64 n = *n_, lda = *lda_;
  *info = lda < (n > 1 ? n : 1) ? -3 : 0;
  if (n < 0) *info = -1;
  if (*info != 0 || n == 0) return;
  auto A = [&](i64 i, i64 j) -> wcx & { return a[(i - 1) + (j - 1) * lda]; };
  for (i64 i = 1; i <= n; ++i) {
    jvec[i - 1] = 0;
    ipiv[i - 1] = i;
  }
  for (i64 j = 2; j <= n; ++j)
    for (i64 i = 1; i < j; ++i) A(i, j) = wcx{0, 0};

  const wreal alpha = alpha_bp();
  const i64 ione = 1;
  i64 k = 1;
  while (k <= n) {
    i64 imax = k;
    wreal dmax = qabs(A(k, k).re);
    for (i64 i = k + 1; i <= n; ++i) {
      const wreal v = qabs(A(i, i).re);
      if (v > dmax) {
        dmax = v;
        imax = i;
      }
    }
    wreal omax = 0;
    i64 ir = k + 1, ic = k;
    // An entry whose larger part is a normal number of at most OMAX/2 has a
    // modulus below 0.71*OMAX and cannot replace the maximum, so its costly
    // hypotenuse is skipped; the magnitudes are compared as bit patterns,
    // which order non-negative values and raise no flag.  Zero, subnormal
    // and non-finite parts are never skipped, so the flags raised are those
    // of the full scan.
    u128 half = 0;
    for (i64 c = k; c < n; ++c)
      for (i64 r = c + 1; r <= n; ++r) {
        const u128 m = std::max(mag_bits(A(r, c).re), mag_bits(A(r, c).im));
        if (m <= half && (m >> 112) != 0) continue;
        const wreal v = qhypot(A(r, c).re, A(r, c).im);
        if (v > omax) {
          omax = v;
          ir = r;
          ic = c;
          half = half_bits(omax);
        }
      }
    const wreal mx = dmax >= omax ? dmax : omax;
    if (mx == 0) {
      *info = k;
      return;
    }
    if (dmax >= alpha * omax) {
      // 1x1 pivot.
      xswap1_(&n, &k, a_, &lda, &k, &imax);
      const wreal d = A(k, k).re;
      if (is_nan(d) || is_inf(d)) {
        *info = k;
        return;
      }
      const wreal r = 1 / d;
      if (is_inf(r)) {
        *info = k;
        return;
      }
      const i64 nk = n - k;
      const wreal mr = -r;
      if (k < n) xher_("L", &nk, api(&mr), api(&A(k + 1, k)), &ione, api(&A(k + 1, k + 1)), &lda, 1);
      wreal t;
      if (d > 0) {
        jvec[k - 1] = 1;
        A(k, k) = wcx{cr_sqrtq(d), 0};
        t = cr_sqrtq(r);
      } else if (d < 0) {
        jvec[k - 1] = -1;
        A(k, k) = wcx{cr_sqrtq(-d), 0};
        t = -cr_sqrtq(-r);
      } else {
        rt::stop("XHEJF2: R1 = 0");
      }
      if (k < n) xqscal_(&nk, api(&t), api(&A(k + 1, k)), &ione);
      ipiv[k - 1] = imax;
      k += 1;
    } else {
      // 2x2 pivot on (ic, ir).
      const i64 k1 = k + 1;
      xswap1_(&n, &k, a_, &lda, &k, &ic);
      xswap1_(&n, &k, a_, &lda, &k1, &ir);
      const wcx b = A(k + 1, k);
      if (is_nan(A(k, k).re) || is_nan(A(k + 1, k + 1).re) || is_nan(b.re) || is_nan(b.im) ||
          is_inf(b.re) || is_inf(b.im)) {
        *info = k;
        return;
      }
      wreal rt1, rt2, cs;
      wcx sn;
      const wcx bc = conj(b);
      xlaev2_(api(&A(k, k)), api(&bc), api(&A(k + 1, k + 1)), api(&rt1), api(&rt2), api(&cs),
              api(&sn));
      for (int s = 0; s < 2; ++s) {
        const wreal rt = s == 0 ? rt1 : rt2;
        if (rt > 0) {
          jvec[k - 1 + s] = 1;
        } else if (rt < 0) {
          jvec[k - 1 + s] = -1;
        } else {
          *info = k;
          return;
        }
      }
      if (jvec[k - 1] + jvec[k] != 0) rt::stop("XHEJF2: JVEC(K+1) <> -JVEC(K)");
      const wreal sq1 = cr_sqrtq(qabs(rt1)), sq2 = cr_sqrtq(qabs(rt2));
      A(k, k) = wcx{cs * sq1, 0};
      const wcx u12 = conj(sn) * cx(sq2);
      A(k, k + 1) = wcx{-u12.re, -u12.im};
      A(k + 1, k) = sn * cx(sq1);
      A(k + 1, k + 1) = wcx{cs * sq2, 0};
      if (k < n - 1) {
        const i64 nb = n - k - 1;
        const wreal p = wreal(jvec[k - 1]) / sq1, q = wreal(jvec[k]) / sq2;
        const wreal m11 = cs * p, m22 = cs * q;
        const wcx m21 = sn * cx(p);
        const wcx w = conj(sn) * cx(q);
        const wcx m12{-w.re, -w.im};
        i64 st = 0;
        xrotm_("R", &nb, api(&A(k + 2, k)), &ione, api(&A(k + 2, k + 1)), &ione, api(&m11), api(&m21),
               api(&m12), api(&m22), &st, 1);
        if (st < 0) rt::stop("XHEJF2: XROTM");
        const wreal j1 = -wreal(jvec[k - 1]), j2 = -wreal(jvec[k]);
        xher_("L", &nb, api(&j1), api(&A(k + 2, k)), &ione, api(&A(k + 2, k + 2)), &lda, 1);
        xher_("L", &nb, api(&j2), api(&A(k + 2, k + 1)), &ione, api(&A(k + 2, k + 2)), &lda, 1);
      }
      ipiv[k - 1] = -ic;
      ipiv[k] = -ir;
      k += 2;
    }
  }
}
