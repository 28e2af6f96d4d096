// alloc.h: zeroed arrays of the generators and checkers.  The byte size is
// formed with an overflow check; a size beyond the address space or a failed
// allocation is the run-time error "no memory" (6).
#ifndef TDATA_ALLOC_H
#define TDATA_ALLOC_H

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "rt.h"
#include "tdata.h"

namespace tdata {

struct FreeDeleter {
  void operator()(void *p) const { std::free(p); }
};
template <class T>
using Array = std::unique_ptr<T[], FreeDeleter>;

// m*n zeroed elements of T (m, n >= 0); `what` names the array in the
// diagnostic.
template <class T>
Array<T> zeroed(i64 m, i64 n, const char *what) {
  const unsigned __int128 count =
      static_cast<unsigned __int128>(m < 0 ? 0 : m) * static_cast<unsigned __int128>(n < 0 ? 0 : n);
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(T) / 2)
    rt::error(rt::Err::no_memory, std::string("array ") + what + " is too large");
  void *p = std::calloc(count == 0 ? 1 : static_cast<std::size_t>(count), sizeof(T));
  if (p == nullptr) rt::error(rt::Err::no_memory, std::string("cannot allocate array ") + what);
  return Array<T>(static_cast<T *>(p));
}
template <class T>
Array<T> zeroed(i64 n, const char *what) {
  return zeroed<T>(n, 1, what);
}

}  // namespace tdata

#endif  // TDATA_ALLOC_H
