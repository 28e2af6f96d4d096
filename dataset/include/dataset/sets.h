// sets.h: what a program needs around its data sets: zeroed arrays, opens
// and closes that stop with a label naming the data set, whole-array
// transfers of any element count, and the sign vector (suffix .J).
//
// Labels: a data set FILE<sfx> (sfx such as ".YU") stops with "OPEN(YU)",
// "READ(YU)", "WRITE(YU)" or "CLOSE(YU)": the suffix without its dot.
#ifndef QZT_DATASET_SETS_H
#define QZT_DATASET_SETS_H

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "dataset/bfopen.h"
#include "q128.h"
#include "qzt/cx.h"
#include "rt.h"

namespace dataset {

struct FreeDeleter {
  void operator()(void *p) const { std::free(p); }
};
template <class T>
using Buf = std::unique_ptr<T[], FreeDeleter>;

// `count` zeroed elements of `size` bytes (at least one byte is allocated);
// a size beyond the address space or a failed allocation is the run-time
// error "no memory", naming the array `what`.
void *alloc_zeroed_bytes(std::uint64_t count, std::size_t size, const char *what);

template <class T>
Buf<T> alloc_zeroed(std::uint64_t count, const char *what) {
  static_assert(std::is_trivially_copyable_v<T>);
  return Buf<T>(static_cast<T *>(alloc_zeroed_bytes(count, sizeof(T), what)));
}

// BFOPEN of `name` in `mode`: the unit, or a stop with `label` on any
// nonzero status.
int open_or_stop(const std::string &name, const char *mode, const std::string &label);
// Closes the unit: a stop with `label` on a nonzero status.
void close_or_stop(int unit, const std::string &label);

// Stops with "<step>(<sfx without dot>)", as "READ(YX)" for step "READ" and
// sfx ".YX".
[[noreturn]] void stop_set(const char *step, const char *sfx);

// Opens base + sfx with `mode`; stops with "OPEN(<sfx without dot>)".
int open_set(const std::string &base, const char *sfx, const char *mode);
// Closes the unit of base + sfx; stops with "CLOSE(<sfx without dot>)".
void close_set(int unit, const char *sfx);

// The largest element count of one call with a 32-bit count.
inline constexpr std::int64_t kChunk = std::numeric_limits<std::int32_t>::max();

namespace detail {
// One transfer of `count` elements of `size` bytes at the unit's position:
// 0 for count 0 (nothing moves), else the run time's status.
int read_elements(int unit, void *a, std::int64_t count, std::size_t size);
int write_elements(int unit, const void *a, std::int64_t count, std::size_t size);

// Element types laid out as a complex binary128 value: real part, then
// imaginary part.
// A real binary128 element: the platform's type or crmath's value type
// (the same 16 bytes).
template <class T>
inline constexpr bool is_real_quad_v = std::is_same_v<T, __float128> || std::is_same_v<T, crq::q128>;
template <class T>
concept ComplexQuad = sizeof(T) == 2 * sizeof(__float128) && requires(T &t) {
  requires is_real_quad_v<std::remove_cvref_t<decltype(t.re)>>;
  requires is_real_quad_v<std::remove_cvref_t<decltype(t.im)>>;
};
template <class T>
inline constexpr bool is_quad_v = is_real_quad_v<T> || ComplexQuad<T>;
}  // namespace detail

// One whole-array transfer of `count` elements at the unit's position
// (read, or write when `write`).  Binary128 elements (real, or complex)
// go through XBRD1/XBWR1 (WBRD1/WBWR1) in parts of at most kChunk elements;
// other elements in one transfer of their bytes.  Returns the first nonzero
// status, or 0.
template <class T>
int transfer(int unit, T *a, std::int64_t count, bool write) {
  static_assert(std::is_trivially_copyable_v<T>);
  if constexpr (detail::is_quad_v<T>) {
    for (std::int64_t done = 0; done < count;) {
      const std::int32_t n = static_cast<std::int32_t>(count - done < kChunk ? count - done : kChunk);
      const std::int32_t u = unit;
      std::int32_t st = 0;
      if constexpr (detail::is_real_quad_v<T>) {
        if (write)
          XBWR1(u, n, reinterpret_cast<__float128 *>(a + done), st);
        else
          XBRD1(u, n, reinterpret_cast<__float128 *>(a + done), st);
      } else {
        auto *w = reinterpret_cast<qzt::cx<__float128> *>(a + done);
        if (write)
          WBWR1(u, n, w, st);
        else
          WBRD1(u, n, w, st);
      }
      if (st != 0) return st;
      done += n;
    }
    return 0;
  } else {
    return write ? detail::write_elements(unit, a, count, sizeof(T))
                 : detail::read_elements(unit, a, count, sizeof(T));
  }
}

// Zeroing of binary128 arrays (real or complex) by QCLEAR/YCLEAR in parts
// of at most kChunk elements.
template <class T>
void clear(T *a, std::int64_t count) {
  static_assert(detail::is_quad_v<T>, "clear() zeroes binary128 arrays");
  for (std::int64_t done = 0; done < count;) {
    const std::int32_t n = static_cast<std::int32_t>(count - done < kChunk ? count - done : kChunk);
    if constexpr (detail::is_real_quad_v<T>)
      QCLEAR(n, reinterpret_cast<__float128 *>(a + done));
    else
      YCLEAR(n, reinterpret_cast<qzt::cx<__float128> *>(a + done));
    done += n;
  }
}

// Reads `count` elements from base + sfx, opened with "RO": stops with
// "OPEN(<sfx>)", "READ(<sfx>)" (also for a short data set) or "CLOSE(<sfx>)".
template <class T>
void read_set(const std::string &base, const char *sfx, T *a, std::int64_t count) {
  const int u = open_set(base, sfx, "RO");
  if (transfer(u, a, count, false) != 0) stop_set("READ", sfx);
  close_set(u, sfx);
}

// The data set `name` opened with "RO" (a stop with `open_label` when that
// fails), then an array of `count` zeroed elements allocated (named `what`
// in the run-time error of a failed allocation), read whole (stop
// `read_label`, also for a short data set) and the unit closed (stop
// `close_label`): the open comes first, so a missing data set is reported
// whatever its size.
template <class T>
Buf<T> read_new(const std::string &name, std::int64_t count, const char *what,
                const std::string &open_label, const std::string &read_label,
                const std::string &close_label) {
  const int u = open_or_stop(name, "RO", open_label);
  Buf<T> a = alloc_zeroed<T>(static_cast<std::uint64_t>(count), what);
  if (transfer(u, a.get(), count, false) != 0) rt::stop(read_label);
  close_or_stop(u, close_label);
  return a;
}

// read_new of base + sfx with the labels "OPEN(<sfx>)", "READ(<sfx>)",
// "CLOSE(<sfx>)".
template <class T>
Buf<T> read_new_set(const std::string &base, const char *sfx, std::int64_t count,
                    const char *what) {
  const std::string tag = std::string("(") + (sfx + 1) + ")";
  return read_new<T>(base + sfx, count, what, "OPEN" + tag, "READ" + tag, "CLOSE" + tag);
}

// Writes `count` elements to base + sfx, opened with "WO": stops with
// "OPEN(<sfx>)", "WRITE(<sfx>)" or "CLOSE(<sfx>)".
template <class T>
void write_set(const std::string &base, const char *sfx, T *a, std::int64_t count) {
  const int u = open_set(base, sfx, "WO");
  if (transfer(u, a, count, true) != 0) stop_set("WRITE", sfx);
  close_set(u, sfx);
}

// The number JPOS of leading +1 entries of the sign vector J(1..N) when
// every further entry is -1 (J = [+I, -I]); -1 otherwise.
std::int64_t sign_jpos(const std::int64_t *j, std::int64_t n);

// The sign vector data set `name`: opened with "RO", N entries read, closed
// (stops "OPEN(J)", "READ(J)", "CLOSE(J)"), then its JPOS; a vector that is
// not [+I, -I] stops with "J not [+I,-I]".
std::int32_t read_jpos(const std::string &name, std::int32_t n);

}  // namespace dataset

#endif  // QZT_DATASET_SETS_H
