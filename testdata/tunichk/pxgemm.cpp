// PQGEMM and PXGEMM of the orthogonality checkers: see unichk.h.  One body,
// in the working type of the binary128 linear algebra; the complex products
// and sums are qla's (each real operation rounded).
//
// Entry (d, g) is the same sum as entry (g, d) with each product's factors
// swapped: equal for real data and, for complex data, the conjugate (the
// imaginary part of each product changes sign exactly).  So the lower
// triangle is formed and mirrored; the sum of squares is the same, bit for
// bit, as from forming every entry.
#include "unichk.h"

namespace tunichk {

namespace {

using qla::conj;
using qla::operator+;
using qla::operator*;

template <class Q>
qla::wreal gram_defect(i64 m, i64 n, const Q *x, i64 ldx, Q *e, i64 lde) {
  for (i64 d = 0; d < n; ++d) {
    const Q *xd = x + d * ldx;
    for (i64 g = d; g < n; ++g) {
      const Q *xg = x + g * ldx;
      Q s{};
      for (i64 i = 0; i < m; ++i) s = s + conj(xg[i]) * xd[i];
      e[g + d * lde] = s;
      e[d + g * lde] = conj(s);
    }
  }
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

}  // namespace

quad PQGEMM(const i64 &M, const i64 &N, const quad *X, const i64 &LDX, quad *E, const i64 &LDE) {
  return qla::api(gram_defect(M, N, qla::wk(X), LDX, qla::wk(E), LDE));
}
quad PXGEMM(const i64 &M, const i64 &N, const qcx *X, const i64 &LDX, qcx *E, const i64 &LDE) {
  return qla::api(gram_defect(M, N, qla::wk(X), LDX, qla::wk(E), LDE));
}

}  // namespace tunichk
