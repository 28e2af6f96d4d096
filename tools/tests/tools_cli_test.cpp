// The Gram builders as programs: their stop labels and bad inputs, the seed
// line and a rerun from it, the output's name, N = 1, the mirror and
// diagonal bits, and dxprod / zwprod against drandsm / zrandhm on the same Y.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/scratch.h"
#include "qzt/cx.h"
#include "rt.h"
#include "tools_ref.h"

namespace {

using qt::RunResult;
using qt::Scratch;
using tref::quad;

const char *const kRandom[] = {"srandsm", "drandsm", "xrandsm", "crandhm", "zrandhm", "wrandhm"};
const std::string kUsage =
    " args: N [SEED1 ... SEED2]\nAll SEED arguments have to be given, or none of them.\n";

bool is_quad(const std::string &p) { return p[0] == 'x' || p[0] == 'w'; }
bool is_complex(const std::string &p) { return p[0] == 'c' || p[0] == 'z' || p[0] == 'w'; }
std::size_t part_bytes(const std::string &p) { return is_quad(p) ? 16 : p[0] == 's' || p[0] == 'c' ? 4 : 8; }
std::string sfx(const std::string &p) { return is_quad(p) ? ".AX" : ".A"; }
std::string tag(const std::string &p) { return is_quad(p) ? "(AX)" : "(A)"; }

// The text with its "%" (if any) replaced by name.
std::string with_name(const std::string &text, const std::string &name) {
  const auto p = text.find('%');
  return p == std::string::npos ? text : text.substr(0, p) + name + text.substr(p + 1);
}

// Each row: arguments, exit status, standard output, standard error (the
// part after "%" in a row is the label's member-specific tag).
TEST(RandomGram, LabelsAndBadInputs) {
  const std::string seed12 = "          1           2\n";
  const std::string long_order(300, '0');
  struct {
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"", 0, "", kUsage},
      {"3 1", 0, "", "invalid number of SEED arguments\n"},
      {"3 1 2 3", 0, "", "invalid number of SEED arguments\n"},
      {"0 1 2", 0, seed12, "N <= 0\n"},
      {"-5 1 2", 0, seed12, "N <= 0\n"},
      {"x 1 2", 2, seed12, "Run-time error 2"},
      {"3 1 y", 2, "", "Run-time error 2"},
      {"3 1 99999999999", 4, "", "Run-time error 4"},
      {"2147483648 1 2", 4, seed12, "Run-time error 4"},
      // An order text beyond 256 characters names no data set.
      {long_order + "3 1 2", 0, seed12, "BFOPEN%\n"},
      // A folder that does not exist.
      {"2/x 1 2", 0, seed12, "BFOPEN%\n"},
  };
  for (const char *prog : kRandom) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(prog) + " " + c.args.substr(0, 40));
      Scratch sc("gramcli");
      std::string args = c.args;
      const RunResult r = sc.run(prog, qt::words(args));
      const std::string err = with_name(c.err, tag(prog));
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, c.out);
      if (c.status == 0)
        EXPECT_EQ(r.err, err);
      else
        EXPECT_EQ(r.err.rfind(err, 0), 0u) << r.err;
      EXPECT_FALSE(qt::exists(sc.path(is_quad(prog) ? "3.AX" : "3.A")));
    }
  }
}

// The binary128 members count the elements of their output in 32 bits:
// N = 46341 stops before anything is drawn or opened.  The others count in
// 64 bits, and an order whose matrix cannot be held is the allocation's
// run-time error.  An output that cannot be written stops with the write
// label.
TEST(RandomGram, SizeLimitsAndWriteFailure) {
  for (const char *prog : kRandom) {
    SCOPED_TRACE(prog);
    Scratch sc("gramwr");
    if (is_quad(prog)) {
      for (const char *n : {"46341", "2147483647"}) {
        const RunResult r = sc.run(prog, qt::words(std::string(n) + " 1 2"));
        EXPECT_EQ(r.out, "          1           2\n");
        EXPECT_EQ(r.err, "WRITE(AX)\n");
        EXPECT_FALSE(qt::exists(sc.path(std::string(n) + ".AX")));
      }
    } else if (!qt::kAddressSanitizer) {  // its allocator reports instead of failing
      const RunResult r = sc.run(prog, qt::words("2147483647 1 2"));
      EXPECT_EQ(r.status, 6);
      EXPECT_EQ(r.err.rfind("Run-time error 6", 0), 0u) << r.err;
    }
    ASSERT_EQ(::symlink("/dev/full", sc.path("3" + sfx(prog)).c_str()), 0);
    const RunResult r = sc.run(prog, qt::words("3 1 2"));
    EXPECT_EQ(r.err, "WRITE" + tag(prog) + "\n");
  }
}

