// Number, text and format helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "qzt/testing/sanitizer.h"
#include "qzt_sys.h"

namespace {

// An unsigned parse with C prefixes: "017" is octal, 1*8 + 7 = 15, and "0x1F" is 16 + 15 = 31.
// Leading blanks are skipped, but anything after the digits, even one blank, turns the whole
// result into 0.
TEST(SysAux, TextToSize)
{
  const struct {
    const char *s;
    size_t want;
  } cases[] = {
      {"0x1F", 31}, {"0X10", 16}, {"017", 15}, {"12", 12}, {"12abc", 0}, {"", 0},
      {"  42", 42}, {"42 ", 0}, {"18446744073709551615", SIZE_MAX}, {"abc", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qzt_atoz(c.s), c.want) << c.s;
  EXPECT_EQ(qzt_atoz(nullptr), 0u);
}

// Every pair goes through both the by-value and the by-pointer form, which have to agree.
TEST(SysAux, GcdLcm)
{
  // In the row marked as wrapping, the true result 3 * 2^63 is kept modulo 2^64, which is 2^63.
  // Getting there needs the division before the multiplication: a / gcd * b is 4 * 3 * 2^61, while
  // a * b would already have wrapped to 0.
  const struct {
    size_t a, b, gcd, lcm;
  } cases[] = {
      {12, 18, 6, 36},
      {0, 7, 7, 0},
      {7, 0, 7, 0},
      {0, 0, 0, 0},
      {4, 6, 2, 12},
      {0, 5, 5, 0},
      {1, 1, 1, 1},
      {size_t(1) << 63, 3 * (size_t(1) << 61), size_t(1) << 61, 3 * (size_t(1) << 63)},  // wraps
      {18446744073709551557u, 18446744073709551533u, 1, 18446744073709551557u * 18446744073709551533u},
      {size_t(1000000007) * 998244353, size_t(998244353) * 3, 998244353, size_t(1000000007) * 998244353 * 3},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(qzt_gcd(c.a, c.b), c.gcd) << c.a << ' ' << c.b;
    EXPECT_EQ(qzt_gcd_(&c.a, &c.b), c.gcd);
    EXPECT_EQ(qzt_lcm(c.a, c.b), c.lcm) << c.a << ' ' << c.b;
    EXPECT_EQ(qzt_lcm_(&c.a, &c.b), c.lcm);
  }
  const size_t one = 1;
  // A null operand gives 0 in either position, the same value as for the pair (0, 0).
  EXPECT_EQ(qzt_gcd_(nullptr, &one), 0u);
  EXPECT_EQ(qzt_lcm_(&one, nullptr), 0u);
}

TEST(SysAux, Factor)
{
  // Primes come out in ascending order with their exponents at the same index: 360 = 2^3 * 3^2 *
  // 5. The last row is the product of the first 15 primes; a further factor of 53 would exceed 64
  // bits, so no size_t has more than 15 distinct primes.
  const struct {
    size_t n;
    std::vector<size_t> p, e;
  } cases[] = {
      {360, {2, 3, 5}, {3, 2, 1}},
      {97, {97}, {1}},
      {2, {2}, {1}},
      {1024, {2}, {10}},
      {SIZE_MAX, {3, 5, 17, 257, 641, 65537, 6700417}, {1, 1, 1, 1, 1, 1, 1}},
      {4294967291u * size_t(65521), {65521, 4294967291u}, {1, 1}},
      {614889782588491410u, {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}, std::vector<size_t>(15, 1)},
  };
  // Both pointers start null and are passed on from case to case, so later calls meet arrays left
  // by earlier ones. The caller owns them and releases them with free.
  size_t *p = nullptr, *e = nullptr;
  for (const auto &c : cases) {
    const size_t k = qzt_factor(c.n, &p, &e);
    // The count has to match before k entries are read from each array.
    ASSERT_EQ(k, c.p.size()) << c.n;
    EXPECT_EQ(std::vector<size_t>(p, p + k), c.p) << c.n;
    EXPECT_EQ(std::vector<size_t>(e, e + k), c.e) << c.n;
  }
  // Below 2: 0, the arrays untouched.
  size_t *const p0 = p, *const e0 = e;
  EXPECT_EQ(qzt_factor(1, &p, &e), 0u);
  EXPECT_EQ(qzt_factor(0, &p, &e), 0u);
  EXPECT_TRUE(p == p0 && e == e0);
  // Either array may be left out; the by-reference form.
  const size_t n = 360;
  EXPECT_EQ(qzt_factor_(&n, nullptr, &e), 3u);
  EXPECT_EQ(e[0], 3u);
  EXPECT_EQ(qzt_factor_(&n, &p, nullptr), 3u);
  EXPECT_EQ(p[2], 5u);
  EXPECT_EQ(qzt_factor_(nullptr, &p, &e), 0u);
  std::free(p);
  std::free(e);
}

// Bytes are printed from the highest address down, so a little-endian number reads in its usual
// digit order: the bytes 0A B0 FF become "FFB00A".
TEST(SysAux, Hexify)
{
  const double one = 1.0;
  char out[40];
  EXPECT_STREQ(qzt_hexify(out, &one, 8), "3FF0000000000000");
  const unsigned char b[3] = {0x0A, 0xB0, 0xFF};
  EXPECT_STREQ(qzt_hexify(out, b, 3), "FFB00A");
  EXPECT_STREQ(qzt_hexify(out, b, 0), "");
  EXPECT_STREQ(qzt_hexify(out, nullptr, 3), "");
  EXPECT_EQ(qzt_hexify(nullptr, b, 3), nullptr);
  const size_t n = 3;
  std::memset(out, '#', sizeof out);
  // The last argument is the room in the output. Three bytes need 2 * 3 digits and a NUL, so 7 is
  // the smallest that works; the returned 6 leaves out the NUL. The '#' fill shows that a refused
  // call writes nothing, not even a terminator.
  EXPECT_EQ(qzt_hexify_(out, b, &n, 0), 0u);
  EXPECT_EQ(out[0], '#');
  EXPECT_EQ(qzt_hexify_(out, b, &n, 6), 0u);  // no room for the NUL
  EXPECT_EQ(out[0], '#');
  EXPECT_EQ(qzt_hexify_(out, b, &n, 7), 6u);
  EXPECT_STREQ(out, "FFB00A");
}

// Reads one line of `input` with the given starting buffer and capacity.
struct Read {
  // The length including the delimiter, or -1.
  int64_t r;
  std::string text;
  // The capacity as the call left it, not the one passed in.
  size_t cap;
};

// Takes ownership of buf, which must be null or come from malloc, since the call may reallocate it
// and it is freed here. Both buf and cap are local copies, so the caller sees the new capacity
// through the result only.
Read read_line(const std::string &input, char *buf, size_t cap)
{
  std::FILE *f = ::fmemopen(const_cast<char *>(input.data()), input.size(), "r");
  // A zero-length memory stream is not portable, so empty input comes from /dev/null.
  if (input.empty())
    f = std::fopen("/dev/null", "r");
  const int64_t r = qzt_getline(&buf, &cap, f);
  std::fclose(f);
  Read out{r, buf ? std::string(buf) : std::string("(null)"), cap};
  std::free(buf);
  return out;
}

TEST(SysAux, GetLine)
{
  const std::string longl(300, 'x');
  // Capacity must cover the text and its NUL. A line of 127 characters just fits in 128, one of
  // 128 needs 256, and 301 + 1 needs 512. From a capacity of 2, "abc\n" needs 5 bytes, hence 2, 4,
  // 8. A last line without its delimiter returns -1, yet its text is still in the buffer.
  const struct {
    std::string input;
    size_t cap;
    int64_t r;
    std::string text;
    size_t cap_after;
  } cases[] = {
      {"ab\nrest", 0, 3, "ab\n", 128},
      {"ab", 0, -1, "ab", 128},        // ends before the delimiter
      {"", 0, -1, "", 128},            // empty input
      {"\n", 0, 1, "\n", 128},
      {std::string(126, 'y') + "\n", 0, 127, std::string(126, 'y') + "\n", 128},
      {std::string(127, 'y') + "\n", 0, 128, std::string(127, 'y') + "\n", 256},
      {longl + "\n", 0, 301, longl + "\n", 512},
      {"abc\n", 2, 4, "abc\n", 8},     // a given capacity, doubled twice
  };
  for (const auto &c : cases) {
    const Read r = read_line(c.input, nullptr, c.cap);
    EXPECT_EQ(r.r, c.r) << c.input.size();
    EXPECT_EQ(r.text, c.text) << c.input.size();
    EXPECT_EQ(r.cap, c.cap_after) << c.input.size();
  }
  // A buffer of capacity 0 is grown before anything is stored in it.
  const Read z = read_line("hello world\n", static_cast<char *>(std::malloc(1)), 0);
  EXPECT_EQ(z.r, 12);
  EXPECT_EQ(z.text, "hello world\n");
  EXPECT_EQ(z.cap, 128u);
  // A caller's buffer that is large enough is kept.
  const Read k = read_line("x;y", static_cast<char *>(std::malloc(16)), 16);
  EXPECT_EQ(k.r, -1);
  EXPECT_EQ(k.cap, 16u);
  // Another delimiter.
  char *buf = nullptr;
  size_t cap = 0;
  std::FILE *f = ::fmemopen(const_cast<char *>("a;b;"), 4, "r");
  // One buffer serves all three calls. The last one, at the end of the stream, leaves an empty
  // string instead of the previous "b;".
  EXPECT_EQ(qzt_getdelim(&buf, &cap, ';', f), 2);
  EXPECT_STREQ(buf, "a;");
  EXPECT_EQ(qzt_getdelim(&buf, &cap, ';', f), 2);
  EXPECT_STREQ(buf, "b;");
  EXPECT_EQ(qzt_getdelim(&buf, &cap, ';', f), -1);
  EXPECT_STREQ(buf, "");
  std::fclose(f);
  std::free(buf);
  // Null arguments: -1 with EINVAL.
  buf = nullptr;
  // Cleared before each call, so that an EINVAL can only come from that call.
  errno = 0;
  EXPECT_EQ(qzt_getline(&buf, &cap, nullptr), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(qzt_getline(nullptr, &cap, stdin), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(qzt_getline(&buf, nullptr, stdin), -1);
  EXPECT_EQ(errno, EINVAL);
}

// A failed reallocation keeps the caller's buffer, text and capacity: in a
// child process whose address space is limited, one endless line.
// AddressSanitizer's reserved address space exceeds any such limit.
TEST(SysAux, GetLineKeepsBufferWhenGrowingFails)
{
  if (qt::kAddressSanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
  // The limit applies to a whole process, so it is set in a child. The child reports through its
  // exit code and leaves by _exit, which skips exit handlers and does not flush stdio buffers
  // copied from the parent.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A stream that delivers 'x' without end and never a newline, so the buffer grows until an
    // allocation fails.
    cookie_io_functions_t io = {};
    io.read = [](void *, char *b, size_t n) -> ssize_t {
      std::memset(b, 'x', n);
      return ssize_t(n);
    };
    std::FILE *f = ::fopencookie(nullptr, "r", io);
    size_t cap = 128;
    char *buf = static_cast<char *>(std::malloc(cap));
    struct rlimit r;
    ::getrlimit(RLIMIT_AS, &r);
    std::FILE *m = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (!m || std::fscanf(m, "%lu", &pages) != 1)
      ::_exit(10);
    std::fclose(m);
    // The first field of statm is the total size in pages. The limit is that size plus 64 MiB,
    // which leaves room for a number of doublings before one is refused.
    r.rlim_cur = pages * 4096 + (64u << 20);
    if (::setrlimit(RLIMIT_AS, &r) != 0)
      ::_exit(11);
    const int64_t got = qzt_getline(&buf, &cap, f);
    if (got != -1 || !buf)
      ::_exit(12);
    // The capacity must still describe the block that is held: full of 'x' up to a NUL in its last
    // byte. Had it been raised before the failed reallocation, this index would lie outside the
    // block.
    if (cap < 128 || buf[cap - 1] != '\0' || std::strspn(buf, "x") != cap - 1)
      ::_exit(13);
    ::_exit(0);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  // Only a child that exited normally has an exit status. 10 and 11 mean the setup failed, 12 a
  // wrong return value or a lost buffer, 13 wrong contents or capacity.
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(SysAux, SignBits)
{
  const float f[] = {0.0f, -0.0f, 1.0f, -INFINITY, std::nanf("")};
  const int fw[] = {0, 1, 0, 1, 0};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(qzt_ssignbit_(&f[i]), fw[i]) << i;
  // The result is the sign bit itself, not a comparison with zero: -0.0 equals 0.0 and a NaN is
  // not less than anything, yet both can carry the bit.
  const double d[] = {0.0, -0.0, -1e-310, std::nan(""), -std::nan("")};
  const int dw[] = {0, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(qzt_dsignbit_(&d[i]), dw[i]) << i;
  const long double e[] = {0.0L, -0.0L, -2.5L, INFINITY};
  const int ew[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(qzt_esignbit_(&e[i]), ew[i]) << i;
  const __float128 x[] = {0, -__float128(0), -__float128(3), __float128(1e-300)};
  const int xw[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(qzt_xsignbit_(&x[i]), xw[i]) << i;
}

TEST(SysAux, ExtendedPacking)
{
  long double v[3] = {-0.0L, 1.5L, -INFINITY};
  unsigned char slots[48];
  // The fill makes the six unused bytes of each 16-byte slot nonzero, so bytes carried along by
  // mistake would show.
  std::memset(slots, 0xAB, sizeof slots);
  for (int i = 0; i < 3; ++i)
    std::memcpy(slots + 16 * i, &v[i], 10);
  unsigned char want[30];
  for (int i = 0; i < 3; ++i)
    std::memcpy(want + 10 * i, &v[i], 10);
  const size_t n = 3;
  EXPECT_EQ(qzt_epack_(slots, &n), slots);
  EXPECT_EQ(std::memcmp(slots, want, 30), 0);
  // Widening in place depends on order: record 1 moves from byte 10 to byte 16 and would overwrite
  // record 2, at bytes 20 to 29, if that had not been moved or saved first.
  EXPECT_EQ(qzt_eunpack_(slots, &n), slots);
  for (int i = 0; i < 3; ++i) {
    long double back;
    std::memcpy(&back, slots + 16 * i, 16);
    // Compares bytes, since == would accept 0.0 for -0.0, and only ten of them, since the rest is
    // padding.
    EXPECT_EQ(std::memcmp(&back, &v[i], 10), 0) << i;
    for (int k = 10; k < 16; ++k)
      EXPECT_EQ(slots[16 * i + k], 0) << i;
  }
  const size_t zero = 0;
  EXPECT_EQ(qzt_eunpack_(slots, &zero), slots);
  EXPECT_EQ(qzt_epack_(nullptr, &n), nullptr);
  EXPECT_EQ(qzt_eunpack_(slots, nullptr), nullptr);
}

TEST(SysAux, SortPageAlignmentErrorText)
{
  int a[] = {5, -1, 3, 3, 0};
  const size_t n = 5, size = sizeof(int);
  // Two comparisons give -1, 0 or 1 without the overflow that p - q can have.
  qzt_qsort_(a, &n, &size, [](const void *x, const void *y) {
    const int p = *static_cast<const int *>(x), q = *static_cast<const int *>(y);
    return (p > q) - (p < q);
  });
  EXPECT_EQ(std::vector<int>(a, a + 5), (std::vector<int>{-1, 0, 3, 3, 5}));
  EXPECT_EQ(qzt_pagesize(), 4096u);
  const struct {
    size_t m, want;
  } cases[] = {
      {0, 32}, {10, 32}, {32, 32}, {33, 64}, {4096, 4096}, {4097, 8192},
      {size_t(1) << 63, size_t(1) << 63}, {(size_t(1) << 63) + 1, 4096}, {SIZE_MAX, 4096},
  };
  // The result is the smallest power of two not below m, and at least 32. Above 2^63 no such power
  // fits in size_t, and 4096 is returned instead.
  for (const auto &c : cases)
    EXPECT_EQ(qzt_alignment(&c.m), c.want) << c.m;
  // The text is taken from the current errno, so it is set just before the call.
  errno = ENOENT;
  EXPECT_STREQ(qzt_errstr(), "No such file or directory");
}

}  // namespace
