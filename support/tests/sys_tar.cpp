// Tar stream writer: header fields and checksums by hand, name splitting,
// result codes, and the system's tar listing the stream.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "qzt/testing/scratch.h"
#include "qzt_sys.h"

namespace {

using Block = std::array<unsigned char, 512>;

// Keeps whole 512-byte blocks and drops a shorter tail. A file that cannot be opened gives an
// empty vector, so the tests assert the block count before they index.
std::vector<Block> read_blocks(const std::string &f)
{
  std::vector<Block> v;
  std::FILE *p = std::fopen(f.c_str(), "rb");
  Block b;
  while (p && std::fread(b.data(), 1, 512, p) == 512)
    v.push_back(b);
  if (p)
    std::fclose(p);
  return v;
}

// The explicit length keeps NUL bytes in the string, so comparisons cover terminators and padding
// too.
std::string text(const Block &h, std::size_t off, std::size_t len)
{
  return std::string(reinterpret_cast<const char *>(h.data()) + off, len);
}

// The checksum as ustar defines it: all bytes, the checksum field as blanks.
unsigned checksum(const Block &h)
{
  unsigned s = 0;
  // A blank is 32, so the eight bytes of the field add 256 whatever they hold. The elements are
  // unsigned, so bytes above 127 add as positive values.
  for (std::size_t i = 0; i < 512; ++i)
    s += (i >= 148 && i < 156) ? ' ' : h[i];
  return s;
}

// Members are initialised in declaration order: path needs dir, and fd needs path. The destructor
// body closes fd before dir is destroyed.
struct Archive {
  qt::Scratch dir{"qzt_sys"};
  std::string path = dir.path("a.tar");
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ~Archive() { ::close(fd); }
  int add(const char *name, const std::string &data)
  {
    const uint32_t n = uint32_t(data.size());
    // Empty data goes in as a null pointer with length 0, which is accepted; a null pointer with a
    // nonzero length is refused with -4.
    return qzt_tar_add_file_(&fd, name, &n, data.empty() ? nullptr : data.data());
  }
};

TEST(SysTar, FileDirectoryAndListing)
{
  Archive a;
  ASSERT_GE(a.fd, 0);
  // A successful call returns the number of blocks it wrote: one header plus the data rounded up,
  // so 4 bytes give 1 + 1 = 2. The four calls here add up to 2 + 1 + 2 + 2 = 7.
  EXPECT_EQ(a.add("foo", "bar\n"), 2);
  EXPECT_EQ(qzt_tar_add_dir_(&a.fd, "dir"), 1);
  EXPECT_EQ(a.add("dir/FOO", "BAR\n"), 2);
  EXPECT_EQ(qzt_tar_terminate_(&a.fd), 2);
  const std::vector<Block> b = read_blocks(a.path);
  ASSERT_EQ(b.size(), 7u);
  const Block &h = b[0];
  EXPECT_EQ(text(h, 0, 4), std::string("foo\0", 4));
  EXPECT_EQ(text(h, 100, 8), std::string("0000666\0", 8));
  // The literal is split after \0 because digits directly behind it would be read as part of the
  // octal escape.
  EXPECT_EQ(text(h, 108, 16), std::string("0000000\0" "0000000\0", 16));
  EXPECT_EQ(text(h, 124, 12), std::string("00000000004\0", 12));
  EXPECT_EQ(h[156], '0');
  EXPECT_EQ(text(h, 257, 8), std::string("ustar\0" "00", 8));
  EXPECT_EQ(text(h, 265, 5), std::string("root\0", 5));
  EXPECT_EQ(text(h, 297, 5), std::string("root\0", 5));
  // The largest possible sum is 512 * 255 = 130560, octal 377000, so six digits and the NUL fit.
  char sum[8];
  std::snprintf(sum, sizeof sum, "%06o", checksum(h));
  EXPECT_EQ(text(h, 148, 8), std::string(sum) + std::string("\0 ", 2));
  EXPECT_EQ(text(b[1], 0, 5), std::string("bar\n\0", 5));
  EXPECT_EQ(text(b[1], 4, 508), std::string(508, '\0'));
  const Block &d = b[2];
  EXPECT_EQ(text(d, 0, 5), std::string("dir/\0", 5));
  EXPECT_EQ(text(d, 100, 8), std::string("0000777\0", 8));
  EXPECT_EQ(text(d, 124, 12), std::string("00000000000\0", 12));
  EXPECT_EQ(d[156], '5');
  const Block &g = b[3];  // "dir/FOO": prefix "dir", name part "FOO"
  EXPECT_EQ(text(g, 0, 4), std::string("FOO\0", 4));
  EXPECT_EQ(text(g, 345, 4), std::string("dir\0", 4));
  // Blocks 0, 2 and 3 are the headers; 1 and 4 hold file data.
  for (int k : {0, 2, 3}) {
    std::snprintf(sum, sizeof sum, "%06o", checksum(b[k]));
    EXPECT_EQ(text(b[k], 148, 6), sum) << k;
  }
  // The terminator is two blocks of zeros.
  EXPECT_EQ(b[5], Block{});
  EXPECT_EQ(b[6], Block{});
  // The system's tar reads it, checksums included.
  const qt::RunResult r = qt::run_exe("tar", {"-tf", a.path});
  // Joining both output streams makes the comparison fail on a warning from tar as well.
  EXPECT_EQ(r.out + r.err, "foo\ndir/\ndir/FOO\n");
  EXPECT_EQ(r.status, 0);
}

TEST(SysTar, BlockCounts)
{
  Archive a;
  // 512 bytes fill one data block exactly, while 513 need a second one holding a single byte and
  // 511 zeros. With the headers that gives 2 and 3, so "b" ends at block 4 and "c" is block 5.
  EXPECT_EQ(a.add("a", std::string(512, 'x')), 2);
  EXPECT_EQ(a.add("b", std::string(513, 'y')), 3);
  EXPECT_EQ(a.add("c", ""), 1);  // an empty regular file
  const std::vector<Block> b = read_blocks(a.path);
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[4][0], 'y');
  EXPECT_EQ(b[4][1], 0);
  EXPECT_EQ(b[5][156], '0');
  EXPECT_EQ(text(b[5], 124, 12), std::string("00000000000\0", 12));
  const int bad = -1;
  EXPECT_EQ(qzt_tar_terminate_(&bad), -1);
  EXPECT_EQ(qzt_tar_terminate_(nullptr), -1);
  EXPECT_EQ(qzt_tar_terminate_(&a.fd), 2);
  // Six blocks plus the terminator's two: the refused calls added nothing.
  EXPECT_EQ(read_blocks(a.path).size(), 8u);
}

