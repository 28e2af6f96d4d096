// gram.cpp: 2x2 Gram entries xGRAM.
#include "gram.h"

namespace osj {

template <class W>
void gram(const real_t<W> &np, const real_t<W> &nq, const W &d,
          real_t<W> &a11, real_t<W> &a22, W &a21, int &info) {
  using R = real_t<W>;
  using T = rtraits<R>;
  info = gram_bad_np;
  // An infinite norm would make the exponent arithmetic meaningless: it is
  // rejected like a nonpositive one.
  if (!(nq > 0) || !T::isfinite(nq)) {
    info = gram_bad_nq;
    return;
  }
  if (!(np > 0) || !T::isfinite(np)) return;

  int ep = 0, eq = 0;
  const R fp = T::frexp(np, &ep);
  const R fq = T::frexp(nq, &eq);
  const bool np_ge = (np >= nq);
  // The quotients of fractions in [0.5, 1) lie in (0.5, 2): no overflow or
  // underflow, one rounding each.
  int kpq = 0, kqp = 0;
  const R fpq = T::frexp(fp / fq, &kpq);
  const R fqp = T::frexp(fq / fp, &kqp);
  const int epq = kpq + ep - eq;
  const int eqp = kqp + eq - ep;
  int s;
  if (np_ge) {
    s = T::emax - epq;
    a11 = scal2(fpq, T::emax);
    a22 = scal2(fqp, eqp + s);
  } else {
    s = T::emax - eqp;
    a22 = scal2(fqp, T::emax);
    a11 = scal2(fpq, epq + s);
  }
  info = s;
  if constexpr (is_complex_v<W>) {
    a21.re = scal2(d.re, s);
    a21.im = scal2(d.im, s);
  } else {
    a21 = scal2(d, s);
  }
}

#define QZT_GRAM_INSTANTIATE(NAME, W)                                                 \
  template void gram<W>(const real_t<W> &, const real_t<W> &, const W &, real_t<W> &, \
                        real_t<W> &, W &, int &);
QZT_GRAM_ENTRIES(QZT_GRAM_INSTANTIATE)
#define QZT_GRAM_COMPLEX_INSTANTIATE(NAME, R) QZT_GRAM_INSTANTIATE(NAME, cplx<R>)
QZT_GRAM_COMPLEX_ENTRIES(QZT_GRAM_COMPLEX_INSTANTIATE)

}  // namespace osj

namespace {
// A complex entry point: A21 is returned as two reals, unless NP failed.
template <class R>
void gram_c(const R *np, const R *nq, const osj::cplx<R> *d, R *a11, R *a22, R *a21r, R *a21i,
            int *info) {
  osj::cplx<R> a21{R(0), R(0)};
  osj::gram<osj::cplx<R>>(*np, *nq, *d, *a11, *a22, a21, *info);
  if (*info > osj::gram_bad_np) {
    *a21r = a21.re;
    *a21i = a21.im;
  }
}
}  // namespace

#define QZT_GRAM_DEFINE(NAME, R)                         \
  extern "C" QZT_GRAM_SIGNATURE(NAME, R) {               \
    osj::gram<R>(*np, *nq, *d, *a11, *a22, *a21, *info); \
  }
QZT_GRAM_ENTRIES(QZT_GRAM_DEFINE)
#define QZT_GRAM_COMPLEX_DEFINE(NAME, R)           \
  extern "C" QZT_GRAM_COMPLEX_SIGNATURE(NAME, R) { \
    gram_c(np, nq, d, a11, a22, a21r, a21i, info); \
  }
QZT_GRAM_COMPLEX_ENTRIES(QZT_GRAM_COMPLEX_DEFINE)
