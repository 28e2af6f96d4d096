// inisx.cpp: start-of-run initialisation xINISX.
#include "inisx.h"

#include "nrmf.h"

namespace osj {

// Checks the dimensions, then writes the identity to V and the identity order to IX, and fills SV
// with column norms or zeros as INFO asks on entry.
template <class W>
void inisx(const int &m, const int &n, const W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, int *ix, int &info) {
  using R = real_t<W>;
  const int d = info;
  // Later tests overwrite earlier ones, so the lowest-numbered bad argument wins: M=3, N=2, LDG=2,
  // LDV=1 sets -6, then -4.
  if (ldv < n) info = -6;
  if (n < 0) {
    info = -2;
  } else if (ldg < m) {
    info = -4;
  }
  if (m < 0) {
    info = -1;
    return;
  }
  // Also stops on a negative INFO passed in with valid dimensions.
  if (info < 0) return;
  if (n > 0) {
    W zero{}, one{};
    if constexpr (is_complex_v<W>) {
      one.re = R(1);
    } else {
      one = R(1);
    }
    for (int j = 0; j < n; ++j) {
      W *col = v + at(0, j, ldv);
      for (int i = 0; i < n; ++i) col[i] = zero;
      col[j] = one;
    }
    // Column numbers are 1-based; cnrmf subtracts 1 from them.
    for (int k = 0; k < n; ++k) ix[k] = k + 1;
    if (d != 0) {
      for (int k = 0; k < n; ++k) sv[k] = nrmf<W>(m, g + at(0, k, ldg));
    } else {
      for (int k = 0; k < n; ++k) sv[k] = R(0);
    }
  }
  // Replaces the nonzero request; an infinite norm is not reported here.
  info = 0;
}

#define QZT_INISX_INSTANTIATE(NAME, W)                                                       \
  template void inisx<W>(const int &, const int &, const W *, const int &, W *, const int &, \
                         real_t<W> *, int *, int &);
QZT_INISX_ENTRIES(QZT_INISX_INSTANTIATE)

}  // namespace osj

#define QZT_INISX_DEFINE(NAME, W)                           \
  extern "C" QZT_INISX_SIGNATURE(NAME, W) {                 \
    osj::inisx<W>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info); \
  }
QZT_INISX_ENTRIES(QZT_INISX_DEFINE)
