// qzt_bio.cpp: positioned binary file I/O on POSIX descriptors.
//
// Files are opened with mode 0600 when created and never truncated by the
// open; their size is set with ftruncate.  Every transfer names its absolute
// offset (pread/pwrite), so the descriptor's file position is never used.
// Large transfers move in chunks of at most 1 GiB.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qzt_bio.hpp"
#include "qzt_sys.h"

namespace {

enum class Move { read, write };

// One positioned transfer of up to n bytes at byte off (formed without
// signed overflow; an offset beyond the file system's range makes the
// platform call fail); continues after a signal or a partial transfer, so
// the result is n, or fewer bytes when the file ends (read) or the device
// takes no more, or -1 when the first call failed.
std::int64_t positioned(int fd, unsigned char *p, std::size_t n, std::uint64_t off, Move m)
{
  std::size_t done = 0;
  while (done < n) {
    const off_t at = off_t(off + done);
    const ssize_t k = m == Move::read ? ::pread(fd, p + done, n - done, at)
                                      : ::pwrite(fd, p + done, n - done, at);
    if (k < 0) {
      if (errno == EINTR)
        continue;
      return done ? std::int64_t(done) : -1;
    }
    if (k == 0)
      break;
    done += std::size_t(k);
  }
  return std::int64_t(done);
}

int open_sized(std::int64_t *sz, const char *fn, std::size_t fnsz, int flags, bool set)
{
  if (!fn || !fnsz)
    return -2;
  const int fd = ::open(fn, flags, 0600);
  if (fd < 0 || !sz)
    return fd;
  bool ok;
  if (set && *sz >= 0) {
    ok = ::ftruncate(fd, off_t(*sz)) == 0;
  } else {
    struct stat st;
    ok = ::fstat(fd, &st) == 0;
    if (ok)
      *sz = std::int64_t(st.st_size);
  }
  if (!ok) {
    *sz = ::close(fd) == 0 ? 0 : -1;
    return -1;
  }
  return fd;
}

// Checks 1 to 5 of a transfer: 0 when they pass, else the code.
int check(const int *fd, const void *buf, const std::size_t *n, const std::int64_t *off)
{
  if (!fd || *fd < 0)
    return -1;
  if (!n)
    return -3;
  if (*n && !buf)
    return -2;
  if (!off || *off < 0)
    return -4;
  return 0;
}

bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

std::int64_t transfer80(const int *fd, void *buf, const std::size_t *n, const std::int64_t *off,
                        Move m)
{
  if (const int c = check(fd, buf, n, off))
    return c;
  if (!*n)
    return 0;
  if (!is_open(*fd))
    return -1;
  auto *p = static_cast<unsigned char *>(buf);
  for (std::size_t i = 0; i < *n; ++i)
    if (positioned(*fd, p + 16 * i, 10, std::uint64_t(*off) + 10 * i, m) != 10)
      return -5;
  return std::int64_t(10 * *n);
}

}  // namespace

namespace qzt::bio {

std::int64_t transfer(const int *fd, void *buf, const std::size_t *n, const std::int64_t *off,
                      bool write, std::size_t chunk)
{
  if (const int c = check(fd, buf, n, off))
    return c;
  if (!*n)
    return 0;
  if (!is_open(*fd))
    return -1;
  const Move m = write ? Move::write : Move::read;
  auto *p = static_cast<unsigned char *>(buf);
  const std::size_t q = *n / chunk, r = *n - q * chunk;
  for (std::size_t k = 0; k < q; ++k)
    if (positioned(*fd, p + k * chunk, chunk, std::uint64_t(*off) + k * chunk, m) !=
        std::int64_t(chunk))
      return -5;
  if (r) {
    const std::int64_t k = positioned(*fd, p + q * chunk, r, std::uint64_t(*off) + q * chunk, m);
    // A remainder that moves nothing (a read starting at or beyond the end
    // of the file) counts as failed, a partly moved one as short.
    if (k <= 0)
      return -7;
    if (k != std::int64_t(r))
      return write ? -7 : -6;
  }
  return std::int64_t(*n);
}

}  // namespace qzt::bio

extern "C" {

int qzt_bopen_ro(int64_t *sz, const char *fn, size_t fnsz)
{
  return open_sized(sz, fn, fnsz, O_RDONLY, false);
}

int qzt_bopen_rw(int64_t *sz, const char *fn, size_t fnsz)
{
  return open_sized(sz, fn, fnsz, O_RDWR | O_CREAT, true);
}

int qzt_bopen_wo(int64_t *sz, const char *fn, size_t fnsz)
{
  return open_sized(sz, fn, fnsz, O_WRONLY | O_CREAT, true);
}

int qzt_bclose(const int *fd)
{
  if (!fd)
    return -2;
  if (*fd < 0)
    return -3;
  return ::close(*fd) == 0 ? 0 : -1;
}

int64_t qzt_bread(const int *fd, void *buf, const size_t *n, const int64_t *off)
{
  return qzt::bio::transfer(fd, buf, n, off, false, qzt::bio::kChunk);
}

int64_t qzt_bwrite(const int *fd, const void *buf, const size_t *n, const int64_t *off)
{
  return qzt::bio::transfer(fd, const_cast<void *>(buf), n, off, true, qzt::bio::kChunk);
}

int64_t qzt_bread80(const int *fd, void *buf, const size_t *n, const int64_t *off)
{
  return transfer80(fd, buf, n, off, Move::read);
}

int64_t qzt_bwrite80(const int *fd, const void *buf, const size_t *n, const int64_t *off)
{
  return transfer80(fd, const_cast<void *>(buf), n, off, Move::write);
}

}  // extern "C"
