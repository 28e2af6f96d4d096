// qzt_tar.cpp: a POSIX ustar archive written as a stream, entry by entry,
// to an open descriptor with plain unbuffered writes of 512-byte blocks.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "qzt_sys.h"

namespace {

constexpr std::size_t kBlock = 512;

// One block written whole (retried after a signal); false when short.
bool put(int fd, const unsigned char *b)
{
  std::size_t done = 0;
  while (done < kBlock) {
    const ssize_t k = ::write(fd, b + done, kBlock - done);
    if (k < 0 && errno == EINTR)
      continue;
    if (k <= 0)
      return false;
    done += std::size_t(k);
  }
  return true;
}

// Prints into a field; false unless the text has exactly `want` characters.
template <class... A> bool field(unsigned char *h, std::size_t off, std::size_t size, int want,
                                 const char *fmt, A... a)
{
  char t[32];
  const int n = std::snprintf(t, sizeof t, fmt, a...);
  if (n != want || std::size_t(n) >= size + 1)
    return false;
  std::memcpy(h + off, t, std::size_t(n) + (std::size_t(n) < size ? 1 : 0));
  return true;
}

// Splits the first n characters of name into prefix (p characters) and name
// part: at the rightmost '/' with p <= 155 and at most 100 characters after
// it (for a '/' at 0 the whole name, at most 100, is the name part).  Returns
// the split position, -1 for "no prefix", -2 when nothing qualifies.
long split(const char *name, std::size_t n)
{
  for (std::size_t p = n; p-- > 0;) {
    if (name[p] != '/')
      continue;
    if (p == 0)
      return n <= 100 ? -1 : -2;
    if (p <= 155 && n - p - 1 <= 100)
      return long(p);
  }
  return std::memchr(name, '/', n) == nullptr && n <= 100 ? -1 : -2;
}

}  // namespace

extern "C" {

int qzt_tar_add_file_(const int *fd, const char *name, const uint32_t *len, const void *data)
{
  if (!len)
    return -3;
  if (*len && !data)
    return -4;
  if (!fd || *fd < 0)
    return -1;
  if (!name)
    return -2;
  const std::size_t L = ::strnlen(name, 257);
  if (L < 1 || L > 256)
    return -2;
  std::size_t n = L;
  while (n && name[n - 1] == '/')
    --n;
  if (!n)
    return -2;
  if ((n == 1 && name[0] == '.') || (n == 2 && name[0] == '.' && name[1] == '.'))
    return -2;
  const long p = split(name, n);
  if (p == -2)
    return -2;
  const std::size_t pre = p < 0 ? 0 : std::size_t(p);
  const char *part = p < 0 ? name : name + pre + 1;
  const std::size_t plen = p < 0 ? n : n - pre - 1;
  if (!plen)
    return -2;
  const bool dir = *len == 0 && data != nullptr;

  unsigned char h[kBlock] = {};
  std::memcpy(h, part, plen);
  if (dir && plen < 100)
    h[plen] = '/';
  std::memcpy(h + 100, dir ? "0000777" : "0000666", 8);
  std::memcpy(h + 108, "0000000", 8);
  std::memcpy(h + 116, "0000000", 8);
  if (!field(h, 124, 12, 11, "%011o", unsigned(*len)))
    return -3;
  const unsigned mtime = unsigned(std::uint64_t(std::time(nullptr)) & 0xFFFFFFFFu);
  if (!field(h, 136, 12, 11, "%011o", mtime))
    return -5;
  h[156] = dir ? '5' : '0';
  std::memcpy(h + 257, "ustar", 6);
  std::memcpy(h + 263, "00", 2);
  std::memcpy(h + 265, "root", 4);
  std::memcpy(h + 297, "root", 4);
  std::memcpy(h + 345, name, pre);
  std::memset(h + 148, ' ', 8);
  unsigned sum = 0;
  for (unsigned char c : h)
    sum += c;
  if (!field(h, 148, 7, 6, "%06o", sum))
    return -6;
  if (!put(*fd, h))
    return -7;
  if (!*len)
    return 1;
  const auto *d = static_cast<const unsigned char *>(data);
  const std::size_t nb = (std::size_t(*len) + kBlock - 1) / kBlock;
  for (std::size_t b = 1; b <= nb; ++b) {
    unsigned char blk[kBlock] = {};
    const std::size_t from = (b - 1) * kBlock, to = std::min<std::size_t>(b * kBlock, *len);
    std::memcpy(blk, d + from, to - from);
    if (!put(*fd, blk))
      return -int(7 + b);
  }
  return int(1 + nb);
}

int qzt_tar_add_dir_(const int *fd, const char *name)
{
  static const unsigned char none = 0;
  const uint32_t zero = 0;
  return qzt_tar_add_file_(fd, name, &zero, &none);
}

int qzt_tar_terminate_(const int *fd)
{
  if (!fd || *fd < 0)
    return -1;
  static const unsigned char zero[kBlock] = {};
  if (!put(*fd, zero))
    return -2;
  if (!put(*fd, zero))
    return -3;
  return 2;
}

}  // extern "C"