// A run without seed words prints the clock's seed; a run given those words
// prints the same line and writes the same bytes.  The argument's text, not
// its number, names the output, and trailing blanks are not part of it; an
// existing data set of that name is replaced.
TEST(RandomGram, RerunFromThePrintedSeedAndOutputName) {
  for (const char *prog : kRandom) {
    SCOPED_TRACE(prog);
    Scratch sc("gramseed");
    const RunResult a = sc.run(prog, qt::words("007"));
    ASSERT_EQ(a.out.size(), 24u);
    const std::string first = qt::slurp(sc.path("007" + sfx(prog)));
    EXPECT_EQ(first.size(), 49 * part_bytes(prog) * (is_complex(prog) ? 2 : 1));
    // A longer data set of the same name is replaced, not overwritten in part.
    sc.write("7" + sfx(prog), std::vector<char>(3 * first.size(), 'k'));
    const RunResult b = sc.run(prog, qt::words("'7  ' " + a.out.substr(0, 11) + " " + a.out.substr(11, 12)));
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(qt::slurp(sc.path("7" + sfx(prog))), first);
    // A seed word 0 is printed as given.
    EXPECT_EQ(sc.run(prog, qt::words("1 0 -3")).out, "          0          -3\n");
  }
}

// N = 1: the square (complex: |y|^2 with imaginary part +0) of the first
// draw, rounded once to the element format (every product is exact in the
// accumulation format, and the binary128 one is rounded once there).
template <class R>
std::vector<R> first_draws(int k) {
  const std::int32_t seed[2] = {11, 13};
  rt::random_seed_put(seed);
  std::vector<R> d(static_cast<std::size_t>(k));
  for (R &v : d) {
    if constexpr (sizeof(R) == 4)
      v = rt::random_f32();
    else if constexpr (sizeof(R) == 8)
      v = rt::random_f64();
    else
      v = rt::random_f128();
  }
  return d;
}

template <class R>
void check_square(const std::string &prog, bool complex) {
  SCOPED_TRACE(prog);
  Scratch sc("gram1");
  ASSERT_EQ(sc.run(prog, qt::words("1 11 13")).err, "");
  const std::vector<R> a = sc.read<R>("1" + sfx(prog));
  ASSERT_EQ(a.size(), complex ? 2u : 1u);
  const std::vector<R> y = first_draws<R>(complex ? 2 : 1);
  qt::Op<quad> q;
  if (!complex) {
    EXPECT_TRUE(tref::same(a[0], tref::narrow<R>(q.mul(quad(y[0]), quad(y[0])))));
  } else {
    // re = fma(a, a, fma(b, b, 0)): b^2, then a^2 + b^2 rounded in 113 bits.
    const quad b2 = q.mul(quad(y[1]), quad(y[1]));
    EXPECT_TRUE(tref::same(a[0], tref::narrow<R>(q.fma(quad(y[0]), quad(y[0]), b2))));
    const R zero = 0;
    EXPECT_EQ(std::memcmp(&a[1], &zero, sizeof(R)), 0);
  }
}

TEST(RandomGram, OrderOneIsTheRoundedSquare) {
  check_square<float>("srandsm", false);
  check_square<double>("drandsm", false);
  check_square<quad>("xrandsm", false);
  check_square<float>("crandhm", true);
  check_square<double>("zrandhm", true);
  check_square<quad>("wrandhm", true);
}

// The upper triangle mirrors the lower one: real members bit for bit,
// complex ones with the imaginary part's sign bit flipped (a +0 below is -0
// above); the diagonal's imaginary parts are +0.
template <class R>
void check_mirror(const std::string &prog) {
  SCOPED_TRACE(prog);
  Scratch sc("grammir");
  ASSERT_EQ(sc.run(prog, qt::words("6 5 9")).err, "");
  const std::vector<R> a = sc.read<R>("6" + sfx(prog));
  const bool complex = is_complex(prog);
  const int n = 6, parts = complex ? 2 : 1;
  ASSERT_EQ(a.size(), std::size_t(n * n * parts));
  auto bits = [&](int i, int j, int p) {
    unsigned char b[sizeof(R)];
    std::memcpy(b, &a[std::size_t((j * n + i) * parts + p)], sizeof(R));
    return std::vector<unsigned char>(b, b + sizeof(R));
  };
  for (int j = 0; j < n; ++j) {
    for (int i = j + 1; i < n; ++i) {
      EXPECT_EQ(bits(i, j, 0), bits(j, i, 0));
      if (complex) {
        auto low = bits(i, j, 1);
        low.back() ^= 0x80;
        EXPECT_EQ(low, bits(j, i, 1));
      }
    }
    if (complex) {
      EXPECT_EQ(bits(j, j, 1), std::vector<unsigned char>(sizeof(R), 0));
    }
  }
}

TEST(RandomGram, MirrorAndDiagonalBits) {
  check_mirror<float>("srandsm");
  check_mirror<double>("drandsm");
  check_mirror<quad>("xrandsm");
  check_mirror<float>("crandhm");
  check_mirror<double>("zrandhm");
  check_mirror<quad>("wrandhm");
}

