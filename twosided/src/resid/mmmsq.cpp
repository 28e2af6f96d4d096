// ?MMMSQ: C := C + A B with one fused multiply-add per term.  See mmmsq.h.
// The innermost loop walks down a column of A and of C with the multiplier
// B(j,i) held fixed, so each C(k,i) takes its terms in the order j = 1..P.
#include "mmmsq.h"
#include "rot_core.h"

namespace tsj {

// The binary128 members on crmath's value type (the same bits, in integer
// registers).
template <class H> struct calc { using type = H; };
template <> struct calc<quad> { using type = crq::q128; };
template <> struct calc<cplx<quad>> { using type = cplx<crq::q128>; };

template <class H>
void mmmsq(int p, int q, const H *a, int lda, const H *b, int ldb, H *c, int ldc) {
  if (q <= 0) return;
  using C = typename calc<H>::type;
  if constexpr (!std::is_same_v<C, H>) {
    mmmsq<C>(p, q, reinterpret_cast<const C *>(a), lda, reinterpret_cast<const C *>(b), ldb,
             reinterpret_cast<C *>(c), ldc);
    return;
  }
  for (int i = 0; i < q; ++i) {
    H *ci = c + at(0, i, ldc);
    for (int j = 0; j < p; ++j) {
      const H bji = b[at(j, i, ldb)];
      const H *aj = a + at(0, j, lda);
      for (int k = 0; k < q; ++k) ci[k] = osj::core::upd(ci[k], aj[k], bji);
    }
  }
}

// The product of two binary64 values is exact in binary128, so each
// fma((Q)a, (Q)b, c) is crq::fma_dd(a, b, c), bit for bit and flag for flag.
template <class R>
void mmmsq_exact(int p, int q, const R *a, int lda, const R *b, int ldb, quad *c_, int ldc) {
  if (q <= 0) return;
  crq::q128 *c = reinterpret_cast<crq::q128 *>(c_);
  for (int i = 0; i < q; ++i) {
    crq::q128 *ci = c + at(0, i, ldc);
    for (int j = 0; j < p; ++j) {
      const double bji = b[at(j, i, ldb)];
      const R *aj = a + at(0, j, lda);
      for (int k = 0; k < q; ++k) ci[k] = crq::fma_dd(aj[k], bji, ci[k]);
    }
  }
}

template <class R>
void mmmsq_exact(int p, int q, const cplx<R> *a, int lda, const cplx<R> *b, int ldb, cplx<quad> *c_,
                 int ldc) {
  if (q <= 0) return;
  using crq::fma_dd;
  cplx<crq::q128> *c = reinterpret_cast<cplx<crq::q128> *>(c_);
  for (int i = 0; i < q; ++i) {
    cplx<crq::q128> *ci = c + at(0, i, ldc);
    for (int j = 0; j < p; ++j) {
      const double br = b[at(j, i, ldb)].re, bi = b[at(j, i, ldb)].im;
      const cplx<R> *aj = a + at(0, j, lda);
      for (int k = 0; k < q; ++k) {
        const double ar = aj[k].re, ai = aj[k].im;
        ci[k].re = fma_dd(ar, br, fma_dd(-ai, bi, ci[k].re));
        ci[k].im = fma_dd(ar, bi, fma_dd(ai, br, ci[k].im));
      }
    }
  }
}

template void mmmsq_exact<float>(int, int, const float *, int, const float *, int, quad *, int);
template void mmmsq_exact<double>(int, int, const double *, int, const double *, int, quad *, int);
template void mmmsq_exact<float>(int, int, const cplx<float> *, int, const cplx<float> *, int,
                                 cplx<quad> *, int);
template void mmmsq_exact<double>(int, int, const cplx<double> *, int, const cplx<double> *, int,
                                  cplx<quad> *, int);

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
