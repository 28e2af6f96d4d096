// nrmf.cpp: vector norm xNRMF and column norms xCNRMF.
#include "nrmf.h"

namespace osj {

namespace {
// Recursive halving: the first half is the longer one when n is odd.
template <class W> real_t<W> nrm(int n, const W *x) {
  using R = real_t<W>;
  using T = rtraits<R>;
  // A complex entry needs one hypotenuse for its own modulus, so two entries go through the split
  // below as 1 + 1.
  if constexpr (is_complex_v<W>) {
    if (n == 1) return T::hypot(x[0].re, x[0].im);
  } else {
    // The absolute value keeps the result non-negative when the recursion ends on a single real
    // entry.
    if (n == 1) return fabs_(x[0]);
    if (n == 2) return T::hypot(x[0], x[1]);
  }
  // For n = 5 this gives h = 3, so the halves are 3 and 2, and the 3 splits again into 2 and 1.
  // Needs n >= 1: with n = 0 both halves stay empty and the recursion would not end. The split
  // fixes the order of the roundings, so changing it can change the last bits of a norm.
  const int h = n - n / 2;
  return T::hypot(nrm(h, x), nrm(n / 2, x + h));
}
}  // namespace

template <class W>
real_t<W> nrmf(const int &n, const W *x) {
  using R = real_t<W>;
  // Negative zero compares equal to 0, so only its sign bit tells a caller that n was negative.
  if (n < 0) return -R(0);
  if (n == 0) return R(0);
  return nrm(n, x);
}

template <class W>
void cnrmf(const int &m, const int &n, const W *g, const int &ldg,
           real_t<W> *sv, const int *ix, int &info) {
  using R = real_t<W>;
  // Later checks overwrite earlier ones, so a negative M wins over a negative N, and that over a
  // short LDG.
  info = (ldg < m) ? -4 : 0;
  if (n < 0) info = -2;
  if (m < 0) info = -1;
  if (info < 0) return;
  const R h = rtraits<R>::huge();
  for (int k = 0; k < n; ++k) {
    // IX holds 1-based column numbers, hence the -1; sv is indexed by position k, not by column.
    sv[k] = nrmf<W>(m, g + at(0, ix[k] - 1, ldg));
    // The negated comparison also catches NaN, which fails every ordering. The loop goes on, so
    // with bad norms at positions 2 and 5 info ends as 5.
    if (!(sv[k] <= h)) info = k + 1;
  }
}

#define OSJ_INST(W)                                                           \
  template real_t<W> nrmf<W>(const int &, const W *);                        \
  template void cnrmf<W>(const int &, const int &, const W *, const int &,    \
                         real_t<W> *, const int *, int &);
OSJ_EACH_W(OSJ_INST)
#undef OSJ_INST

}  // namespace osj

extern "C" {
float SNRMF(const int *n, const float *x) { return osj::nrmf<float>(*n, x); }
double DNRMF(const int *n, const double *x) { return osj::nrmf<double>(*n, x); }
__float128 XNRMF(const int *n, const __float128 *x) {
  return osj::nrmf<__float128>(*n, x);
}
float CNRMF(const int *n, const osj::cplx<float> *x) {
  return osj::nrmf<osj::cplx<float>>(*n, x);
}
double ZNRMF(const int *n, const osj::cplx<double> *x) {
  return osj::nrmf<osj::cplx<double>>(*n, x);
}
__float128 WNRMF(const int *n, const osj::cplx<__float128> *x) {
  return osj::nrmf<osj::cplx<__float128>>(*n, x);
}
void SCNRMF(const int *m, const int *n, const float *g, const int *ldg,
            float *sv, const int *ix, int *info) {
  osj::cnrmf<float>(*m, *n, g, *ldg, sv, ix, *info);
}
void DCNRMF(const int *m, const int *n, const double *g, const int *ldg,
            double *sv, const int *ix, int *info) {
  osj::cnrmf<double>(*m, *n, g, *ldg, sv, ix, *info);
}
void XCNRMF(const int *m, const int *n, const __float128 *g, const int *ldg,
            __float128 *sv, const int *ix, int *info) {
  osj::cnrmf<__float128>(*m, *n, g, *ldg, sv, ix, *info);
}
// M and LDG count complex entries, while SV receives real norms.
void CCNRMF(const int *m, const int *n, const osj::cplx<float> *g,
            const int *ldg, float *sv, const int *ix, int *info) {
  osj::cnrmf<osj::cplx<float>>(*m, *n, g, *ldg, sv, ix, *info);
}
void ZCNRMF(const int *m, const int *n, const osj::cplx<double> *g,
            const int *ldg, double *sv, const int *ix, int *info) {
  osj::cnrmf<osj::cplx<double>>(*m, *n, g, *ldg, sv, ix, *info);
}
void WCNRMF(const int *m, const int *n, const osj::cplx<__float128> *g,
            const int *ldg, __float128 *sv, const int *ix, int *info) {
  osj::cnrmf<osj::cplx<__float128>>(*m, *n, g, *ldg, sv, ix, *info);
}
}
