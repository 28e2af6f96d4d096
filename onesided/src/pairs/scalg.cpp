// scalg.cpp: power-of-two scaling of the matrix xSCALG.
#include "scalg.h"

#include "scale2.h"

namespace osj {

template <class W>
void scalg(const int &m, const int &n, W *g, const int &ldg, real_t<W> &gmax,
           int &gs, int &info) {
  using R = real_t<W>;
  using T = rtraits<R>;
  // Mode: a negative INFO becomes -INFO-1 (written as ~INFO, which cannot
  // overflow) and is written back at once.
  const bool neg = info < 0;
  if (neg) info = ~info;
  const int mode = info;

  if (ldg < m || n < 0) info = (n < 0) ? -2 : -4;
  if (m < 0) info = -1;
  if (info < 0 || n == 0) return;

  const R h = T::huge();
  if (mode == 0) {
    // Scan: the largest magnitude, and whether any is not finite.
    R mx = 0;
    bool fail = false;
    for (int j = 0; j < n; ++j) {
      const W *col = g + at(0, j, ldg);
      for (int i = 0; i < m; ++i) {
        if constexpr (is_complex_v<W>) {
          if (neg) {
            const R a = fabs_(col[i].re), b = fabs_(col[i].im);
            if (!(a <= h)) fail = true;
            mx = mx > a ? mx : a;
            if (!(b <= h)) fail = true;
            mx = mx > b ? mx : b;
          } else {
            const R a = T::hypot(col[i].re, col[i].im);
            if (!(a <= h)) fail = true;
            mx = mx > a ? mx : a;
          }
        } else {
          const R a = fabs_(col[i]);
          if (!(a <= h)) fail = true;
          mx = mx > a ? mx : a;
        }
      }
    }
    gmax = mx;
    if (fail) {
      info = -3;
      return;
    }
  } else if (!(fabs_(gmax) <= h)) {
    // A non-finite maximum from the caller: no exponent can be derived from
    // it, so it is the non-finite failure and G is left alone.
    info = -3;
    return;
  }

  // Without rows there is nothing to scale (and H/(c*M) would be infinite).
  if (m == 0) {
    info = 0;
    return;
  }

  // LIMIT = 2^(e(q)-1), q = H/(c*M), the largest power of two not above
  // H/(cM); H itself for one row.
  int elim;
  const R limit = scalg_limit<W>(m, neg, elim);

  int k = 0;
  if (gmax > limit) {
    k = elim - expo(gmax) - 1;
  } else if (mode == 0 && gmax < limit) {
    k = elim - expo(gmax) - 1;
    if (k <= 0) k = 0;
  }
  if (k == 0) {
    info = 0;
    return;
  }
  scale_matrix(m, n, g, ldg, k);
  gmax = scal2(gmax, k);
  info = k < 0 ? -k : k;
  gs += k;
}

#define QZT_SCALG_INSTANTIATE(NAME, W) \
  template void scalg<W>(const int &, const int &, W *, const int &, real_t<W> &, int &, int &);
QZT_SCALG_ENTRIES(QZT_SCALG_INSTANTIATE)

}  // namespace osj

#define QZT_SCALG_DEFINE(NAME, W) \
  extern "C" QZT_SCALG_SIGNATURE(NAME, W) { osj::scalg<W>(*m, *n, g, *ldg, *gmax, *gs, *info); }
QZT_SCALG_ENTRIES(QZT_SCALG_DEFINE)
