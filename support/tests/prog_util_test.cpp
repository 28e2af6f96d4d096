// The utility-module test programs run as a user runs them: pivot
// strategies, pair packing, number and text helpers, binary open, the tar
// stream (read back by the system's tar) and the BMP writer (read back by
// an independent decoder).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bmp_decode.h"
#include "prog_util.h"

namespace {

using progt::Case;

TEST(ProgStrat, Listings)
{
  qt::Scratch s("prog_util");
  const std::vector<Case> cases = {
      {"qzt_strat_test", "0 4", "",
       "{\n\t{  0,  1},{  0,  2},{  0,  3},{  1,  2},{  1,  3},{  2,  3},\b \n}\nret = 6\n", "", 0},
      {"qzt_strat_test", "1 4", "",
       "{\n\t{  0,  1},{  0,  2},{  1,  2},{  0,  3},{  1,  3},{  2,  3},\b \n}\nret = 6\n", "", 0},
      {"qzt_strat_test", "0 2", "", "{\n\t{  0,  1},\b \n}\nret = 1\n", "", 0},
      // Rejected order or id: exit status 1 without a word.
      {"qzt_strat_test", "0 1", "", "", "", 1},
      {"qzt_strat_test", "6 4", "", "", "", 1},
      {"qzt_strat_test", "-1 4", "", "", "", 1},
      {"qzt_strat_test", "x 4", "", "{\n\t{  0,  1},{  0,  2},{  0,  3},{  1,  2},{  1,  3},{  2,  3},\b \n}\nret = 6\n", "", 0},
      // Orders the strategy refuses: its status on standard error.
      {"qzt_strat_test", "2 5", "", "", "ret = -3\n", 1},
      {"qzt_strat_test", "2 46", "", "", "ret = -3\n", 1},
      {"qzt_strat_test", "4 7", "", "", "ret = -3\n", 1},
      {"qzt_strat_test", "0 65537", "", "", "ret = -3\n", 1},
      // An order beyond the int range saturates (and is refused).
      {"qzt_strat_test", "1 99999999999", "", "", "ret = -3\n", 1},
      {"qzt_strat_test", "99999999999 4", "", "", "", 1},
      {"qzt_strat_test", "0", "", "", progt::usage("qzt_strat_test", "id n"), 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// Ids 2 to 5: n-1 (ids 2, 3) or n (ids 4, 5) steps of n/2 disjoint pairs
// in the listing's layout; over a sweep of ids 2 and 3 every pair once.
TEST(ProgStrat, StepListings)
{
  for (int id = 2; id <= 5; ++id)
    for (int n : {4, 6, 20, 24}) {
      SCOPED_TRACE(std::to_string(id) + " " + std::to_string(n));
      const qt::RunResult r = qt::run("qzt_strat_test", {std::to_string(id), std::to_string(n)});
      ASSERT_EQ(r.status, 0) << r.err;
      const int steps = id < 4 ? n - 1 : n;
      const std::string pair = id == 3 || id == 5 ? "\\{( *-?[0-9]+),( *-?[0-9]+)\\}:\\[ *-?[0-9]+, *-?[0-9]+\\],"
                                                  : "\\{( *-?[0-9]+),( *-?[0-9]+)\\},";
      EXPECT_EQ(r.out.substr(0, 3), "{\n\t");
      const std::string tail = "},\b \n}\nret = " + std::to_string(steps) + "\n";
      ASSERT_GT(r.out.size(), tail.size());
      EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
      const std::regex step_re("\\{\n\t\t((?:" + pair + ")+)\b \n\t\\},");
      const std::regex pair_re(pair);
      std::set<std::pair<int, int>> all;
      int nsteps = 0;
      for (std::sregex_iterator it(r.out.begin(), r.out.end(), step_re), e; it != e; ++it, ++nsteps) {
        std::set<int> used;
        const std::string body = (*it)[1];
        int npairs = 0;
        for (std::sregex_iterator p(body.begin(), body.end(), pair_re); p != e; ++p, ++npairs) {
          const int a = std::stoi((*p)[1]), b = std::stoi((*p)[2]);
          EXPECT_TRUE(a >= 0 && b < n && a != b) << a << ' ' << b;
          EXPECT_TRUE(used.insert(a).second && used.insert(b).second) << "pairs of a step share " << a << ' ' << b;
          all.insert({std::min(a, b), std::max(a, b)});
        }
        EXPECT_EQ(npairs, n / 2);
      }
      EXPECT_EQ(nsteps, steps);
      if (id < 4) {
        EXPECT_EQ(all.size(), std::size_t(n * (n - 1) / 2));
      }
    }
}

// The packed double's bits, formatted here by the C library.
std::string packed(std::uint64_t bits)
{
  double d;
  std::memcpy(&d, &bits, sizeof d);
  char b[40];
  std::snprintf(b, sizeof b, "d=% .17E\n", d);
  return b;
}

TEST(ProgPair, Packing)
{
  qt::Scratch s("prog_util");
  const std::vector<Case> cases = {
      {"qzt_pair_test", "1 2", "", "d= 4.94065645841246544E-324\n", "", 0},
      {"qzt_pair_test", "1 1", "", "d= 0.00000000000000000E+000\n", "", 0},
      {"qzt_pair_test", "2 1", "", packed(1u << 14), "", 0},
      {"qzt_pair_test", "16384 16384", "", packed((16383u << 14) | 16383u), "", 0},
      {"qzt_pair_test", "7 300", "", packed((6u << 14) | 299u), "", 0},
      {"qzt_pair_test", "1", "", "", progt::usage("qzt_pair_test", "p q"), 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

TEST(ProgAux, NumbersAndLines)
{
  qt::Scratch s("prog_util");
  const std::string nothing = "getline = -1\nline back (with size 128): ";
  const std::vector<Case> cases = {
      {"qzt_aux_test", "0 12 1", "",
       "gcd(0, 12) = 12\nlcm(0, 12) = 0\n0 = 0^1\n12 = 2^2 3^1\nhexify(1) = 0x3FF0000000000000\n" +
           nothing,
       "", 0},
      // Hexadecimal and octal prefixes; trailing characters give 0.
      {"qzt_aux_test", "0x10 12abc -2.5", "",
       "gcd(16, 0) = 16\nlcm(16, 0) = 0\n16 = 2^4\n0 = 0^1\nhexify(-2.5) = 0xC004000000000000\n" +
           nothing,
       "", 0},
      {"qzt_aux_test", "010 1 -0", "",
       "gcd(8, 1) = 1\nlcm(8, 1) = 8\n8 = 2^3\n1 = 1^1\nhexify(-0) = 0x8000000000000000\n" + nothing,
       "", 0},
      // gcd(2^64-1, 1) is found at once, lcm wraps nowhere.
      {"qzt_aux_test", "18446744073709551615 1 inf", "",
       "gcd(18446744073709551615, 1) = 1\nlcm(18446744073709551615, 1) = 18446744073709551615\n"
       "18446744073709551615 = 3^1 5^1 17^1 257^1 641^1 65537^1 6700417^1\n1 = 1^1\n"
       "hexify(inf) = 0x7FF0000000000000\n" + nothing,
       "", 0},
      // Characters after x: the number lines, then exit status 1.
      {"qzt_aux_test", "6 4 2.5x", "", "gcd(6, 4) = 2\nlcm(6, 4) = 12\n6 = 2^1 3^1\n4 = 2^2\n", "",
       1},
      {"qzt_aux_test", "6 4 ''", "hi\n",
       "gcd(6, 4) = 2\nlcm(6, 4) = 12\n6 = 2^1 3^1\n4 = 2^2\nhexify() = 0x0000000000000000\n"
       "getline = 3\nline back (with size 128): hi\n",
       "", 0},
      // A line without a line end at the end of the input: -1, the text kept.
      {"qzt_aux_test", "1 1 1", "abc",
       "gcd(1, 1) = 1\nlcm(1, 1) = 1\n1 = 1^1\n1 = 1^1\nhexify(1) = 0x3FF0000000000000\n"
       "getline = -1\nline back (with size 128): abc",
       "", 0},
      {"qzt_aux_test", "1 2", "", "", progt::usage("qzt_aux_test", "a b x"), 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

// The line reader doubles its buffer when a character would leave no room
// for the terminating zero: 127 characters with the line end fit 128 bytes.
TEST(ProgAux, LongLines)
{
  qt::Scratch s("prog_util");
  const std::string head = "gcd(1, 1) = 1\nlcm(1, 1) = 1\n1 = 1^1\n1 = 1^1\nhexify(1) = 0x3FF0000000000000\n";
  for (const auto &[len, size] : {std::pair{126, 128}, {127, 256}, {200, 256}, {255, 512}, {1000, 1024}}) {
    const std::string line = std::string(std::size_t(len), 'x') + "\n";
    progt::expect_case(s, {"qzt_aux_test", "1 1 1", line + "next\n",
                           head + "getline = " + std::to_string(len + 1) + "\nline back (with size " +
                               std::to_string(size) + "): " + line,
                           "", 0});
  }
}

TEST(ProgBio, OpenAndSize)
{
  qt::Scratch s("prog_util");
  const std::regex opened("qzt_bopen_wo=([0-9]+), sz=([0-9]+)\nqzt_bclose=0\n");
  auto run = [&](const std::string &fn, const std::string &sz) {
    return qt::run("qzt_bio_test", {fn, sz}, s.dir());
  };
  struct stat st;
  // A negative size on a new file: created empty, its size 0 reported.
  qt::RunResult r = run("a", "-5");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.out, m, opened)) << r.out;
  EXPECT_EQ(m[2], "0");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(::stat(s.path("a").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // 100 bytes, all zero; then the size asked for, the content kept.
  r = run("a", "100");
  ASSERT_TRUE(std::regex_match(r.out, m, opened)) << r.out;
  EXPECT_EQ(m[2], "100");
  EXPECT_EQ(qt::slurp(s.path("a")), std::string(100, '\0'));
  qt::put(s.path("b"), "0123456789");
  r = run("b", "-1");
  ASSERT_TRUE(std::regex_match(r.out, m, opened)) << r.out;
  EXPECT_EQ(m[2], "10");
  EXPECT_EQ(qt::slurp(s.path("b")), "0123456789");
  // The size is a 64-bit value: 2^32 + 1 bytes (a sparse file).
  r = run("c", "4294967297");
  ASSERT_TRUE(std::regex_match(r.out, m, opened)) << r.out;
  EXPECT_EQ(m[2], "4294967297");
  ASSERT_EQ(::stat(s.path("c").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4294967297);
  ::unlink(s.path("c").c_str());

  const std::vector<Case> cases = {
      // No such folder: the open's status, the size untouched.
      {"qzt_bio_test", "no/such 7", "", "qzt_bopen_wo=-1, sz=7\n", "", 1},
      // A size the file cannot take (saturated at 2^63-1): -1 and the
      // close status in the size.
      {"qzt_bio_test", "d 99999999999999999999", "", "qzt_bopen_wo=-1, sz=0\n", "", 1},
      {"qzt_bio_test", "d", "", "", progt::usage("qzt_bio_test", "fn sz"), 1},
  };
  for (const Case &c : cases)
    progt::expect_case(s, c);
}

TEST(ProgTar, StreamReadBackByTar)
{
  qt::Scratch s("prog_util");
  const qt::RunResult r = qt::run("qzt_tar_test", {});
  EXPECT_EQ(r.err,
            "A tar stream is to be written to stdout.\nqzt_tar_add_file_=2\nqzt_tar_add_dir_=1\n"
            "qzt_tar_add_file_=2\nqzt_tar_terminate_=2\n");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.out.size(), 3584u);
  EXPECT_EQ(r.out.substr(3584 - 1024), std::string(1024, '\0'));
  qt::put(s.path("t.tar"), r.out);
  const qt::RunResult list = qt::run_exe("tar", {"-tf", "t.tar"}, s.dir());
  EXPECT_EQ(list.out, "foo\ndir/\ndir/FOO\n") << list.err;
  const qt::RunResult x = qt::run_exe("tar", {"-xf", "t.tar"}, s.dir());
  EXPECT_EQ(x.status, 0) << x.err;
  EXPECT_EQ(qt::slurp(s.path("foo")), "bar\n");
  EXPECT_EQ(qt::slurp(s.path("dir/FOO")), "BAR\n");
}

TEST(ProgTar, Failures)
{
  qt::Scratch s("prog_util");
  const std::string head = "A tar stream is to be written to stdout.\n";
  progt::expect_case(s, {"qzt_tar_test", "x", "", "", progt::no_args("qzt_tar_test"), 1});
  // A device that takes nothing, or standard output closed: every block
  // fails, every result is printed, and the end reports the first failure.
  const std::string results = "qzt_tar_add_file_=-7\nqzt_tar_add_dir_=-7\nqzt_tar_add_file_=-7\n"
                              "qzt_tar_terminate_=-2\n";
  const std::string failed = progt::exe("qzt_tar_test") + ": write failed: standard output: ";
  qt::RunResult r = qt::run_to("/dev/full", "qzt_tar_test", {});
  EXPECT_EQ(r.err, head + results + failed + "No space left on device\n");
  EXPECT_EQ(r.status, 1);
  r = qt::run_with({{1, ""}}, "qzt_tar_test", {});
  EXPECT_EQ(r.err, head + results + failed + "Bad file descriptor\n");
  EXPECT_EQ(r.status, 1);
}

// A palette of distinct colours, one "r, g, b" line (0 to 1) per entry, and
// the colour an entry has in the file: each component times 255, rounded.
std::string palette(int colours)
{
  std::string t;
  for (int k = 0; k < colours; ++k) {
    char b[96];
    std::snprintf(b, sizeof b, "%.17g, %.17g, %.17g\n", k / 255.0, (255 - k) / 255.0, (k % 5) / 4.0);
    t += b;
  }
  return t;
}
std::uint32_t colour(int k)
{
  const auto c = [](double x) { return std::uint32_t(std::lround(x * 255)); };
  return c(k / 255.0) << 16 | c((255 - k) / 255.0) << 8 | c((k % 5) / 4.0);
}

TEST(ProgBmp, StripesReadBack)
{
  qt::Scratch s("prog_util");
  const struct {
    int bpp, colours, width, height;
  } cases[] = {{1, 2, 3, 2}, {4, 16, 2, 3}, {8, 256, 1, 2}, {8, 256, 3, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bpp);
    qt::put(s.path("cm"), palette(c.colours));
    const qt::RunResult r =
        qt::run("qzt_bmp_test", {"a.bmp", std::to_string(c.width), std::to_string(c.height),
                                 std::to_string(c.bpp), "cm"},
                s.dir());
    EXPECT_EQ(r.out + r.err, "");
    ASSERT_EQ(r.status, 0);
    bmpd::Decoded d;
    ASSERT_TRUE(bmpd::decode(bmpd::slurp(s.path("a.bmp")), d));
    EXPECT_EQ(d.bpp, std::uint32_t(c.bpp));
    ASSERT_EQ(d.width, std::uint32_t(c.width * c.colours));
    ASSERT_EQ(d.height, std::uint32_t(c.height));
    for (std::uint32_t y = 0; y < d.height; ++y)
      for (std::uint32_t x = 0; x < d.width; ++x)
        ASSERT_EQ(d.at(x, y), colour(int(x) / c.width)) << x << ' ' << y;
  }
}

// Refused bitmaps leave no file: depths the test does not take, sizes the
// library's create refuses, and the refusals of the test itself (a negative
// Height or Width, or stripes wider than 2^32 - 1 columns).
TEST(ProgBmp, RefusalsLeaveNoFile)
{
  qt::Scratch s("prog_util");
  qt::put(s.path("cm2"), palette(2));
  qt::put(s.path("cm256"), palette(256));
  const std::string exe = progt::exe("qzt_bmp_test");
  const std::vector<Case> cases = {
      {"qzt_bmp_test", "f.bmp 3 2 24 cm256", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 3 2 2 cm256", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 0 2 1 cm2", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 3 0 1 cm2", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 65536 65536 8 cm256", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 16777215 1 8 cm256", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 3 2 1 none", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 3 2 4 cm2", "", "", "", 1},
      {"qzt_bmp_test", "f.bmp 3 -2 1 cm2", "", "", exe + ": Height -2 is negative\n", 1},
      {"qzt_bmp_test", "f.bmp 3 -99999999999 1 cm2", "", "",
       exe + ": Height -2147483648 is negative\n", 1},
      {"qzt_bmp_test", "f.bmp -3 2 1 cm2", "", "", exe + ": Width -3 is negative\n", 1},
      {"qzt_bmp_test", "f.bmp 16777216 1 8 cm256", "", "",
       exe + ": Width 16777216 times 256 colours exceeds 4294967295 columns\n", 1},
      {"qzt_bmp_test", "f.bmp 99999999999 1 4 cm256", "", "",
       exe + ": Width 2147483647 times 16 colours exceeds 4294967295 columns\n", 1},
      {"qzt_bmp_test", "f.bmp 3 2 1", "", "",
       progt::usage("qzt_bmp_test", "FileName Width Height BitsPerPixel Colormap"), 1},
  };
  for (const Case &c : cases) {
    progt::expect_case(s, c);
    EXPECT_FALSE(qt::exists(s.path("f.bmp"))) << c.args;
  }
  // A file that cannot be written.
  progt::expect_case(s, {"qzt_bmp_test", "no/such.bmp 3 2 1 cm2", "", "", "", 1});
}

}  // namespace
