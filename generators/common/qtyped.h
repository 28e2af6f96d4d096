// qtyped.h: the binary128 routines of qla that the generators' constructions
// call, picked by the element type (quad for the real, qcx for the complex
// programs) with the argument values the constructions pass, and the checks
// every construction begins with.
#ifndef GEN_QTYPED_H
#define GEN_QTYPED_H

#include "gentypes.h"
#include "qla.h"
#include "seeds.h"

namespace gen_common {

// The first checks of a construction of order n: n < 0 gives INFO -1, a
// seed that fails SEEDOK -2; true (INFO 0) when both pass.
inline bool construction_ok(i64 n, const i64 *iseed, i64 &info) {
  info = order_seed_check(n, iseed);
  return info == 0;
}

// QLAGSY / XLAGHE with bandwidth n-1 (a full matrix) and LDA = n: A = U
// diag(d) U^T (U^H), U drawn from iseed; work of 2n.
inline void lagsy_full(const i64 &n, const quad *d, quad *a, i64 *iseed, quad *work, i64 &info) {
  const i64 k = n - 1;
  qlagsy_(&n, &k, d, a, &n, iseed, work, &info);
}
inline void lagsy_full(const i64 &n, const quad *d, qcx *a, i64 *iseed, qcx *work, i64 &info) {
  const i64 k = n - 1;
  xlaghe_(&n, &k, d, a, &n, iseed, work, &info);
}

// QLAROR / XLAROR with INIT "N" on the m x n matrix a (LDA = m): U a for
// side "L", the product from the right for "R"; x of 2m + n ("L") or
// 2n + m ("R").
inline void laror(const char *side, const i64 &m, const i64 &n, quad *a, i64 *iseed, quad *x,
                  i64 &info) {
  qlaror_(side, "N", &m, &n, a, &m, iseed, x, &info, 1, 1);
}
inline void laror(const char *side, const i64 &m, const i64 &n, qcx *a, i64 *iseed, qcx *x,
                  i64 &info) {
  xlaror_(side, "N", &m, &n, a, &m, iseed, x, &info, 1, 1);
}

// QGEMM / XGEMM "N", "N" of n x n matrices with ALPHA 1 and BETA 0: c := a b.
inline void gemm_nn(const i64 &n, const quad *a, const quad *b, quad *c) {
  const quad one = 1, zero = 0;
  qgemm_("N", "N", &n, &n, &n, &one, a, &n, b, &n, &zero, c, &n, 1, 1);
}
inline void gemm_nn(const i64 &n, const qcx *a, const qcx *b, qcx *c) {
  const qcx one{1, 0}, zero{0, 0};
  xgemm_("N", "N", &n, &n, &n, &one, a, &n, b, &n, &zero, c, &n, 1, 1);
}

}  // namespace gen_common

#endif  // GEN_QTYPED_H
