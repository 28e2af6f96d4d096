// qzt_rand.hpp: the draw of a random finite value from a source of random
// words, separate from the hardware instruction so that any source (a
// failing or stuck one included) can be tried.
#ifndef QZT_RAND_HPP
#define QZT_RAND_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "qzt/fp.h"

namespace qzt::ran {

// Consecutive "no value" reports of the instruction before a draw fails,
// and admissibility tests before a draw gives up.  The least likely window
// (the largest exponent bound) admits one pattern in 2^11, so 2^20 tries
// fail by chance with probability below e^-500.
constexpr int kRetries = 128;
constexpr long kTries = 1L << 20;

// src(U &w) -> bool: one word, false when the source had none.  The bounds
// are compared on the encoding (magnitude bits as an unsigned integer,
// monotone in the value, NaN and infinity above every finite value), so no
// comparison of a NaN raises a flag.
template <class T, class Src> T safe(const int *fd, const int *p, Src &&src)
{
  using F = qzt::fp<T>;
  using U = typename F::bits_t;
  // The largest exponent bound that leaves a value (the binade of max/4
  // above that of the smallest normal), and the bound from which the
  // scaled lower bound rounds to zero.
  constexpr int pmax = (F::max_exp - 3) - (F::min_exp - 1);
  constexpr int pzero = -F::digits;
  if (!fd || *fd < 0)
    return T(0);
  T lo = F::norm;
  if (p) {
    if (*p > pmax) {
      errno = EDOM;
      return std::numeric_limits<T>::quiet_NaN();
    }
    lo = *p <= pzero ? T(0) : std::scalbn(lo, *p);
  }
  const T hi = F::huge / T(4);
  U ulo, uhi;
  std::memcpy(&ulo, &lo, sizeof lo);
  std::memcpy(&uhi, &hi, sizeof hi);
  const U mag = U(~U(0)) >> 1;
  for (long t = 0; t < kTries; ++t) {
    U w;
    int r = 0;
    while (!src(w))
      if (++r == kRetries) {
        errno = EIO;
        return std::numeric_limits<T>::quiet_NaN();
      }
    const U a = w & mag;
    if (a >= ulo && a <= uhi) {
      T x;
      std::memcpy(&x, &w, sizeof x);
      return x;
    }
  }
  errno = EIO;
  return std::numeric_limits<T>::quiet_NaN();
}

}  // namespace qzt::ran

#endif  // QZT_RAND_HPP
