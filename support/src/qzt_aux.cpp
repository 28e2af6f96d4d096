// qzt_aux.cpp: number, text and format helpers: strict text to size, gcd,
// lcm, prime factorisation, hexadecimal text, a growing line reader, sign
// bits, 80-bit packing, the quicksort binding, page size, alignment and the
// error text.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "qzt_sys.h"

namespace {

// Euclid's algorithm on the larger and the smaller value.
size_t gcd(size_t a, size_t b)
{
  size_t r = a > b ? a : b, c = a > b ? b : a;
  while (c) {
    const size_t t = r % c;
    r = c;
    c = t;
  }
  return r;
}

size_t lcm(size_t a, size_t b)
{
  const size_t d = gcd(a, b);
  if (!a || !b)
    return 0;
  return b * (a / d);  // wraps on overflow
}

// One level of the factorisation of n (its prime factors below `cand`
// already divided out): the smallest divisor d >= cand up to floor(sqrt(n))
// is the next prime, else n itself.  The arrays are sized at the deepest
// level; each level stores its prime on the way back.
size_t factor_r(size_t n, size_t cand, size_t depth, size_t **primes, size_t **exps)
{
  const size_t s = size_t(std::floor(std::sqrt(static_cast<long double>(n))));
  size_t d = n;
  for (size_t k = cand; k <= s; ++k)
    if (n % k == 0) {
      d = k;
      break;
    }
  size_t e = 0;
  while (n % d == 0) {
    n /= d;
    ++e;
  }
  size_t k = depth;
  if (n < d) {
    for (size_t **a : {primes, exps})
      if (a) {
        void *p = std::realloc(*a, depth * sizeof(size_t));
        if (!p)
          return 0;  // the old array stays valid and the caller's
        *a = static_cast<size_t *>(p);
      }
  } else if (!(k = factor_r(n, d + 1, depth + 1, primes, exps))) {
    return 0;
  }
  if (primes)
    (*primes)[depth - 1] = d;
  if (exps)
    (*exps)[depth - 1] = e;
  return k;
}

// The sign bit is the top bit of the last byte of the encoding: byte 9 of
// the 80-bit value in its 16-byte slot.
template <class T> int sign_bit(const T *x)
{
  if (!x)
    return 0;
  constexpr std::size_t byte = std::is_same_v<T, long double> ? 9 : sizeof(T) - 1;
  unsigned char b;
  std::memcpy(&b, reinterpret_cast<const unsigned char *>(x) + byte, 1);
  return (b >> 7) & 1;
}

}  // namespace

extern "C" {

size_t qzt_atoz(const char *s)
{
  if (!s || !*s)
    return 0;
  char *end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 0);
  if (!end || *end)
    return 0;
  return size_t(v);
}

size_t qzt_gcd(size_t a, size_t b) { return gcd(a, b); }
size_t qzt_gcd_(const size_t *a, const size_t *b) { return a && b ? gcd(*a, *b) : 0; }
size_t qzt_lcm(size_t a, size_t b) { return lcm(a, b); }
size_t qzt_lcm_(const size_t *a, const size_t *b) { return a && b ? lcm(*a, *b) : 0; }

size_t qzt_factor(size_t n, size_t **primes, size_t **exps)
{
  if (n < 2)
    return 0;
  return factor_r(n, 2, 1, primes, exps);
}

size_t qzt_factor_(const size_t *n, size_t **primes, size_t **exps)
{
  return n ? qzt_factor(*n, primes, exps) : 0;
}

char *qzt_hexify(char *out, const void *bytes, size_t n)
{
  if (!out)
    return nullptr;
  *out = '\0';
  if (!bytes)
    return out;
  const auto *b = static_cast<const unsigned char *>(bytes);
  for (size_t i = 0; i < n; ++i)
    if (std::snprintf(out + 2 * i, 3, "%02hhX", b[n - 1 - i]) != 2) {
      out[2 * i] = '\0';
      break;
    }
  return out;
}

size_t qzt_hexify_(char *out, const void *bytes, const size_t *n, size_t outsz)
{
  if (!outsz || !out || !bytes || !n)
    return 0;
  if (*n > (outsz - 1) / 2)
    return 0;  // 2n digits and the NUL do not fit
  qzt_hexify(out, bytes, *n);
  return 2 * *n;
}

int64_t qzt_getdelim(char **buf, size_t *cap, int delim, FILE *f)
{
  if (!buf || !cap || !f) {
    errno = EINVAL;
    return -1;
  }
  if (!*buf || !*cap) {
    // A null buffer gets the given capacity (128 for 0); a buffer without
    // capacity grows to 128 bytes, and keeps its old storage on failure.
    const size_t c = *buf ? 128 : (*cap ? *cap : 128);
    void *p = std::realloc(*buf, c);
    if (!p)
      return -1;
    *buf = static_cast<char *>(p);
    *cap = c;
  }
  const char d = char(delim);
  size_t pos = 0;
  for (;;) {
    const int ch = std::getc(f);
    if (ch == EOF) {
      (*buf)[pos] = '\0';
      return -1;
    }
    if (pos >= *cap - 1) {
      // Double, so that the character and the NUL fit; on failure the old
      // buffer stays the caller's, terminated after what it holds.
      void *p = *cap <= SIZE_MAX / 2 ? std::realloc(*buf, 2 * *cap) : nullptr;
      if (!p) {
        (*buf)[pos] = '\0';
        return -1;
      }
      *buf = static_cast<char *>(p);
      *cap *= 2;
    }
    (*buf)[pos++] = char(ch);
    if (char(ch) == d) {
      (*buf)[pos] = '\0';
      return int64_t(pos);
    }
  }
}

int64_t qzt_getline(char **buf, size_t *cap, FILE *f) { return qzt_getdelim(buf, cap, '\n', f); }

#define QZT_SIGNBIT_DEFINE(NAME, T) \
  QZT_SIGNBIT_SIGNATURE(NAME, T) { return sign_bit(x); }
QZT_SIGNBIT_ENTRIES(QZT_SIGNBIT_DEFINE)

void *qzt_epack_(void *a, const size_t *n)
{
  if (!a || !n)
    return nullptr;
  auto *p = static_cast<unsigned char *>(a);
  for (size_t i = 1; i < *n; ++i)
    std::memmove(p + 10 * i, p + 16 * i, 10);
  return a;
}

void *qzt_eunpack_(void *a, const size_t *n)
{
  if (!a || !n)
    return nullptr;
  if (!*n)
    return a;
  auto *p = static_cast<unsigned char *>(a);
  for (size_t i = *n - 1; i >= 1; --i) {
    std::memmove(p + 16 * i, p + 10 * i, 10);
    std::memset(p + 16 * i + 10, 0, 6);
  }
  std::memset(p + 10, 0, 6);
  return a;
}

void qzt_qsort_(void *base, const size_t *n, const size_t *size,
                int (*cmp)(const void *, const void *))
{
  if (!base || !n || !size || !cmp)
    return;
  std::qsort(base, *n, *size, cmp);
}

size_t qzt_pagesize(void) { return 4096; }

size_t qzt_alignment(const size_t *m)
{
  if (!m)
    return 0;
  for (size_t a = 32; a; a <<= 1)
    if (a >= *m)
      return a;
  return 4096;
}

const char *qzt_errstr(void) { return std::strerror(errno); }

}  // extern "C"
