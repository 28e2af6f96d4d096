// ?TRANA: one two-sided Jacobi step on the pivot pair (P, Q).  See step.h.
//   The pair is skipped when |A(Q,P)| < (sqrt|A(P,P)| sqrt|A(Q,Q)|) TOL.
//   Otherwise the wrapper gives (C, T, status), the rotation routines apply
//   it to V (columns P, Q), then to A from the right and from the left, and
//   the wrapper's diagonal entries replace A(P,P), A(Q,Q); A(Q,P) becomes 0
//   unless the hyperbolic tangent was clamped or the step is the identity.
//   After a clamped step AMAX also covers the three entries of the pivot
//   block.  When AMAX grew, ?SCALA (mode 1) scales A down if AMAX passed its
//   bound.
#include "rot.h"
#include "scale.h"
#include "step.h"

namespace tsj {

template <class W>
void trana(int n, W *a, int lda, W *v, int ldv, real_t<W> &amax, int &s, int p, int q, W &tol,
           int &info) {
  using R = real_t<W>;
  using T = fp<R>;
  const int kind = info;
  if (static_cast<unsigned>(kind) > 3u) info = -11;
  if (re(tol) < 0) info = -10;
  if (q <= 0 || q > n) info = -9;
  if (p <= 0 || p > n) info = -8;
  if (amax < 0 || ldv < n || lda < n) info = lda < n ? -3 : ldv < n ? -5 : -6;
  if (n < 0) info = -1;
  if (info < 0) return;

  W &app_cell = a[at(p - 1, p - 1, lda)], &aqq_cell = a[at(q - 1, q - 1, lda)];
  W &aqp = a[at(q - 1, p - 1, lda)];
  R app = re(app_cell), aqq = re(aqq_cell);
  const R thr = (T::sqrt(fabs_(app)) * T::sqrt(fabs_(aqq))) * re(tol);
  info = kind & 1;
  tol = make<W>(0, 0);
  R c = 0;
  W t = make<W>(0, 0);
  if (modulus(aqp) < thr) {
    info = 0;
    return;
  }
  const R amax0 = amax;
  W *vp = v + at(0, p - 1, ldv), *vq = v + at(0, q - 1, ldv);
  if (kind & 2) {
    c = osj::rtraits<R>::bound();  // the bound on |tanh|, 0.8 rounded to nearest
    ljav2(app, aqq, aqp, c, t, info);
    rot::rtv<W, true>(n, vp, vq, c, t, info);
    rot::rtr<W, true>(n, a, lda, amax, p, q, c, t, info);
    rot::rtl<W, true>(n, a, lda, amax, p, q, c, t, info);
  } else {
    ljau2(app, aqq, aqp, c, t, info);
    rot::rtv<W, false>(n, vp, vq, c, t, info);
    rot::rtr<W, false>(n, a, lda, amax, p, q, c, t, info);
    rot::rtl<W, false>(n, a, lda, amax, p, q, c, t, info);
  }
  tol = t;
  const int st = info;
  if (st < 0) {
    info = -4;
    return;
  }
  app_cell = make<W>(app, 0);
  aqq_cell = make<W>(aqq, 0);
  if ((st & 6) == 0) aqp = make<W>(0, 0);
  // A clamped step leaves a block that can be larger than its entries were
  // (up to about 9 times): AMAX covers it, so that ?SCALA keeps A in range.
  if (st & 2)
    for (const R x : {fabs_(app), fabs_(aqq), modulus(aqp)}) amax = amax > x ? amax : x;
  if (amax > amax0) {
    int r = 1;
    scala(n, a, lda, amax, s, r);
    info = r < 0 ? -2 : r == 0 ? 2 : 3;
  } else {
    info = (st & 4) ? 0 : 2;
  }
}

#define QZT_TRANA_INSTANTIATE(NAME, W) \
  template void trana<W>(int, W *, int, W *, int, real_t<W> &, int &, int, int, W &, int &);
QZT_TRANA_ENTRIES(QZT_TRANA_INSTANTIATE)

}  // namespace tsj

#define QZT_TRANA_DEFINE(NAME, W)                                          \
  extern "C" QZT_TRANA_SIGNATURE(NAME, W) {                                \
    tsj::trana<W>(*n, a, *lda, v, *ldv, *amax, *s, *p, *q, *tol, *info); \
  }
QZT_TRANA_ENTRIES(QZT_TRANA_DEFINE)
