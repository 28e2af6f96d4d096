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

#include "q128_sums.h"
#include "unichk.h"

namespace chk_orth {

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
    for (i64 g = 0; g < n; ++g) r = gen_common::add_squares(r, e[g + d * lde]);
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
  // The same sums as PQGEMM's, from 0: each product is exact in binary128,
  // so s + x y rounds once, as the exact-product addition does.
  for (i64 d = 0; d < n; ++d)
    for (i64 g = d; g < n; ++g) e[g + d * n] = 0;
  crq::lower_fma_dd(m, n, u, u, qla::wk(e), n);
  return qla::api(defect_squares(n, qla::wk(e), n));
}

template quad exact_gram_defect<float>(i64, i64, const float *, const quad *, quad *);
template quad exact_gram_defect<double>(i64, i64, const double *, const quad *, quad *);

}  // namespace chk_orth
