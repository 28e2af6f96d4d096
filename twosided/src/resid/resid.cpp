// The residual check of the two-sided eigensolvers.  See resid.h.
#include "mmmsq.h"
#include "resid.h"

namespace tsj {

template <class W>
void rebuild(int n, int jpos, const W *v, W *w, wider_t<W> *d, wider_t<W> *f, wider_t<W> *g) {
  using H = wider_t<W>;
  // W = J V J: entries with one index in each block change sign (exactly).
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const W x = v[at(i, j, n)];
      w[at(i, j, n)] = ((i < jpos) == (j < jpos)) ? x : neg(x);
    }
  // F = W Lambda: each column times its eigenvalue (exact for the narrower
  // working types), both parts in the complex members.
  for (int j = 0; j < n; ++j) {
    const real_t<H> l = re(d[at(j, j, n)]);
    for (int i = 0; i < n; ++i) {
      const H x = widen(w[at(i, j, n)]);
      if constexpr (is_complex_v<W>)
        f[at(i, j, n)] = H{x.re * l, x.im * l};
      else
        f[at(i, j, n)] = x * l;
    }
  }
  // D = W^T (W^H).
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) d[at(k, j, n)] = conj(widen(w[at(j, k, n)]));
  const std::ptrdiff_t nn = static_cast<std::ptrdiff_t>(n) * n;
  for (std::ptrdiff_t k = 0; k < nn; ++k) g[k] = make<H>(0, 0);
  mmmsq<H>(n, n, f, n, d, n, g, n);
}

template <class W>
real_t<wider_t<W>> relres(int n, const W *a, const wider_t<W> *g) {
  using H = wider_t<W>;
  using HR = real_t<H>;
  using T = fp<HR>;
  const std::ptrdiff_t nn = static_cast<std::ptrdiff_t>(n) * n;
  HR r = 0;
  for (std::ptrdiff_t k = 0; k < nn; ++k) {
    const H x = widen(a[k]);
    if constexpr (is_complex_v<W>)
      r = T::hypot(r, T::hypot(x.re - g[k].re, x.im - g[k].im));
    else
      r = T::hypot(r, x - g[k]);
  }
  if (r == 0) return r;
  HR s = 0;
  for (std::ptrdiff_t k = 0; k < nn; ++k) s = T::hypot(s, modulus(widen(a[k])));
  return r / s;
}

#define QZT_RESID_INST(W)                                                                  \
  template void rebuild<W>(int, int, const W *, W *, wider_t<W> *, wider_t<W> *,         \
                           wider_t<W> *);                                                  \
  template real_t<wider_t<W>> relres<W>(int, const W *, const wider_t<W> *);
QZT_TSJ_EACH_W(QZT_RESID_INST)

}  // namespace tsj