// ---------------------------------------------------------------- dxprod, zwprod

TEST(NamedGram, LabelsAndBadInputs) {
  const std::string long_fn(257, 'f');
  struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"", 0, "%.exe N FN\n"},
      {"3", 0, "%.exe N FN\n"},
      {"3 a b", 0, "%.exe N FN\n"},
      {"0 missing", 0, "N <= 0\n"},
      {"-1 ''", 0, "N <= 0\n"},
      {"3 ''", 0, "FN\n"},
      {"3 '   '", 0, "FN\n"},
      {"3 " + long_fn, 0, "FN\n"},
      {"3 missing", 0, "BFOPEN(Y)\n"},
      {"3 short", 0, "READ(Y)\n"},
      {"2 adir", 0, "BFOPEN(A)\n"},
      {"2 full", 0, "WRITE(A)\n"},
      {"x a", 2, "Run-time error 2"},
      {"1.5 a", 2, "Run-time error 2"},
  };
  for (const char *prog : {"dxprod", "zwprod"}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(prog) + " " + c.args.substr(0, 40));
      Scratch sc("prodcli");
      const std::size_t elem = is_complex(prog) ? 16 : 8;
      sc.write("short.Y", std::vector<char>(9 * elem - 1, 1));
      sc.write("short.A", std::vector<char>(5, 'k'));
      sc.write("adir.Y", std::vector<char>(4 * elem, 0));
      ::mkdir(sc.path("adir.A").c_str(), 0755);
      sc.write("full.Y", std::vector<char>(4 * elem, 0));
      ASSERT_EQ(::symlink("/dev/full", sc.path("full.A").c_str()), 0);
      const RunResult r = sc.run(prog, qt::words(c.args));
      const std::string err = with_name(c.err, prog);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, "");
      if (c.status == 0)
        EXPECT_EQ(r.err, err);
      else
        EXPECT_EQ(r.err.rfind(err, 0), 0u) << r.err;
      EXPECT_EQ(qt::slurp(sc.path("short.A")), "kkkkk");  // never touched
    }
  }
}

TEST(NamedGram, SmallProductsByHand) {
  Scratch sc("prodhand");
  sc.write("r.Y", std::vector<double>{1, 2, 3, 4});
  sc.write("r.A", std::vector<double>(9, 7.0));  // replaced, not overwritten in part
  ASSERT_EQ(sc.run("dxprod", qt::words("2 r")).err, "");
  EXPECT_EQ(sc.read<double>("r.A"), (std::vector<double>{5, 11, 11, 25}));
  // Y = [(1,2) (0,1); (3,-1) (2,0)] (columns): A(1,1) = |1+2i|^2 + |3-i|^2 = 15,
  // A(2,1) = conj(0+i)(1+2i) + conj(2)(3-i) = (2-i) + (6-2i) = 8 - 3i,
  // A(2,2) = 1 + 4 = 5; A(1,2) = 8 + 3i.
  sc.write("c.Y", std::vector<double>{1, 2, 3, -1, 0, 1, 2, 0});
  ASSERT_EQ(sc.run("zwprod", qt::words("2 c")).err, "");
  EXPECT_EQ(sc.read<double>("c.A"), (std::vector<double>{15, 0, 8, -3, 8, 3, 5, 0}));
  // Only the first N*N elements of a longer data set are read.
  sc.write("l.Y", std::vector<double>{1, 2, 3, 4, 99, 99});
  ASSERT_EQ(sc.run("dxprod", qt::words("2 l")).err, "");
  EXPECT_EQ(sc.read<double>("l.A"), (std::vector<double>{5, 11, 11, 25}));
}

// The same Y, drawn here from the seed, gives dxprod (zwprod) the bytes that
// drandsm (zrandhm) writes from that seed.
TEST(NamedGram, EqualsTheRandomBuilderOnTheSameY) {
  const int n = 9;
  for (const bool complex : {false, true}) {
    SCOPED_TRACE(complex);
    Scratch sc("prodeq");
    const std::int32_t seed[2] = {123, 456};
    rt::random_seed_put(seed);
    std::vector<double> y(std::size_t(n * n * (complex ? 2 : 1)));
    for (double &v : y) v = rt::random_f64();
    sc.write("g.Y", y);
    ASSERT_EQ(sc.run(complex ? "zwprod" : "dxprod", qt::words("9 g")).err, "");
    ASSERT_EQ(sc.run(complex ? "zrandhm" : "drandsm", qt::words("9 123 456")).err, "");
    const std::string a = qt::slurp(sc.path("g.A"));
    EXPECT_EQ(a.size(), y.size() * 8);
    EXPECT_EQ(a, qt::slurp(sc.path("9.A")));
  }
}

}  // namespace
