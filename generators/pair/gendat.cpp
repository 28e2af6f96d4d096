// The GSVD pair construction: see gendat.h.
#include "gendat.h"

#include "qtyped.h"

namespace gen_pair {

namespace {

// b := diag(s) (a complex diagonal, every imaginary component zero).
template <class Q>
void set_diag(i64 n, const quad *s, Q *b) {
  // Cleared in full because b may hold an earlier result: gendat reuses b2 after it held the
  // product for f.
  for (i64 k = 0; k < n * n; ++k) b[k] = Q{};
  for (i64 j = 0; j < n; ++j) {
    if constexpr (gen_common::is_cx_v<Q>)
      b[j + j * n] = Q{s[j], 0};
    else
      b[j + j * n] = s[j];
  }
}

template <class W, class Q>
void round_into(i64 n, const Q *b, W *w) {
  for (i64 k = 0; k < n * n; ++k) w[k] = gen_common::rounded<W>(b[k]);
}

template <class W, class Q>
void gendat(i64 n, i64 *iseed, const quad *sf, const quad *sg, const quad *lx, Q *b1, W *f, Q *b2,
            W *g, Q *xb, Q *work, i64 &info) {
  if (!gen_common::construction_ok(n, iseed, info)) return;
  // xb holds X for both products below and must not be overwritten in between; sharing it is what
  // ties f and g together as a pair.
  gen_common::lagsy_full(n, lx, xb, iseed, work, info);
  if (info != 0) return;
  set_diag(n, sf, b1);
  // Turns diag(sf) into U_F diag(sf) in place. With m = n the routine needs 2n + n = 3n of work,
  // more than the 2n of lagsy_full.
  gen_common::laror("L", n, n, b1, iseed, work, info);
  if (info != 0) return;
  gen_common::gemm_nn(n, b1, xb, b2);
  round_into(n, b2, f);
  // b2 is free once f has been rounded from it, so the two buffers swap roles for g.
  set_diag(n, sg, b2);
  // Drawn after U_F from the same advancing seed, so reordering the steps would change the data. A
  // failure here leaves f written and g untouched.
  gen_common::laror("L", n, n, b2, iseed, work, info);
  if (info != 0) return;
  gen_common::gemm_nn(n, b2, xb, b1);
  round_into(n, b1, g);
}

}  // namespace

void DGENDAT(const i64 &N, i64 *ISEED, const quad *SF, const quad *SG, const quad *LX, quad *B1,
             double *F, quad *B2, double *G, quad *XB, quad *WORK, i64 &INFO) {
  gendat(N, ISEED, SF, SG, LX, B1, F, B2, G, XB, WORK, INFO);
}
void ZGENDAT(const i64 &N, i64 *ISEED, const quad *SF, const quad *SG, const quad *LX, qcx *B1,
             qzt::cx<double> *F, qcx *B2, qzt::cx<double> *G, qcx *XB, qcx *WORK, i64 &INFO) {
  gendat(N, ISEED, SF, SG, LX, B1, F, B2, G, XB, WORK, INFO);
}

}  // namespace gen_pair
