// alloc.h: zeroed arrays of the generators and checkers, from the data-set
// module: the element count m*n is formed with an overflow check, and a size
// beyond the address space or a failed allocation is the run-time error "no
// memory" (6).
#ifndef GEN_ALLOC_H
#define GEN_ALLOC_H

#include <limits>

#include "dataset/sets.h"
#include "gentypes.h"

namespace gen_common {

template <class T>
using Array = dataset::Buf<T>;

// m*n zeroed elements of T (m, n >= 0); `what` names the array in the
// diagnostic.
template <class T>
Array<T> zeroed(i64 m, i64 n, const char *what) {
  const unsigned __int128 count =
      static_cast<unsigned __int128>(m < 0 ? 0 : m) * static_cast<unsigned __int128>(n < 0 ? 0 : n);
  const std::uint64_t c = count > std::numeric_limits<std::uint64_t>::max()
                              ? std::numeric_limits<std::uint64_t>::max()
                              : static_cast<std::uint64_t>(count);
  return dataset::alloc_zeroed<T>(c, what);
}
template <class T>
Array<T> zeroed(i64 n, const char *what) {
  return zeroed<T>(n, 1, what);
}

}  // namespace gen_common

#endif  // GEN_ALLOC_H
