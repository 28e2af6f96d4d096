// The sweep-dump post-processors on dumps written here in the solvers'
// layout: rows of measures against an MPFR replay of their definition
// (hypotenuses, differences and quotients rounded in the work format), the
// split files, missing and misnamed dumps, and the command line.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/sanitizer.h"
#include "qzt/testing/scratch.h"
#include "qzt/cx.h"
#include "tools_ref.h"

namespace {

using qt::RunResult;
using qt::Scratch;
using tref::quad;

bool nan_q(quad x) { return x != x; }

// ESw.dEe written by the C library: [-]d.ddd...E(+|-)xx..x right-justified;
// Infinity and NaN as the run time writes them.
std::string es(quad v, int w, int d, int e) {
  std::string s;
  if (nan_q(v)) {
    s = "NaN";
  } else if (v == __builtin_infq() || v == -__builtin_infq()) {
    s = v > 0 ? "Infinity" : "-Infinity";
  } else {
    char buf[128];
    quadmath_snprintf(buf, sizeof buf, "%.*QE", d, v);
    s = buf;
    const auto p = s.find('E');
    std::string digits = s.substr(p + 2);
    while (static_cast<int>(digits.size()) < e) digits.insert(0, "0");
    s = s.substr(0, p + 2) + digits;
  }
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// One program: element R, work W, complex or not, letter and field.
struct Prog {
  const char *name;
  char letter;
  int w, d, e;
  bool complex;
};
const Prog kD{"dpostx", 'd', 25, 17, 3, false};
const Prog kS{"spostx", 's', 16, 9, 2, false};
const Prog kX{"xpostx", 'x', 45, 36, 4, false};
const Prog kZ{"zpostx", 'z', 25, 17, 3, true};
const Prog kW{"wpostx", 'w', 45, 36, 4, true};

// A dump: n x n values, row-major here (entry (i, j) at i * n + j).
template <class R>
struct Dump {
  int n;
  std::vector<qzt::cx<R>> v;  // real dumps use .re only
  qzt::cx<R> &at(int i, int j) { return v[static_cast<std::size_t>(i) * n + j]; }
  const qzt::cx<R> &at(int i, int j) const { return v[static_cast<std::size_t>(i) * n + j]; }
};

template <class R>
Dump<R> random_dump(int n, std::mt19937_64 &g) {
  std::uniform_real_distribution<double> u(-1, 1);
  std::uniform_int_distribution<int> ex(-6, 6);
  Dump<R> d{n, std::vector<qzt::cx<R>>(static_cast<std::size_t>(n) * n)};
  for (auto &z : d.v) z = {R(std::ldexp(u(g), ex(g))), R(std::ldexp(u(g), ex(g)))};
  return d;
}

// The dump file in the solvers' layout (real: first entry ESw.dEe, further
// ones a character wider; complex: "(re,im)", further entries " (re,im)").
template <class R>
void write_dump(const Scratch &sc, const std::string &name, const Prog &p, const Dump<R> &d) {
  std::string text;
  for (int i = 0; i < d.n; ++i) {
    for (int j = 0; j < d.n; ++j) {
      const qzt::cx<R> z = d.at(i, j);
      if (p.complex)
        text += std::string(j > 0 ? " (" : "(") + es(z.re, p.w, p.d, p.e) + "," + es(z.im, p.w, p.d, p.e) + ")";
      else
        text += es(z.re, p.w + (j > 0 ? 1 : 0), p.d, p.e);
    }
    text += "\n";
  }
  sc.write(name, std::vector<char>(text.begin(), text.end()));
}

std::string dump_name(const Prog &p, int n, char sep, int s, bool upper = false) {
  char b[32];
  std::snprintf(b, sizeof b, "%c%03d%c%02d.txt", upper ? p.letter - 'a' + 'A' : p.letter, n, sep, s);
  return b;
}

// The MPFR replay of one sweep's row (and, for complex dumps, the two split
// files' values, row-major), in the work format W.
template <class R, class W>
struct Replay {
  qt::Op<W> q;
  static W abs(W x) { return x < 0 ? -x : x; }
  void take(W &mx, W r) {
    if (r > mx) mx = r;
  }
  // The matrix of a dump: upper triangle and diagonal (complex: the
  // diagonal's real part), mirrored (complex: conjugated).
  qzt::cx<W> mat(const Dump<R> &d, int i, int j, bool complex) {
    if (i == j) return {W(d.at(i, i).re), W(0)};
    if (i < j) return {W(d.at(i, j).re), W(d.at(i, j).im)};
    return {W(d.at(j, i).re), complex ? -W(d.at(j, i).im) : W(0)};
  }
  W matrix_measure(const Dump<R> &a, const Dump<R> &b, bool complex) {
    const int n = a.n;
    W h = 0;
    for (int k = 0; k < n; ++k)
      for (int l = 0; l < n; ++l) {
        const qzt::cx<W> x = mat(a, l, k, complex), y = mat(b, l, k, complex);
        const W e = complex ? q.hypot(q.sub(x.re, y.re), q.sub(x.im, y.im)) : q.sub(x.re, y.re);
        h = q.hypot(h, e);
      }
    if (h != 0) {
      W f = 0;
      for (int k = 1; k < n; ++k)
        for (int l = 0; l < k; ++l) {
          const qzt::cx<W> x = mat(a, l, k, complex);
          f = q.hypot(f, complex ? q.hypot(x.re, x.im) : x.re);
        }
      f = q.mul(f, q.sqrt(2));
      for (int i = 0; i < n; ++i) f = q.hypot(f, mat(a, i, i, complex).re);
      h = q.div(h, f);
    }
    return h;
  }
  // Modulus and quotient of the tangent t, rounded to R.
  qzt::cx<R> mq(qzt::cx<R> t) {
    const W m = q.hypot(W(t.re), W(t.im));
    W qq = W(t.im);
    if (qq != 0) qq = q.div(W(t.im), W(t.re));
    return {tref::narrow<R>(m), tref::narrow<R>(qq)};
  }
  std::string row(const Prog &p, int s, const Dump<R> &a, const Dump<R> &b) {
    const int n = a.n;
    char sn[8];
    std::snprintf(sn, sizeof sn, "%2d", s);
    std::string out = sn;
    auto put = [&](W v) { out += "," + es(v, p.w, p.d, p.e); };
    W mx = 0;
    for (int k = 0; k + 1 < n; ++k)
      for (int l = k + 1; l < n; ++l) {
        const qzt::cx<R> x = a.at(l, k), y = b.at(l, k);
        W r = p.complex ? q.hypot(q.sub(W(x.re), W(y.re)), q.sub(W(x.im), W(y.im)))
                        : abs(q.sub(W(x.re), W(y.re)));
        if (r != 0) r = q.div(r, p.complex ? q.hypot(W(x.re), W(x.im)) : abs(W(x.re)));
        take(mx, r);
      }
    put(mx);
    if (p.complex) {
      for (int part = 0; part < 2; ++part) {
        mx = 0;
        for (int j = 1; j < n; ++j)
          for (int i = 0; i < j; ++i) {
            const qzt::cx<R> x = mq(a.at(j, i)), y = mq(b.at(j, i));
            const W u = W(part == 0 ? x.re : x.im), v = W(part == 0 ? y.re : y.im);
            W r = q.sub(u, v);
            if (r != 0) r = abs(q.div(r, u));
            take(mx, r);
          }
        put(mx);
      }
    }
    put(matrix_measure(a, b, p.complex));
    return out + "\n";
  }
  // Split file: the moduli below, the quotients above the diagonal.
  std::string split(const Prog &p, const Dump<R> &d) {
    std::string text;
    for (int i = 0; i < d.n; ++i) {
      for (int j = 0; j < d.n; ++j) {
        const W v = i == j ? W(0) : i > j ? W(mq(d.at(i, j)).re) : W(mq(d.at(j, i)).im);
        text += es(v, p.w + (j > 0 ? 1 : 0), p.d, p.e);
      }
      text += "\n";
    }
    return text;
  }
};

std::string header(const Prog &p) {
  return p.complex ? "\"SWEEP\", \"maxRE(eTAN[H])\", \"maxRE|eTAN[H]|\", \"maxRE(tan)\", \"maxRE(A)\"\n"
                   : "\"SWEEP\", \"maxRE(TAN[H])\", \"maxRE(A)\"\n";
}

// Sweep 1 random, sweep 2 the compared dump the same as the reference (all
// measures zero), sweep 3 missing: the rows, then "OPEN(1)"; with the
// compared dump of sweep 2 missing instead: row 1, then "OPEN(3)".
template <class R, class W>
void sweeps_against_mpfr(const Prog &p, int n) {
  SCOPED_TRACE(std::string(p.name) + " n=" + std::to_string(n));
  Scratch sc("postx");
  std::mt19937_64 g(static_cast<std::uint64_t>(n * 100 + p.letter));
  const Dump<R> r1 = random_dump<R>(n, g), c1 = random_dump<R>(n, g), r2 = random_dump<R>(n, g);
  write_dump(sc, dump_name(p, n, '_', 1), p, r1);
  write_dump(sc, dump_name(p, n, '-', 1), p, c1);
  write_dump(sc, dump_name(p, n, '_', 2), p, r2);
  write_dump(sc, dump_name(p, n, '-', 2), p, r2);
  Replay<R, W> rp;
  const std::string row1 = rp.row(p, 1, r1, c1), row2 = rp.row(p, 2, r2, r2);
  const RunResult a = sc.run(p.name, qt::words(std::to_string(n) + " 3"));
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, header(p) + row1 + row2);
  EXPECT_EQ(a.err, "OPEN(1)\n");
  const std::string zero = "," + es(0, p.w, p.d, p.e);
  EXPECT_EQ(row2, std::string(" 2") + zero + zero + (p.complex ? zero + zero : "") + "\n");
  if (p.complex) {
    EXPECT_EQ(qt::slurp(sc.path(dump_name(p, n, 's', 1))), rp.split(p, r1));
    EXPECT_EQ(qt::slurp(sc.path(dump_name(p, n, 'm', 1))), rp.split(p, c1));
  }
  std::remove(sc.path(dump_name(p, n, '-', 2)).c_str());
  const RunResult b = sc.run(p.name, qt::words(std::to_string(n) + " 2"));
  EXPECT_EQ(b.out, header(p) + row1);
  EXPECT_EQ(b.err, "OPEN(3)\n");
  // The reference split file of the sweep was written before the stop.
  if (p.complex) {
    EXPECT_EQ(qt::slurp(sc.path(dump_name(p, n, 's', 2))), rp.split(p, r2));
  }
}

TEST(Postx, MeasuresAgainstMpfr) {
  for (int n : {1, 2, 3, 5}) {
    sweeps_against_mpfr<double, quad>(kD, n);
    sweeps_against_mpfr<float, double>(kS, n);
    sweeps_against_mpfr<quad, quad>(kX, n);
    sweeps_against_mpfr<double, quad>(kZ, n);
    sweeps_against_mpfr<quad, quad>(kW, n);
  }
}

// A negative N reads the upper-case dumps; tangents that are the negatives
// of the reference give an eTAN measure of exactly 2 and modulus and
// quotient measures of 0; NaN tangents never become the maximum; a zero
// reference tangent against a nonzero one is infinite.
TEST(Postx, UpperCaseDumpsAndSpecialTangents) {
  for (const Prog *p : {&kD, &kZ, &kW}) {
    SCOPED_TRACE(p->name);
    Scratch sc("postxneg");
    std::mt19937_64 g(7);
    Dump<double> r = random_dump<double>(3, g), c = r;
    for (int j = 0; j < 3; ++j)
      for (int i = j + 1; i < 3; ++i) c.at(i, j) = {-r.at(i, j).re, -r.at(i, j).im};
    if (p == &kW) {
      Dump<quad> rq{3, {}}, cq{3, {}};
      for (const auto &z : r.v) rq.v.push_back({quad(z.re), quad(z.im)});
      for (const auto &z : c.v) cq.v.push_back({quad(z.re), quad(z.im)});
      write_dump(sc, dump_name(*p, 3, '_', 1, true), *p, rq);
      write_dump(sc, dump_name(*p, 3, '-', 1, true), *p, cq);
    } else {
      write_dump(sc, dump_name(*p, 3, '_', 1, true), *p, r);
      write_dump(sc, dump_name(*p, 3, '-', 1, true), *p, c);
    }
    const RunResult res = sc.run(p->name, qt::words("-3 1"));
    EXPECT_EQ(res.err, "");
    const std::string zero = "," + es(0, p->w, p->d, p->e);
    const std::string tan = p->complex ? "," + es(2, p->w, p->d, p->e) + zero + zero : es(2, p->w, p->d, p->e).insert(0, ",");
    EXPECT_EQ(res.out, header(*p) + " 1" + tan + zero + "\n");
  }
  Scratch sc("postxnan");
  Dump<double> r{2, {{1, 0}, {2, 0}, {NAN, 0}, {3, 0}}}, c{2, {{1, 0}, {2, 0}, {0.5, 0}, {3, 0}}};
  write_dump(sc, "d002_01.txt", kD, r);
  write_dump(sc, "d002-01.txt", kD, c);
  r.at(1, 0) = {0, 0};
  write_dump(sc, "d002_02.txt", kD, r);
  write_dump(sc, "d002-02.txt", kD, c);
  const std::string zero = "," + es(0, 25, 17, 3);
  EXPECT_EQ(sc.run("dpostx", qt::words("2 2")).out,
            header(kD) + " 1" + zero + zero + "\n" + " 2," + es(__builtin_infq(), 25, 17, 3) + zero + "\n");
}

// Special values through the replay: a reference matrix of zeros against a
// different one (infinite matrix measure), a NaN matrix entry (NaN), NaN
// compared tangents (never the maximum), and complex tangents with a zero
// real part (infinite quotient) or a zero imaginary part (quotient zero).
template <class R, class W>
void special_values(const Prog &p) {
  SCOPED_TRACE(p.name);
  const double nan = NAN;
  // Order 2, row-major: (1,1), (1,2), the tangent (2,1), (2,2).
  const std::vector<qzt::cx<double>> cases[][2] = {
      {{{0, 0}, {0, 0}, {0.5, 0.25}, {0, 0}}, {{1, 0}, {2, 1}, {0.5, 0.25}, {3, 0}}},
      {{{1, 0}, {2, 1}, {0.5, 0.25}, {3, 0}}, {{1, 0}, {nan, 1}, {nan, nan}, {3, 0}}},
      {{{1, 0}, {2, 1}, {0, 0.25}, {3, 0}}, {{1, 0}, {2, 1}, {0.5, 0}, {3, 0}}},
  };
  for (const auto &c : cases) {
    Scratch sc("postxspecial");
    Dump<R> d[2];
    for (int k = 0; k < 2; ++k) {
      d[k].n = 2;
      for (const auto &z : c[k]) d[k].v.push_back({R(z.re), R(z.im)});
    }
    write_dump(sc, dump_name(p, 2, '_', 1), p, d[0]);
    write_dump(sc, dump_name(p, 2, '-', 1), p, d[1]);
    Replay<R, W> rp;
    const RunResult r = sc.run(p.name, qt::words("2 1"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, header(p) + rp.row(p, 1, d[0], d[1]));
    if (p.complex) {
      EXPECT_EQ(qt::slurp(sc.path(dump_name(p, 2, 's', 1))), rp.split(p, d[0]));
      EXPECT_EQ(qt::slurp(sc.path(dump_name(p, 2, 'm', 1))), rp.split(p, d[1]));
    }
  }
}

TEST(Postx, SpecialValuesAgainstMpfr) {
  special_values<double, quad>(kD);
  special_values<float, double>(kS);
  special_values<double, quad>(kZ);
  special_values<quad, quad>(kW);
}

// The command line and the names that cannot be written: an order above 999
// stops after the header before anything is allocated or opened, a sweep
// above 99 when it is reached, even where a file of the asterisk name exists.
TEST(Postx, LabelsAndBadInputs) {
  struct {
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"", 0, "", "%.exe N S\n"},
      {"1", 0, "", "%.exe N S\n"},
      {"1 2 3", 0, "", "%.exe N S\n"},
      {"0 x", 0, "", "N\n"},
      {"3 0", 0, "", "S\n"},
      {"3 -4", 0, "", "S\n"},
      {"x 1", 2, "", "Run-time error 2"},
      {"3 1.5", 2, "", "Run-time error 2"},
      {"3 ''", 2, "", "Run-time error 2"},
      {"99999999999 1", 4, "", "Run-time error 4"},
      // Cut to 11 characters: "00000000003" is read, the "x" never seen.
      {"00000000003x 1", 0, "H", "OPEN(1)\n"},
      {"1000 1", 0, "H", "OPEN(1)\n"},
      {"-2147483648 1", 0, "H", "OPEN(1)\n"},
      {"2147483647 1", 0, "H", "OPEN(1)\n"},
      {"2 100", 0, "H 1R", "OPEN(1)\n"},
      {"2 3", 0, "H 1R", "OPEN(1)\n"},
  };
  for (const Prog *p : {&kS, &kD, &kX, &kZ, &kW}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(p->name) + " " + c.args);
      Scratch sc("postxcli");
      // Sweep 1 of order 2 holds identical dumps; files named with the
      // asterisks of orders above 999 and sweeps above 99 are present.
      Dump<double> z{2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}};
      for (char sep : {'_', '-'}) {
        if (p->w == 45) {
          Dump<quad> zq{2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}};
          write_dump(sc, dump_name(*p, 2, sep, 1), *p, zq);
        } else if (p->w == 16) {
          Dump<float> zf{2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}};
          write_dump(sc, dump_name(*p, 2, sep, 1), *p, zf);
        } else {
          write_dump(sc, dump_name(*p, 2, sep, 1), *p, z);
        }
        for (const std::string &bad : {std::string(1, p->letter) + "***" + sep + "01.txt",
                                       std::string(1, p->letter - 'a' + 'A') + "***" + sep + "01.txt",
                                       std::string(1, p->letter) + "002" + sep + "**.txt"})
          sc.write(bad, std::vector<char>(1, '1'));
      }
      const RunResult r = sc.run(p->name, qt::words(c.args));
      std::string out;
      const std::string zero = "," + es(0, p->w, p->d, p->e);
      for (char k : c.out) {
        if (k == 'H') out += header(*p);
        if (k == '1') out += " 1";
        if (k == 'R') out += zero + zero + (p->complex ? zero + zero : "") + "\n";
      }
      const std::string usage = std::string(p->name) + ".exe N S\n";
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, out);
      if (c.status != 0)
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
      else
        EXPECT_EQ(r.err, c.err[0] == '%' ? usage : c.err);
    }
  }
}

