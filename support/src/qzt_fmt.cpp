// qzt_fmt.cpp: fixed-width scientific text of single and double values,
// "%# -16.9E" with at least two exponent digits (16 characters) and
// "%# -25.17E" with three (25 characters).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "qzt_sys.h"

namespace {

// Formats x into buf (size bytes, zeroed first) and widens the exponent to
// `digits` digits by inserting zeros after its sign; a text without an 'E'
// (an infinity or a NaN) stays blank-padded to the field width.
char *format(char *buf, std::size_t size, const char *fmt, double x, std::size_t digits)
{
  if (!buf)
    return nullptr;
  std::memset(buf, 0, size);
  const int n = std::snprintf(buf, size, fmt, x);
  if (n <= 0 || std::size_t(n) >= size)
    return nullptr;
  char *e = std::strchr(buf, 'E');
  if (!e)
    return buf;
  std::size_t len = std::strlen(buf);
  while (len && buf[len - 1] == ' ')
    buf[--len] = '\0';
  char *d = e + 2;  // first exponent digit, after the sign
  std::size_t have = std::strlen(d);
  while (have < digits && len + 1 < size) {
    std::memmove(d + 1, d, have + 1);
    *d = '0';
    ++have;
    ++len;
  }
  return buf;
}

// binary32: "%# -16.9E" (16 characters, two exponent digits); binary64:
// "%# -25.17E" with three exponent digits (25 characters).
template <class T> char *format_as(char *buf, T x)
{
  if constexpr (std::is_same_v<T, float>)
    return format(buf, 17, "%# -16.9E", double(x), 2);
  else
    return format(buf, 26, "%# -25.17E", x, 3);
}

}  // namespace

extern "C" {

#define QZT_TOA_DEFINE(NAME, T) \
  QZT_TOA_SIGNATURE(NAME, T) { return format_as<T>(buf, x); }
QZT_TOA_ENTRIES(QZT_TOA_DEFINE)

}  // extern "C"
