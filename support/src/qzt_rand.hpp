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

namespace qzt::ran {

// Consecutive "no value" reports of the instruction before a draw fails,
// and admissibility tests before a draw gives up.  The least likely window
// (the largest exponent bound) admits one pattern in 2^11, so 2^20 tries
// fail by chance with probability below e^-500.
constexpr int kRetries = 128;
constexpr long kTries = 1L << 20;

template <class T> struct bits;
template <> struct bits<float> {
  using U = std::uint32_t;
  static constexpr int pmax = 251;  // largest exponent bound with a value
  static constexpr int pzero = -24; // from here on the lower bound is zero
};
template <> struct bits<double> {
  using U = std::uint64_t;
  static constexpr int pmax = 2043;
  static constexpr int pzero = -53;
};

// src(U &w) -> bool: one word, false when the source had none.  The bounds
// are compared on the encoding (magnitude bits as an unsigned integer,
// monotone in the value, NaN and infinity above every finite value), so no
// comparison of a NaN raises a flag.
template <class T, class Src> T safe(const int *fd, const int *p, Src &&src)
{
  using U = typename bits<T>::U;
  if (!fd || *fd < 0)
    return T(0);
  T lo = std::numeric_limits<T>::min();
  if (p) {
    if (*p > bits<T>::pmax) {
      errno = EDOM;
      return std::numeric_limits<T>::quiet_NaN();
    }
    lo = *p <= bits<T>::pzero ? T(0) : std::scalbn(lo, *p);
  }
  const T hi = std::numeric_limits<T>::max() / T(4);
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
