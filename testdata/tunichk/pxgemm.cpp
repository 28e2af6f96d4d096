// PQGEMM and PXGEMM of the orthogonality checkers: see unichk.h.  One body,
// in the working type of the binary128 linear algebra; the complex products
// and sums are qla's (each real operation rounded).
//
// Entry (d, g) is the same sum as entry (g, d) with each product's factors
// swapped: equal for real data and, for complex data, the conjugate (the
// imaginary part of each product changes sign exactly).  So the lower
// triangle is formed and mirrored; the sum of squares is the same, bit for
// bit, as from forming every entry.
#include <cmath>

#include "unichk.h"

namespace tunichk {

namespace {

using qla::conj;
using qla::operator+;
using qla::operator*;

// The entries of the lower triangle: e(g, d) = sum over i of conj(x(i, g)) x(i, d).
template <class Q>
void lower_sums(i64 m, i64 n, const Q *x, i64 ldx, Q *e, i64 lde) {
  for (i64 d = 0; d < n; ++d) {
    const Q *xd = x + d * ldx;
    for (i64 g = d; g < n; ++g) {
      const Q *xg = x + g * ldx;
      Q s{};
      for (i64 i = 0; i < m; ++i) s = s + conj(xg[i]) * xd[i];
      e[g + d * lde] = s;
    }
  }
}

// The same sums for real x given by its binary64 (binary32) values, all
// finite: each product is exact in binary128, so s + x y rounds once, as the
// exact-product addition does.  Four entries of a column at a time, each
// taking its terms in ascending i.
template <class R>
void lower_sums_exact(i64 m, i64 n, const R *x, qla::wreal *e, i64 lde) {
  using crq::fma_dd;
  for (i64 d = 0; d < n; ++d) {
    const R *xd = x + d * m;
    i64 g = d;
    for (; g + 4 <= n; g += 4) {
      const R *x0 = x + g * m, *x1 = x0 + m, *x2 = x1 + m, *x3 = x2 + m;
      qla::wreal s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (i64 i = 0; i < m; ++i) {
        const double b = xd[i];
        s0 = fma_dd(x0[i], b, s0);
        s1 = fma_dd(x1[i], b, s1);
        s2 = fma_dd(x2[i], b, s2);
        s3 = fma_dd(x3[i], b, s3);
      }
      qla::wreal *ed = e + g + d * lde;
      ed[0] = s0, ed[1] = s1, ed[2] = s2, ed[3] = s3;
    }
    for (; g < n; ++g) {
      const R *xg = x + g * m;
      qla::wreal s = 0;
      for (i64 i = 0; i < m; ++i) s = fma_dd(xg[i], xd[i], s);
      e[g + d * lde] = s;
    }
  }
}

// E - I from its lower triangle, mirrored, and the sum of its squares.
template <class Q>
qla::wreal defect_squares(i64 n, Q *e, i64 lde) {
  for (i64 d = 0; d < n; ++d)
    for (i64 g = d; g < n; ++g) e[d + g * lde] = conj(e[g + d * lde]);
  for (i64 d = 0; d < n; ++d) {
    if constexpr (std::is_same_v<Q, qla::wreal>)
      e[d + d * lde] = e[d + d * lde] - 1;
    else
      e[d + d * lde].re = e[d + d * lde].re - 1;
  }
  qla::wreal r = 0;
  for (i64 d = 0; d < n; ++d)
    for (i64 g = 0; g < n; ++g) r = tdata::add_squares(r, e[g + d * lde]);
  return r;
}

template <class Q>
qla::wreal gram_defect(i64 m, i64 n, const Q *x, i64 ldx, Q *e, i64 lde) {
  lower_sums(m, n, x, ldx, e, lde);
  return defect_squares(n, e, lde);
}

}  // namespace

quad PQGEMM(const i64 &M, const i64 &N, const quad *X, const i64 &LDX, quad *E, const i64 &LDE) {
  return qla::api(gram_defect(M, N, qla::wk(X), LDX, qla::wk(E), LDE));
}
quad PXGEMM(const i64 &M, const i64 &N, const qcx *X, const i64 &LDX, qcx *E, const i64 &LDE) {
  return qla::api(gram_defect(M, N, qla::wk(X), LDX, qla::wk(E), LDE));
}

template <class R>
quad exact_gram_defect(i64 m, i64 n, const R *u, const quad *x, quad *e) {
  for (i64 k = 0; k < m * n; ++k)
    if (!std::isfinite(u[k])) return PQGEMM(m, n, x, m, e, n);
  lower_sums_exact(m, n, u, qla::wk(e), n);
  return qla::api(defect_squares(n, qla::wk(e), n));
}

template quad exact_gram_defect<float>(i64, i64, const float *, const quad *, quad *);
template quad exact_gram_defect<double>(i64, i64, const double *, const quad *, quad *);

}  // namespace tunichk
