// pair_util.h: small helpers shared by the pair transformations (internal).
#ifndef OSJ_PAIR_UTIL_H
#define OSJ_PAIR_UTIL_H

#include "osj_types.h"

namespace osj {
namespace pu {

// Real part (the tolerance of the complex members is complex).
template <class R> inline R re(R x) { return x; }
template <class R> inline R re(cplx<R> x) { return x.re; }

// |s|: absolute value, or the correctly rounded modulus.
template <class R> inline R modulus(R x) { return fabs_(x); }
template <class R> inline R modulus(cplx<R> x) {
  return rtraits<R>::hypot(x.re, x.im);
}

// A working-type value with the given real part and imaginary part.
template <class W> inline W make(real_t<W> r, real_t<W> i) {
  if constexpr (is_complex_v<W>) {
    return W{r, i};
  } else {
    (void)i;
    return r;
  }
}

// The pair's record: WORK(P,Q) = the cosine (complex: (cosine, |s|)),
// WORK(Q,P) = the signed tangent; leading dimension M.
template <class W>
inline void record(W *work, int m, int p, int q, real_t<W> c, real_t<W> as,
                   W s) {
  work[at(p - 1, q - 1, m)] = make<W>(c, as);
  work[at(q - 1, p - 1, m)] = s;
}

// New norms by formula from the old ones (each the product of two square
// roots): SV(P)^2 + t*|s|*SV(P)*SV(Q) and SV(Q)^2 -+ t*|s|*SV(P)*SV(Q).
template <class R>
inline void norm_update(R &svp, R &svq, R as, R t, bool hyp) {
  using T = rtraits<R>;
  const R a = as * svq;
  const R b = as * svp;
  const R u = hyp ? t : -t;
  const R np = T::sqrt(svp) * T::sqrt(T::fma(t, a, svp));
  const R nq = T::sqrt(T::fma(u, b, svq)) * T::sqrt(svq);
  svp = np;
  svq = nq;
}

// Argument checks shared by the pair transformations: the code of smallest
// absolute value among the failing ones, 0 when all pass.
template <class W>
inline int check_pair(int m, int n, int ldg, int ldv, real_t<W> gmax, int p,
                      int q, const W &tol, int kind, int kind_code) {
  int st = 0;
  if (static_cast<unsigned>(kind) > 3u) st = kind_code;
  if (re(tol) < 0) st = -12;
  if (q < 1 || q > n) st = -11;
  if (p < 1 || p > n) st = -10;
  if (gmax < 0) st = -8;
  if (ldv < n) st = -6;
  if (ldg < m) st = -4;
  if (n < 0) st = -2;
  if (m < 0) st = -1;
  return st;
}

}  // namespace pu
}  // namespace osj

#endif  // OSJ_PAIR_UTIL_H
