// pairs_fixture.h: a small working set (G, V, SV, IX, WORK) for the pair
// transformation tests.
#ifndef PAIRS_FIXTURE_H
#define PAIRS_FIXTURE_H

#include <vector>

#include "nrmf.h"
#include "qzt/testing/oracle.h"

namespace fx {

template <class W> struct Set {
  using R = osj::real_t<W>;
  int m, n, ldg, ldv;
  std::vector<W> g, v, work;
  std::vector<R> sv, work2;
  std::vector<int> ix;
  R gmax = 0;
  int gs = 0;

  // Random G (entries of magnitude 2^-4..2^4) with leading dimensions one
  // above the sizes, V the identity, IX a rotation of 1..N.
  Set(int m_, int n_, unsigned draw) : m(m_), n(n_), ldg(m_ + 1), ldv(n_ + 1) {
    std::mt19937_64 rng(draw);
    g.resize(ldg * n);
    v.assign(ldv * n, W{});
    work.assign(m * n, W{});
    work2.assign(n, R(1));
    for (auto &e : g) e = qt::random_in<W>(rng, -4, 4);
    for (int j = 0; j < n; ++j) {
      if constexpr (osj::is_complex_v<W>) {
        v[j + j * ldv].re = 1;
      } else {
        v[j + j * ldv] = 1;
      }
    }
    ix.resize(n);
    for (int k = 0; k < n; ++k) ix[k] = (k + 1) % n + 1;
    refresh_norms();
    gmax = 16;
  }
  void refresh_norms() {
    sv.resize(n);
    for (int k = 0; k < n; ++k) sv[k] = osj::nrmf<W>(m, col(k + 1));
  }
  // Column of G at position k (1-based), and of V.
  W *col(int k) { return g.data() + (ix[k - 1] - 1) * ldg; }
  W *vcol(int k) { return v.data() + (ix[k - 1] - 1) * ldv; }
  W &wk(int i, int j) { return work[(i - 1) + (j - 1) * m]; }
};

template <class W> inline W real_w(osj::real_t<W> r) {
  if constexpr (osj::is_complex_v<W>) {
    return W{r, 0};
  } else {
    return r;
  }
}

template <class W> inline W eighth(W x) {
  if constexpr (osj::is_complex_v<W>) {
    return W{x.re / 8, x.im / 8};
  } else {
    return x / 8;
  }
}

// The matrix of the pivot-row tests (9 x 7, drawn from draw): column 2
// orthogonal to everything (zero but one row), column 6 tiny, columns 4 and
// 5 dominated by the entries (L, L/2) and (L/2, L) with L just below the
// limit of the scaling (M = 9: 2^(E-5), complex members 2^(E-6)), so that
// their rotation writes entries about 1.06 L; GMAX is L.
template <class W> Set<W> pivot_row_set(unsigned draw) {
  using R = osj::real_t<W>;
  Set<W> a(9, 7, draw);
  for (int k = 1; k <= a.n; ++k) a.col(k)[8] = W{};
  for (int i = 0; i < a.m; ++i) a.col(2)[i] = W{};
  a.col(2)[8] = real_w<W>(R(3));
  for (int i = 0; i < a.m; ++i) a.col(6)[i] = eighth(eighth(a.col(6)[i]));
  const R big = osj::scal2(R(0.99), osj::rtraits<R>::emax - (osj::is_complex_v<W> ? 6 : 5));
  a.col(4)[0] = real_w<W>(big);
  a.col(4)[1] = real_w<W>(big / 2);
  a.col(5)[0] = real_w<W>(big / 2);
  a.col(5)[1] = real_w<W>(big);
  a.refresh_norms();
  a.gmax = big;
  return a;
}

// The larger magnitude of the parts (the measure of the running maximum).
template <class W> inline osj::real_t<W> partmax(W v) {
  if constexpr (osj::is_complex_v<W>) {
    const auto a = osj::fabs_(v.re), b = osj::fabs_(v.im);
    return a > b ? a : b;
  } else {
    return osj::fabs_(v);
  }
}

// Cosine of the angle between two columns, in binary128.
template <class W> inline double cosine(int m, const W *x, const W *y) {
  __float128 xr = 0, xi = 0, nx = 0, ny = 0;
  for (int i = 0; i < m; ++i) {
    if constexpr (osj::is_complex_v<W>) {
      const __float128 a = static_cast<__float128>(x[i].re), b = static_cast<__float128>(x[i].im),
                       c = static_cast<__float128>(y[i].re), d = static_cast<__float128>(y[i].im);
      xr += a * c + b * d;
      xi += a * d - b * c;
      nx += a * a + b * b;
      ny += c * c + d * d;
    } else {
      xr += static_cast<__float128>(x[i]) * static_cast<__float128>(y[i]);
      nx += static_cast<__float128>(x[i]) * static_cast<__float128>(x[i]);
      ny += static_cast<__float128>(y[i]) * static_cast<__float128>(y[i]);
    }
  }
  return static_cast<double>(sqrtq(xr * xr + xi * xi) / sqrtq(nx * ny));
}

}  // namespace fx

#endif  // PAIRS_FIXTURE_H