TEST(SysTar, NamesAndArgumentCodes)
{
  Archive a;
  const std::string n150(150, 'n'), n257(257, 'z');
  std::string s150 = n150;
  // A slash at index 60 allows a split into a prefix of 60 and a name of 150 - 61 = 89 characters.
  // Without a slash, 150 characters do not fit the name field of 100.
  s150[60] = '/';
  std::string s256(256, 'q');
  // Both ustar fields are filled to their limits: 155 characters before the slash and 256 - 156 =
  // 100 after it.
  s256[155] = '/';
  const struct {
    const char *name;
    int want;
  } cases[] = {
      {".", -2}, {"..", -2}, {"./", -2}, {"/", -2}, {"", -2}, {"///", -2}, {"../", -2},
      {n257.c_str(), -2}, {n150.c_str(), -2}, {s150.c_str(), 1}, {s256.c_str(), 1},
      {"/abc", 1}, {"dir///", 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qzt_tar_add_dir_(&a.fd, c.name), c.want) << c.name;
  const std::vector<Block> b = read_blocks(a.path);
  // Four of the names are accepted, one header each, in table order: s150, s256, "/abc", "dir///".
  // A refused name leaves no block behind.
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(text(b[0], 345, 61), std::string(60, 'n') + '\0');  // prefix of 60
  EXPECT_EQ(text(b[0], 0, 91), std::string(89, 'n') + std::string("/\0", 2));
  EXPECT_EQ(text(b[1], 345, 155), std::string(155, 'q'));
  EXPECT_EQ(text(b[1], 0, 100), std::string(100, 'q'));  // 100: no room for '/'
  EXPECT_EQ(text(b[2], 0, 6), std::string("/abc/\0", 6));
  // The only slash in "/abc" leads the name, so the prefix stays empty and the slash is kept in
  // the name field.
  EXPECT_EQ(b[2][345], 0);
  EXPECT_EQ(text(b[3], 0, 5), std::string("dir/\0", 5));
  // Argument codes in their order.
  const uint32_t four = 4;
  const int bad = -1;
  EXPECT_EQ(qzt_tar_add_file_(&a.fd, "x", nullptr, "abcd"), -3);
  EXPECT_EQ(qzt_tar_add_file_(&a.fd, "x", &four, nullptr), -4);
  EXPECT_EQ(qzt_tar_add_file_(&bad, "x", &four, "abcd"), -1);
  EXPECT_EQ(qzt_tar_add_file_(nullptr, "x", &four, "abcd"), -1);
  EXPECT_EQ(qzt_tar_add_file_(&a.fd, nullptr, &four, "abcd"), -2);
  // Still four blocks, so calls refused for their arguments write nothing.
  EXPECT_EQ(read_blocks(a.path).size(), 4u);
}

// Write failures: the header (-7) and the second data block (-9), the
// latter in a child process whose file size limit stops the stream.
TEST(SysTar, WriteFailures)
{
  // On Linux every write to this device fails with ENOSPC, so the very first block is refused.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const uint32_t n = 4;
  EXPECT_EQ(qzt_tar_add_file_(&full, "x", &n, "abcd"), -7);
  EXPECT_EQ(qzt_tar_terminate_(&full), -2);
  ::close(full);
  Archive a;
  // The size limit applies to a whole process, so it is set in a child and the test runner keeps
  // its own.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal would kill the child; ignored, it lets write fail with EFBIG and the
    // result code come back.
    std::signal(SIGXFSZ, SIG_IGN);
    // 1024 bytes hold the header and the first data block. The 1500 bytes of data need three
    // blocks, so the second one, starting at offset 1024, fails.
    struct rlimit r = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &r);
    const std::string data(1500, 'd');
    const uint32_t len = uint32_t(data.size());
    ::_exit(-qzt_tar_add_file_(&a.fd, "big", &len, data.data()));
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  // The child exits with the negated result, since an exit status cannot carry a negative number:
  // -9 arrives as 9.
  EXPECT_EQ(WEXITSTATUS(st), 9);
}

}  // namespace
