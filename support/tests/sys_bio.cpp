// Positioned binary file I/O: open modes and sizes, transfer codes, round
// trips beyond 4 GiB on sparse files, 1 GiB chunks, 80-bit records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "qzt/testing/scratch.h"
#include "qzt_bio.hpp"
#include "qzt_sys.h"

namespace {

constexpr std::int64_t GiB = std::int64_t(1) << 30;

std::int64_t file_size(const std::string &f)
{
  struct stat st;
  return ::stat(f.c_str(), &st) == 0 ? std::int64_t(st.st_size) : -1;
}

void put_file(const std::string &f, const std::string &text)
{
  const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
  ::close(fd);
}

TEST(SysBio, OpenAndSize)
{
  qt::Scratch t("qzt_sys");
  const std::string a = t.path("a"), b = t.path("b"), big = t.path("big");
  put_file(a, "hello");
  // Read-write with size 0 empties an existing file; size 10 on a new file
  // gives ten zero bytes, created owner-only.
  std::int64_t sz = 0;
  int fd = qzt_bopen_rw(&sz, a.c_str(), a.size() + 1);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(qzt_bclose(&fd), 0);
  EXPECT_EQ(file_size(a), 0);
  sz = 10;
  fd = qzt_bopen_wo(&sz, b.c_str(), b.size() + 1);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(qzt_bclose(&fd), 0);
  EXPECT_EQ(file_size(b), 10);
  struct stat st;
  ASSERT_EQ(::stat(b.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A negative size asks for the present size: 5 GiB of a sparse file, and
  // the open does not truncate.
  sz = 5 * GiB;
  fd = qzt_bopen_wo(&sz, big.c_str(), big.size() + 1);
  ASSERT_GE(fd, 0);
  qzt_bclose(&fd);
  sz = -1;
  fd = qzt_bopen_rw(&sz, big.c_str(), big.size() + 1);
  EXPECT_EQ(sz, 5 * GiB);
  qzt_bclose(&fd);
  sz = -7;
  fd = qzt_bopen_ro(&sz, big.c_str(), big.size() + 1);
  EXPECT_EQ(sz, 5 * GiB);
  qzt_bclose(&fd);
  // No size pointer: no size handling.
  fd = qzt_bopen_wo(nullptr, big.c_str(), big.size() + 1);
  ASSERT_GE(fd, 0);
  qzt_bclose(&fd);
  EXPECT_EQ(file_size(big), 5 * GiB);
  // A missing file: the platform's negative result, the size untouched.
  const std::string miss = t.path("missing");
  sz = 123;
  EXPECT_EQ(qzt_bopen_ro(&sz, miss.c_str(), miss.size() + 1), -1);
  EXPECT_EQ(sz, 123);
  // A name of length 0 or a null name: -2, nothing created.
  EXPECT_EQ(qzt_bopen_rw(&sz, b.c_str(), 0), -2);
  EXPECT_EQ(qzt_bopen_wo(&sz, nullptr, 5), -2);
  // Sizing that fails closes the file: -1 with the close status in the size
  // (a device has no size to set).
  sz = 4;
  EXPECT_EQ(qzt_bopen_wo(&sz, "/dev/full", 10), -1);
  EXPECT_EQ(sz, 0);
  // Close: null -2, negative -3, a closed descriptor -1.
  EXPECT_EQ(qzt_bclose(nullptr), -2);
  const int neg = -1;
  EXPECT_EQ(qzt_bclose(&neg), -3);
  EXPECT_EQ(qzt_bclose(&fd), -1);
}

TEST(SysBio, TransferCodes)
{
  qt::Scratch t("qzt_sys");
  const std::string f = t.path("f");
  put_file(f, std::string(120, 'x'));
  std::int64_t sz = -1;
  const int fd = qzt_bopen_rw(&sz, f.c_str(), f.size() + 1);
  ASSERT_GE(fd, 0);
  char buf[256];
  const int neg = -3;
  const std::size_t n100 = 100, n0 = 0;
  const std::int64_t o0 = 0, o50 = 50, om1 = -1, o200 = 200;
  struct Case {
    const int *fd;
    void *buf;
    const std::size_t *n;
    const std::int64_t *off;
    std::int64_t want;
  } const cases[] = {
      {nullptr, buf, &n100, &o0, -1},  {&neg, buf, &n100, &o0, -1},
      {&fd, buf, nullptr, &o0, -3},    {&fd, nullptr, &n100, &o0, -2},
      {&fd, buf, &n100, nullptr, -4},  {&fd, buf, &n100, &om1, -4},
      {&fd, buf, &n0, &om1, -4},       {&fd, nullptr, &n0, &o0, 0},
      {&fd, buf, &n100, &o0, 100},     {&fd, buf, &n100, &o50, -6},  // file ends inside
      {&fd, buf, &n100, &o200, -7},    // starts beyond the end: nothing moved
  };
  for (const Case &c : cases)
    EXPECT_EQ(qzt_bread(c.fd, c.buf, c.n, c.off), c.want) << (&c - cases);
  for (const Case &c : cases) {
    if (c.want < 0 && c.want > -6) {
      EXPECT_EQ(qzt_bwrite(c.fd, c.buf, c.n, c.off), c.want) << (&c - cases);
    }
  }
  // A write past the end extends the file.
  std::memset(buf, 'y', sizeof buf);
  EXPECT_EQ(qzt_bwrite(&fd, buf, &n100, &o200), 100);
  EXPECT_EQ(file_size(f), 300);
  int closed = fd;
  qzt_bclose(&closed);
  EXPECT_EQ(qzt_bread(&fd, buf, &n100, &o0), -1);  // nothing open behind it
  EXPECT_EQ(qzt_bread(&fd, buf, &n0, &o0), 0);
  // A read-only descriptor refuses the write of the remainder: -7.
  const int ro = qzt_bopen_ro(nullptr, f.c_str(), f.size() + 1);
  EXPECT_EQ(qzt_bwrite(&ro, buf, &n100, &o0), -7);
  qzt_bclose(&ro);
}

// Round trips at offsets beyond 4 GiB, split into small chunks so that full
// chunks, a remainder and their file offsets are all exercised.
TEST(SysBio, ChunksBeyondFourGiB)
{
  qt::Scratch t("qzt_sys");
  const std::string f = t.path("sparse");
  std::int64_t sz = 6 * GiB;
  const int fd = qzt_bopen_rw(&sz, f.c_str(), f.size() + 1);
  ASSERT_GE(fd, 0);
  std::vector<unsigned char> out(64 * 3 + 5), in(out.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::int64_t off = 4 * GiB + 12345;
  const std::size_t n = out.size();
  EXPECT_EQ(qzt::bio::transfer(&fd, out.data(), &n, &off, true, 64), std::int64_t(n));
  EXPECT_EQ(qzt_bread(&fd, in.data(), &n, &off), std::int64_t(n));
  EXPECT_EQ(in, out);
  std::fill(in.begin(), in.end(), 0);
  EXPECT_EQ(qzt::bio::transfer(&fd, in.data(), &n, &off, false, 64), std::int64_t(n));
  EXPECT_EQ(in, out);
  // Exactly whole chunks: no remainder transfer.
  const std::size_t n128 = 128;
  EXPECT_EQ(qzt::bio::transfer(&fd, in.data(), &n128, &off, false, 64), 128);
  // The file ending inside a full chunk: -5; inside the remainder: -6.
  const std::int64_t end = 6 * GiB;
  const std::int64_t in_chunk = end - 100, in_rest = end - 64 * 3 - 2;
  EXPECT_EQ(qzt::bio::transfer(&fd, in.data(), &n, &in_chunk, false, 64), -5);
  EXPECT_EQ(qzt::bio::transfer(&fd, in.data(), &n, &in_rest, false, 64), -6);
  // The public write at the same distance beyond 4 GiB, read back.
  const std::int64_t off2 = 5 * GiB - 3;
  EXPECT_EQ(qzt_bwrite(&fd, out.data(), &n, &off2), std::int64_t(n));
  std::fill(in.begin(), in.end(), 0);
  EXPECT_EQ(qzt::bio::transfer(&fd, in.data(), &n, &off2, false, 64), std::int64_t(n));
  EXPECT_EQ(in, out);
  qzt_bclose(&fd);
}

// One real read of 2^30 + 5 bytes: one full 1 GiB chunk and a 5-byte
// remainder, from a sparse file at an offset beyond 4 GiB.
TEST(SysBio, OneGiBChunkAndRemainder)
{
  qt::Scratch t("qzt_sys");
  const std::string f = t.path("sparse");
  std::int64_t sz = 4 * GiB + 2 * GiB;
  const int fd = qzt_bopen_rw(&sz, f.c_str(), f.size() + 1);
  ASSERT_GE(fd, 0);
  const std::int64_t off = 4 * GiB + 4096 + 1;
  const unsigned char head[3] = {1, 2, 3}, seam[4] = {4, 5, 6, 7}, tail[2] = {8, 9};
  const std::size_t n3 = 3, n4 = 4, n2 = 2;
  const std::int64_t o_head = off, o_seam = off + GiB - 2, o_tail = off + GiB + 3;
  ASSERT_EQ(qzt_bwrite(&fd, head, &n3, &o_head), 3);
  ASSERT_EQ(qzt_bwrite(&fd, seam, &n4, &o_seam), 4);
  ASSERT_EQ(qzt_bwrite(&fd, tail, &n2, &o_tail), 2);
  const std::size_t n = std::size_t(GiB) + 5;
  void *mem = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  ::madvise(mem, n, MADV_HUGEPAGE);  // fewer page faults, where available
  auto *p = static_cast<unsigned char *>(mem);
  EXPECT_EQ(qzt_bread(&fd, p, &n, &off), std::int64_t(n));
  EXPECT_EQ(std::memcmp(p, head, 3), 0);
  EXPECT_EQ(std::memcmp(p + GiB - 2, seam, 4), 0);
  EXPECT_EQ(std::memcmp(p + GiB + 3, tail, 2), 0);
  EXPECT_EQ(p[GiB - 3], 0);
  ::munmap(mem, n);
  qzt_bclose(&fd);
}

TEST(SysBio, EightyBitRecords)
{
  qt::Scratch t("qzt_sys");
  const std::string f = t.path("e");
  std::int64_t sz = 0;
  const int fd = qzt_bopen_rw(&sz, f.c_str(), f.size() + 1);
  ASSERT_GE(fd, 0);
  unsigned char slots[3][16];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 16; ++k)
      slots[i][k] = static_cast<unsigned char>(16 * i + k);
  const std::size_t n = 3;
  const std::int64_t o0 = 0;
  EXPECT_EQ(qzt_bwrite80(&fd, slots, &n, &o0), 30);
  unsigned char raw[30];
  const std::size_t n30 = 30;
  ASSERT_EQ(qzt_bread(&fd, raw, &n30, &o0), 30);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(raw + 10 * i, slots[i], 10), 0) << i;
  unsigned char back[3][16];
  std::memset(back, 0xEE, sizeof back);
  EXPECT_EQ(qzt_bread80(&fd, back, &n, &o0), 30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::memcmp(back[i], slots[i], 10), 0) << i;
    for (int k = 10; k < 16; ++k)
      EXPECT_EQ(back[i][k], 0xEE);  // the slot ends are left as they were
  }
  const std::size_t n0 = 0;
  const std::int64_t o25 = 25, om = -1;
  EXPECT_EQ(qzt_bread80(&fd, back, &n0, &o0), 0);
  EXPECT_EQ(qzt_bread80(&fd, back, &n, &o25), -5);  // the file ends inside
  EXPECT_EQ(qzt_bread80(&fd, back, &n, &om), -4);
  EXPECT_EQ(qzt_bread80(&fd, nullptr, &n, &o0), -2);
  EXPECT_EQ(qzt_bwrite80(nullptr, back, &n, &o0), -1);
  qzt_bclose(&fd);
}

}  // namespace
