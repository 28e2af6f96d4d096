// ?SCALA: power-of-two scaling of the lower triangle of A.  See scale.h.
#include <cstdint>
#include <limits>

#include "scale.h"
#include "scale2.h"

namespace tsj {

namespace {

// B: HUGE for N = 1, else the largest power of two not above HUGE/(9N),
// the quotient formed in the real type.
template <class R> R bound(int n) {
  const R huge = fp<R>::huge;
  if (n == 1) return huge;
  const R q = huge / (static_cast<R>(n) * R(9));
  return scal2(R(1), expo(q) - 1);
}

template <class W> void scale_lower(int n, W *a, int lda, int k) {
  for (int j = 0; j < n; ++j) osj::scale_vec(static_cast<std::ptrdiff_t>(n - j), a + at(j, j, lda), k);
}

}  // namespace

template <class W>
void scala(int n, W *a, int lda, real_t<W> &amax, int &s, int &info) {
  using R = real_t<W>;
  if (lda < n) info = -3;
  if (n < 0) {
    info = -1;
    return;
  }
  if (info < 0 || n == 0) return;
  const int mode = info;
  if (mode == 0) {
    const R huge = fp<R>::huge;
    R mx = 0;
    for (int j = 0; j < n; ++j)
      for (int i = j; i < n; ++i) {
        const R m = modulus(a[at(i, j, lda)]);
        if (!(m <= huge)) {
          amax = mx;
          info = -3;
          return;
        }
        mx = m > mx ? m : mx;
      }
    amax = mx;
  }
  const R b = bound<R>(n);
  int k = 0;
  if (amax > b) {
    // An infinite AMAX (an entry overflowed) has no exponent to scale by.
    if (!(amax <= fp<R>::huge)) {
      info = -3;
      return;
    }
    k = expo(b) - expo(amax) - 1;  // < 0
  } else if (mode == 0 && amax < b) {
    k = expo(b) - expo(amax) - 1;  // >= 0 unless N = 1 near HUGE
    if (k < 0) k = 0;
  }
  // S stays a 32-bit integer, and the unscaled matrix A 2^-S within the
  // range of the next higher type, in which its values are formed: without
  // this floor S would fall for ever while hyperbolic steps on an input that
  // is not positive definite grow A without end.
  const std::int64_t s_new = static_cast<std::int64_t>(s) + k;
  if (s_new > std::numeric_limits<std::int32_t>::max() ||
      (k < 0 && s_new < expo(b) - 1 - fp<real_t<wider_t<W>>>::max_exp)) {
    info = -3;
    return;
  }
  info = k < 0 ? -k : k;
  if (k == 0) return;
  scale_lower(n, a, lda, k);
  amax = scal2(amax, k);
  s += k;
}

#define QZT_SCALA_INSTANTIATE(NAME, W) template void scala<W>(int, W *, int, real_t<W> &, int &, int &);
QZT_SCALA_ENTRIES(QZT_SCALA_INSTANTIATE)

}  // namespace tsj

#define QZT_SCALA_DEFINE(NAME, W) \
  extern "C" QZT_SCALA_SIGNATURE(NAME, W) { tsj::scala<W>(*n, a, *lda, *amax, *s, *info); }
QZT_SCALA_ENTRIES(QZT_SCALA_DEFINE)
