// inisx.cpp: start-of-run initialisation xINISX.
#include "inisx.h"

#include "nrmf.h"

namespace osj {

// Checks the dimensions, then sets V to the identity, numbers the columns in ix, and fills sv with
// either column norms or zeros, as the entry value of info directs. info is overwritten with the
// status, so a caller must set it again before each call.
template <class W>
void inisx(const int &m, const int &n, const W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, int *ix, int &info) {
  using R = real_t<W>;
  const int d = info;
  // The checks run from the last argument to the first, so the earliest bad argument is the one
  // reported: m=5, n=3, ldg=4, ldv=2 sets -6 here and then -4 below.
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
  // Also stops on a negative entry value that none of the checks replaced.
  if (info < 0) return;
  if (n > 0) {
    W zero{}, one{};
    // cplx is a plain aggregate, so only re is set; im is already zero from the {} initialisation.
    if constexpr (is_complex_v<W>) {
      one.re = R(1);
    } else {
      one = R(1);
    }
    // Rows n to ldv-1 of each column are padding and are left untouched.
    for (int j = 0; j < n; ++j) {
      W *col = v + at(0, j, ldv);
      for (int i = 0; i < n; ++i) col[i] = zero;
      col[j] = one;
    }
    for (int k = 0; k < n; ++k) ix[k] = k + 1;
    // d can only be zero or positive here, since negative values have already returned.
    if (d != 0) {
      for (int k = 0; k < n; ++k) sv[k] = nrmf<W>(m, g + at(0, k, ldg));
    } else {
      for (int k = 0; k < n; ++k) sv[k] = R(0);
    }
  }
  info = 0;
}

#define OSJ_INST(W)                                                          \
  template void inisx<W>(const int &, const int &, const W *, const int &,   \
                         W *, const int &, real_t<W> *, int *, int &);
OSJ_EACH_W(OSJ_INST)
#undef OSJ_INST

}  // namespace osj

extern "C" {
void SINISX(const int *m, const int *n, const float *g, const int *ldg,
            float *v, const int *ldv, float *sv, int *ix, int *info) {
  osj::inisx<float>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
void DINISX(const int *m, const int *n, const double *g, const int *ldg,
            double *v, const int *ldv, double *sv, int *ix, int *info) {
  osj::inisx<double>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
void XINISX(const int *m, const int *n, const __float128 *g, const int *ldg,
            __float128 *v, const int *ldv, __float128 *sv, int *ix,
            int *info) {
  osj::inisx<__float128>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
void CINISX(const int *m, const int *n, const osj::cplx<float> *g,
            const int *ldg, osj::cplx<float> *v, const int *ldv, float *sv,
            int *ix, int *info) {
  osj::inisx<osj::cplx<float>>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
void ZINISX(const int *m, const int *n, const osj::cplx<double> *g,
            const int *ldg, osj::cplx<double> *v, const int *ldv, double *sv,
            int *ix, int *info) {
  osj::inisx<osj::cplx<double>>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
void WINISX(const int *m, const int *n, const osj::cplx<__float128> *g,
            const int *ldg, osj::cplx<__float128> *v, const int *ldv,
            __float128 *sv, int *ix, int *info) {
  osj::inisx<osj::cplx<__float128>>(*m, *n, g, *ldg, v, *ldv, sv, ix, *info);
}
}
