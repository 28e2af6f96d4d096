// nrmf.cpp: vector norm xNRMF and column norms xCNRMF.
#include "nrmf.h"

namespace osj {

namespace {
// Recursive halving: the first half is the longer one when n is odd.
template <class W> real_t<W> nrm(int n, const W *x) {
  using R = real_t<W>;
  using T = rtraits<R>;
  if constexpr (is_complex_v<W>) {
    if (n == 1) return T::hypot(x[0].re, x[0].im);
  } else {
    if (n == 1) return fabs_(x[0]);
    // The real case stops at two elements because one hypot on the raw values already ignores
    // their signs.
    if (n == 2) return T::hypot(x[0], x[1]);
  }
  // For n = 5 this gives 3 and 2. Any n of 2 or more leaves both halves non-empty, so the
  // recursion ends provided the caller passes n >= 1.
  const int h = n - n / 2;
  return T::hypot(nrm(h, x), nrm(n / 2, x + h));
}
}  // namespace

template <class W>
real_t<W> nrmf(const int &n, const W *x) {
  using R = real_t<W>;
  // Negative zero compares equal to the empty vector's zero, so only the sign bit tells the error
  // apart.
  if (n < 0) return -R(0);
  if (n == 0) return R(0);
  return nrm(n, x);
}

template <class W>
void cnrmf(const int &m, const int &n, const W *g, const int &ldg,
           real_t<W> *sv, const int *ix, int &info) {
  using R = real_t<W>;
  // Later tests overwrite earlier ones, so the failing argument that comes first in the list is
  // reported.
  info = (ldg < m) ? -4 : 0;
  if (n < 0) info = -2;
  if (m < 0) info = -1;
  if (info < 0) return;
  const R h = rtraits<R>::huge();
  for (int k = 0; k < n; ++k) {
    sv[k] = nrmf<W>(m, g + at(0, ix[k] - 1, ldg));
    // The negated test also catches NaN. The loop carries on, so with columns 3 and 7 bad INFO
    // ends as 7.
    if (!(sv[k] <= h)) info = k + 1;
  }
}

#define QZT_NRMF_INSTANTIATE(NAME, W) template real_t<W> nrmf<W>(const int &, const W *);
QZT_NRMF_ENTRIES(QZT_NRMF_INSTANTIATE)
#define QZT_CNRMF_INSTANTIATE(NAME, W)                                                  \
  template void cnrmf<W>(const int &, const int &, const W *, const int &, real_t<W> *, \
                         const int *, int &);
QZT_CNRMF_ENTRIES(QZT_CNRMF_INSTANTIATE)

}  // namespace osj

#define QZT_NRMF_DEFINE(NAME, W) \
  extern "C" QZT_NRMF_SIGNATURE(NAME, W) { return osj::nrmf<W>(*n, x); }
QZT_NRMF_ENTRIES(QZT_NRMF_DEFINE)
#define QZT_CNRMF_DEFINE(NAME, W) \
  extern "C" QZT_CNRMF_SIGNATURE(NAME, W) { osj::cnrmf<W>(*m, *n, g, *ldg, sv, ix, *info); }
QZT_CNRMF_ENTRIES(QZT_CNRMF_DEFINE)