// The arrays are allocated before the header is written: an order whose
// arrays the memory cannot hold (here under a limit of the address space
// that lets the program start) is the allocation's run-time error with
// nothing on standard output.
TEST(Postx, AllocationFailureLeavesNoHeader) {
  if (qt::kAddressSanitizer) GTEST_SKIP() << "its allocator reports instead of failing";
  for (const Prog *p : {&kS, &kD, &kX, &kZ, &kW}) {
    SCOPED_TRACE(p->name);
    Scratch sc("postxmem");
    const auto limited = [&](const std::string &n) {
      return qt::run_exe("sh", {"-c", "ulimit -v 14000 && exec \"$0\" " + n + " 1", qt::bin_dir() + "/" + p->name},
                         sc.dir());
    };
    ASSERT_EQ(limited("2").err, "OPEN(1)\n");  // it starts under the limit
    const RunResult r = limited("999");
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Run-time error 6", 0), 0u) << r.err;
  }
}

// A dump that ends early or holds a malformed number is a run-time error.
TEST(Postx, ShortAndMalformedDumps) {
  struct {
    const char *text;
    int status;
  } cases[] = {
      {" 1.0E+000 2.0E+000\n", 5},                       // one row of two
      {" 1.0E+000\n 2.0E+000 3.0E+000\n 4.0E+000\n", 5},  // the rows run on, then end
      {" 1.0E+000 2.0E+000\n 3.0E+000 x\n", 3},
      {" 1.0E+000,,2.0E+000\n 3.0E+000 4.0E+000\n", 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Scratch sc("postxbad");
    const std::string t = c.text;
    sc.write("d002_01.txt", std::vector<char>(t.begin(), t.end()));
    sc.write("d002-01.txt", std::vector<char>(t.begin(), t.end()));
    const RunResult r = sc.run("dpostx", qt::words("2 1"));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, header(kD));
  }
}

}  // namespace
