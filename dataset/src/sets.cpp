// Program-side helpers around the data sets (sets.h): zeroed arrays,
// labelled opens and closes, element transfers and the sign vector.
#include "dataset/sets.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "dataset/bio.h"
#include "rt.h"

namespace dataset {

void *alloc_zeroed_bytes(std::uint64_t count, std::size_t size, const char *what) {
  // Dividing the limit keeps the test itself from overflowing: with a 64-bit size_t and 16-byte
  // elements, a count of 2^60 is refused and 2^60 - 1 passes.
  if (count > std::numeric_limits<std::size_t>::max() / size)
    rt::error(rt::Err::no_memory, std::string("array ") + what + " is too large");
  // calloc may return null for a zero count, which the next test would take for a failed
  // allocation, so one element is requested instead.
  void *p = std::calloc(count == 0 ? 1 : static_cast<std::size_t>(count), size);
  if (p == nullptr) rt::error(rt::Err::no_memory, std::string("cannot allocate array ") + what);
  return p;
}

int open_or_stop(const std::string &name, const char *mode, const std::string &label) {
  std::int32_t unit = 0, st = 0;
  // BFOPEN sets unit only when st is 0; a blank name (-1) and a bad mode (-2) stop with the same
  // label as a failed open.
  BFOPEN(name.data(), mode, unit, st, name.size(), std::strlen(mode));
  if (st != 0) rt::stop(label);
  return unit;
}

void close_or_stop(int unit, const std::string &label) {
  if (rt::close_unit(unit) != 0) rt::stop(label);
}

void stop_set(const char *step, const char *sfx) {
  // sfx + 1 skips the dot, so sfx must hold at least one character.
  rt::stop(std::string(step) + "(" + (sfx + 1) + ")");
}

int open_set(const std::string &base, const char *sfx, const char *mode) {
  return open_or_stop(base + sfx, mode, std::string("OPEN(") + (sfx + 1) + ")");
}

void close_set(int unit, const char *sfx) {
  close_or_stop(unit, std::string("CLOSE(") + (sfx + 1) + ")");
}

namespace detail {

int read_elements(int unit, void *a, std::int64_t count, std::size_t size) {
  // With one column the extent is 0 * count + count elements, so span_bytes serves as an
  // overflow-checked count * size, and gives 0 for count <= 0.
  const std::size_t bytes = span_bytes(count, 1, count, size, "read");
  return bytes == 0 ? 0 : rt::read_bytes(unit, a, bytes);
}

int write_elements(int unit, const void *a, std::int64_t count, std::size_t size) {
  const std::size_t bytes = span_bytes(count, 1, count, size, "write");
  return bytes == 0 ? 0 : rt::write_bytes(unit, a, bytes);
}

}  // namespace detail

std::int64_t sign_jpos(const std::int64_t *j, std::int64_t n) {
  std::int64_t k = 0;
  while (k < n && j[k] == 1) ++k;
  // {1, 1, -1} gives 2, {1, -1, 1} gives -1, and an empty vector gives 0.
  for (std::int64_t i = k; i < n; ++i)
    if (j[i] != -1) return -1;
  return k;
}

std::int32_t read_jpos(const std::string &name, std::int32_t n) {
  const int u = open_or_stop(name, "RO", "OPEN(J)");
  Buf<std::int64_t> js = alloc_zeroed<std::int64_t>(static_cast<std::uint64_t>(n), "J");
  if (detail::read_elements(u, js.get(), n, sizeof(std::int64_t)) != 0) rt::stop("READ(J)");
  close_or_stop(u, "CLOSE(J)");
  const std::int64_t jpos = sign_jpos(js.get(), n);
  if (jpos < 0) rt::stop("J not [+I,-I]");
  // The narrowing loses nothing, since jpos lies between 0 and n.
  return static_cast<std::int32_t>(jpos);
}

}  // namespace dataset
