// ?MMMSQ: C := C + A B with one fused multiply-add per term.  See mmmsq.h.
// The innermost loop walks down a column of A and of C with the multiplier
// B(j,i) held fixed, so each C(k,i) takes its terms in the order j = 1..P.
#include "mmmsq.h"
#include "rot_core.h"

namespace tsj {

template <class H>
void mmmsq(int p, int q, const H *a, int lda, const H *b, int ldb, H *c, int ldc) {
  if (q <= 0) return;
  for (int i = 0; i < q; ++i) {
    H *ci = c + at(0, i, ldc);
    for (int j = 0; j < p; ++j) {
      const H bji = b[at(j, i, ldb)];
      const H *aj = a + at(0, j, lda);
      for (int k = 0; k < q; ++k) ci[k] = osj::core::upd(ci[k], aj[k], bji);
    }
  }
}

// QMMMSQ and YMMMSQ name the same instantiations as XMMMSQ and WMMMSQ.
template void mmmsq<double>(int, int, const double *, int, const double *, int, double *, int);
template void mmmsq<quad>(int, int, const quad *, int, const quad *, int, quad *, int);
template void mmmsq<cplx<double>>(int, int, const cplx<double> *, int, const cplx<double> *, int,
                                  cplx<double> *, int);
template void mmmsq<cplx<quad>>(int, int, const cplx<quad> *, int, const cplx<quad> *, int,
                                cplx<quad> *, int);

}  // namespace tsj

#define QZT_MMMSQ_DEFINE(NAME, H) \
  extern "C" QZT_MMMSQ_SIGNATURE(NAME, H) { tsj::mmmsq<H>(*p, *q, a, *lda, b, *ldb, c, *ldc); }
QZT_MMMSQ_ENTRIES(QZT_MMMSQ_DEFINE)
