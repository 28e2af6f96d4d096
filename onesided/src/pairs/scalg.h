// scalg.h: power-of-two scaling of the matrix xSCALG.
//
//   scalg<W>(M, N, G, LDG, GMAX, GS, INFO)
//   INFO in: the mode; a negative value is first replaced by -INFO-1 and
//   written back.  Mode 0 scans G for its largest magnitude GMAX, rejects a
//   non-finite entry and scales G up or down so that GMAX lies just below
//   LIMIT = 2^(e(H/(c*M))-1) (H for M = 1).  A mode above 0 takes GMAX from
//   the caller and only scales down, when GMAX > LIMIT.  Complex members
//   measure parts separately with c = 5 when INFO was negative on entry,
//   moduli with c = 3 otherwise; real members use c = 3.
//   INFO out: 0 nothing changed; k > 0 G and GMAX multiplied by 2^-k (or
//   2^+k in the scan mode) and GS changed by that exponent; -1 M < 0,
//   -2 N < 0, -4 LDG < M, -3 a non-finite entry (scan) or a non-finite
//   GMAX (rescale); G unchanged on every failure.
#ifndef OSJ_SCALG_H
#define OSJ_SCALG_H

#include "osj_types.h"

namespace osj {

template <class W>
void scalg(const int &m, const int &n, W *g, const int &ldg, real_t<W> &gmax,
           int &gs, int &info);

// The bound LIMIT of scalg<W> for M >= 1 rows: H, the largest finite value,
// when M = 1, else 2^(e(q)-1), q = H/(c*M), with c = 5 for the complex
// members in a mode given as a negative INFO (parts measured separately), 3
// otherwise; its exponent e(LIMIT) in ELIM.  A rescale mode scales G
// exactly when GMAX > LIMIT.
template <class W>
inline real_t<W> scalg_limit(int m, bool neg, int &elim) {
  using R = real_t<W>;
  using T = rtraits<R>;
  const R h = T::huge();
  if (m == 1) {
    elim = T::emax;
    return h;
  }
  const R c = (is_complex_v<W> && neg) ? R(5) : R(3);
  const R q = h / (c * static_cast<R>(m));
  elim = expo(q);
  return scal2(R(1), elim - 1);
}

}  // namespace osj

// The named entry points, full names first; every argument by pointer.
// Defined in scalg.cpp through this list, which also instantiates scalg<W>.
#define QZT_SCALG_ENTRIES(X)   \
  X(SSCALG, float)             \
  X(DSCALG, double)            \
  X(XSCALG, crq::q128)        \
  X(CSCALG, osj::cplx<float>)  \
  X(ZSCALG, osj::cplx<double>) \
  X(WSCALG, osj::cplx<crq::q128>)
#define QZT_SCALG_SIGNATURE(NAME, W)                                                         \
  void NAME(const int *m, const int *n, W *g, const int *ldg, osj::real_t<W> *gmax, int *gs, \
            int *info)
#define QZT_SCALG_DECLARE(NAME, W) QZT_SCALG_SIGNATURE(NAME, W);
extern "C" {
QZT_SCALG_ENTRIES(QZT_SCALG_DECLARE)
}

#endif  // OSJ_SCALG_H
