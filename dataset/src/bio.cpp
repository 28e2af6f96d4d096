// The width-independent body of the BIO_* data-set routines (bio.h): units
// and statuses are carried in 64 bits here, byte counts and offsets too.
#include "dataset/bio.h"

#include <cstdint>
#include <limits>
#include <string>

#include "rt.h"

namespace dataset::detail {

namespace {

// The run time's unit for U.  Units of the run time are int; a U outside
// that range names no open unit, and 0 is never a file's unit (the run time
// refuses to open one), so it stands for "not open".
int file_unit(std::int64_t u) {
  return u >= std::numeric_limits<int>::min() && u <= std::numeric_limits<int>::max()
             ? static_cast<int>(u)
             : 0;
}

[[noreturn]] void too_large(std::string_view what, std::int64_t m, std::int64_t n,
                            std::size_t size) {
  rt::error(rt::Err::no_memory, std::string(what) + ": an array of " + std::to_string(m) +
                                    " x " + std::to_string(n) + " elements of " +
                                    std::to_string(size) + " bytes exceeds the address space");
}

}  // namespace

int open(std::int64_t &u, std::string_view fn, std::string_view mode) {
  if (u < -1) return -1;
  const std::string name(rt::trim_right(fn));
  if (name.empty()) return -2;
  rt::OpenMode om;
  if (!rt::open_mode(mode, rt::ModeRule::exact, om)) return -3;
  int st;
  if (u == -1) {
    int unit = 0;
    st = rt::open_stream(name, om.status, om.action, unit);
    if (st == 0) u = unit;
  } else {
    st = rt::open_stream_on(file_unit(u), name, om.status, om.action);
  }
  rt::io_diagnostic("BIO_OPEN", st);
  return st;
}

int close(std::int64_t &u) {
  const int st = rt::close_unit(file_unit(u));
  if (st <= 0)
    u = -1;
  else
    rt::io_diagnostic("BIO_CLOSE", st);
  return st;
}

std::size_t span_bytes(std::int64_t m, std::int64_t n, std::int64_t ld, std::size_t size,
                       std::string_view what) {
  if (m <= 0 || n <= 0) return 0;
  // (N-1)*LD + M elements, each product and sum checked; the extent must
  // fit in ptrdiff_t, the largest object there can be.
  std::uint64_t elems, bytes;
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(n - 1), static_cast<std::uint64_t>(ld),
                             &elems) ||
      __builtin_add_overflow(elems, static_cast<std::uint64_t>(m), &elems) ||
      __builtin_mul_overflow(elems, static_cast<std::uint64_t>(size), &bytes) ||
      bytes > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
    too_large(what, m, n, size);
  return static_cast<std::size_t>(bytes);
}

int read(Name name, std::int64_t u, void *a, std::size_t bytes) {
  if (bytes == 0) return 0;
  const int st = rt::read_bytes(file_unit(u), a, bytes);
  rt::io_diagnostic(name.str(), st);
  return st;
}

int write(Name name, std::int64_t u, const void *a, std::size_t bytes) {
  if (bytes == 0) return 0;
  const int st = rt::write_bytes(file_unit(u), a, bytes);
  rt::io_diagnostic(name.str(), st);
  return st;
}

namespace {

// The columns of an M x N array with leading dimension LD through `move`
// (read or write of one column): one move when LD = M.  An end of file does
// not end the loop; a positive status does.
template <class P, class Move>
int by_columns(Name name, std::int64_t m, std::int64_t n, std::int64_t ld, P *a,
               std::size_t size, Move move) {
  const std::size_t extent = span_bytes(m, n, ld, size, name.str());
  if (extent == 0) return 0;
  if (ld == m) return move(a, extent);
  const std::size_t col = static_cast<std::size_t>(m) * size;
  const std::size_t step = static_cast<std::size_t>(ld) * size;
  int st = 0;
  for (std::int64_t j = 0; j < n; ++j) {
    st = move(a + static_cast<std::size_t>(j) * step, col);
    if (st > 0) break;
  }
  return st;
}

}  // namespace

int read_columns(Name name, std::int64_t u, std::int64_t m, std::int64_t n, std::int64_t ld,
                 void *a, std::size_t size) {
  return by_columns(name, m, n, ld, static_cast<unsigned char *>(a), size,
                    [&](unsigned char *p, std::size_t bytes) { return read(name, u, p, bytes); });
}

int write_columns(Name name, std::int64_t u, std::int64_t m, std::int64_t n, std::int64_t ld,
                  const void *a, std::size_t size) {
  return by_columns(name, m, n, ld, static_cast<const unsigned char *>(a), size,
                    [&](const unsigned char *p, std::size_t bytes) {
                      return write(name, u, p, bytes);
                    });
}

int read_low32(Name name, std::int64_t u, std::int64_t n, std::int32_t *a) {
  // One read per element, so that a failing element leaves it and those
  // after it untouched; an element that meets the end of the file receives
  // an unspecified value.
  int st = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    std::int64_t v = 0;
    st = read(name, u, &v, sizeof v);
    if (st > 0) break;
    a[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  return st;
}

}  // namespace dataset::detail
