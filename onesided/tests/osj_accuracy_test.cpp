// Accuracy of the one-sided solver programs against independent references:
// matrices with a known SVD or hyperbolic SVD built in binary128, the
// binary128 programs on the same rounded input, and invariants of the
// outputs evaluated in binary128.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>

#include "osj_util.h"

using namespace osjt;

namespace {

struct Prec {
  const char *low, *high;  // working program and its binary128 counterpart
  bool cplx;
  int rbytes;               // bytes of the real type of `low`
  double bound;             // relative agreement of the singular values
};

// 1e-14 for binary64, the same multiple of the unit roundoff for binary32.
constexpr double kD = 1e-14, kS = 1e-14 * 0x1p29;

const Prec kPrecs[] = {
    {"sosdrv", "xosdrv", false, 4, kS},
    {"dosdrv", "xosdrv", false, 8, kD},
    {"cosdrv", "wosdrv", true, 4, kS},
    {"zosdrv", "wosdrv", true, 8, kD},
};

// The input rounded to the real type of `rbytes`, as raw bytes, and the
// same values widened exactly to binary128 for the binary128 program.
void write_inputs(const Scratch &sc, const std::string &name, const Input &in, bool cplx,
                  int rbytes) {
  std::vector<quad> wide;
  if (rbytes == 4) {
    const std::vector<float> r = cplx ? round_to_cplx<float>(in.re, in.im) : round_to<float>(in.re);
    sc.write(name + ".Y", r);
    wide.assign(r.begin(), r.end());
  } else {
    const std::vector<double> r =
        cplx ? round_to_cplx<double>(in.re, in.im) : round_to<double>(in.re);
    sc.write(name + ".Y", r);
    wide.assign(r.begin(), r.end());
  }
  sc.write(name + ".YX", wide);
}

// The values of .SY, each block sorted into descending order, in binary128.
std::vector<quad> values(const Scratch &sc, const std::string &name, int rbytes, int jpos) {
  std::vector<quad> v;
  if (rbytes == 4) {
    for (float x : sc.read<float>(name + ".SY")) v.push_back(x);
  } else if (rbytes == 8) {
    for (double x : sc.read<double>(name + ".SY")) v.push_back(x);
  } else {
    v = sc.read<quad>(name + ".SY");
  }
  std::sort(v.begin(), v.begin() + jpos, [](quad a, quad b) { return a > b; });
  std::sort(v.begin() + jpos, v.end(), [](quad a, quad b) { return a > b; });
  return v;
}

quad max_rel(const std::vector<quad> &a, const std::vector<quad> &b) {
  quad e = 0;
  struct Show {
    quad &e;
    ~Show() {
      if (std::getenv("OSJT_SHOW")) std::fprintf(stderr, "max_rel %s\n", qstr(e).c_str());
    }
  } show{e};
  EXPECT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const quad r = fabsq(a[i] - b[i]) / fabsq(b[i]);
    if (!(r <= e)) e = r;
  }
  return e;
}

[[maybe_unused]] std::vector<quad> sorted_known(const Input &in, int jpos) {
  std::vector<quad> s = in.s;
  std::sort(s.begin(), s.begin() + jpos, [](quad a, quad b) { return a > b; });
  std::sort(s.begin() + jpos, s.end(), [](quad a, quad b) { return a > b; });
  return s;
}

std::vector<std::string> args(int m, int n, int jpos, int opts, const std::string &f) {
  return {std::to_string(m), std::to_string(n), std::to_string(jpos), std::to_string(opts), f};
}

#ifndef OSJT_LONG
// The ladder: every precision against its binary128 program on the same
// rounded input, for the SVD and a hyperbolic SVD, and the binary128
// program against the known values of its (unrounded) input.
TEST(OsdrvAccuracy, KnownSvdLadder) {
  const int m = 24, n = 16;
  for (const Prec &p : kPrecs) {
    for (int jpos : {n, 10}) {
      SCOPED_TRACE(std::string(p.low) + " JPOS " + std::to_string(jpos));
      Scratch sc("ladder");
      const Input in = known(m, n, jpos, p.cplx, 17 + jpos, 100);
      write_inputs(sc, "a", in, p.cplx, p.rbytes);
      const RunResult rl = sc.run(p.low, args(m, n, jpos, 0, "a"));
      ASSERT_TRUE(exists(sc.path("a.SY"))) << rl.err;
      const std::vector<quad> vl = values(sc, "a", p.rbytes, jpos);
      const RunResult rh = sc.run(p.high, args(m, n, jpos, 0, "a"));
      ASSERT_TRUE(exists(sc.path("a.SY"))) << rh.err;
      const std::vector<quad> vh = values(sc, "a", 16, jpos);
      EXPECT_LE(static_cast<double>(max_rel(vl, vh)), p.bound);
      // The binary128 program on the exact input reaches the known values.
      Scratch sq("ladderq");
      std::vector<quad> exact;
      if (p.cplx) {
        for (std::size_t k = 0; k < in.re.a.size(); ++k) {
          exact.push_back(in.re.a[k]);
          exact.push_back(in.im.a[k]);
        }
      } else {
        exact = in.re.a;
      }
      sq.write("q.YX", exact);
      sq.run(p.high, args(m, n, jpos, 0, "q"));
      EXPECT_LE(static_cast<double>(max_rel(values(sq, "q", 16, jpos), sorted_known(in, jpos))),
                1e-29);
    }
  }
}

#endif

// Columns graded over 12 decades: dosdrv agrees with xosdrv to 1e-14.
void graded(int n) {
  Scratch sc("graded");
  Lcg g(4242);
  Input in{QMat(n, n), QMat(n, n), {}};
  for (int j = 0; j < n; ++j) {
    const quad d = powq(10, -12 * static_cast<quad>(j) / (n - 1));
    for (int i = 0; i < n; ++i) in.re(i, j) = g.uni() * d;
  }
  write_inputs(sc, "a", in, false, 8);
  sc.run("dosdrv", args(n, n, n, 0, "a"));
  const std::vector<quad> vl = values(sc, "a", 8, n);
  sc.run("xosdrv", args(n, n, n, 0, "a"));
  const std::vector<quad> vh = values(sc, "a", 16, n);
  EXPECT_LE(static_cast<double>(max_rel(vl, vh)), 1e-14);
}

#ifdef OSJT_LONG
TEST(OsdrvAccuracyLong, Graded300) { graded(300); }
#else
TEST(OsdrvAccuracy, Graded60) { graded(60); }

// Invariants of dosdrv and zosdrv outputs, in binary128: U^H U = I,
// V^H V = I or V^H J V = J, the hyperbolic values equal the known S, .ZZ is
// J V^H J bit for bit, .E holds the squared unscaled values.
TEST(OsdrvAccuracy, Invariants) {
  const int m = 30, n = 20;
  for (bool cplx : {false, true})
    for (int jpos : {n, 12, 0}) {
      SCOPED_TRACE(std::string(cplx ? "zosdrv" : "dosdrv") + " JPOS " + std::to_string(jpos));
      Scratch sc("inv");
      const Input in = known(m, n, jpos, cplx, 99 + jpos, 1000);
      write_inputs(sc, "a", in, cplx, 8);
      const RunResult r = sc.run(cplx ? "zosdrv" : "dosdrv", args(m, n, jpos, 1, "a"));
      ASSERT_TRUE(exists(sc.path("a.SY"))) << r.err;
      const int c = cplx ? 2 : 1;
      const std::vector<double> u = sc.read<double>("a.YU"), v = sc.read<double>("a.YV"),
                                zz = sc.read<double>("a.ZZ"), ss = sc.read<double>("a.SS"),
                                sy = sc.read<double>("a.SY");
      ASSERT_EQ(u.size(), static_cast<std::size_t>(c * m * n));
      ASSERT_EQ(v.size(), static_cast<std::size_t>(c * n * n));
      // |(X^H D X)(i,j) - e| with D = diag(+-1), X with `rows` rows.
      auto gram = [&](const std::vector<double> &x, int rows, int i, int j, bool signs, quad e) {
        quad re = 0, im = 0;
        for (int k = 0; k < rows; ++k) {
          const quad d = (signs && k >= jpos) ? -1 : 1;
          const quad ar = x[c * (k + i * rows)], br = x[c * (k + j * rows)];
          const quad ai = cplx ? x[c * (k + i * rows) + 1] : 0, bi = cplx ? x[c * (k + j * rows) + 1] : 0;
          re += d * (ar * br + ai * bi);
          im += d * (ar * bi - ai * br);
        }
        return hypotq(re - e, im);
      };
      const quad eps = 0x1p-53Q;
      quad eu = 0, ev = 0, vnorm = 1;
      for (int j = 0; j < n; ++j) vnorm = fmaxq(vnorm, gram(v, n, j, j, false, 0));
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          eu = fmaxq(eu, gram(u, m, i, j, false, i == j ? 1 : 0));
          const quad jd = (i == j) ? ((i < jpos) ? 1 : -1) : 0;
          ev = fmaxq(ev, gram(v, n, i, j, true, jd));
        }
      EXPECT_LE(static_cast<double>(eu), static_cast<double>(4 * m * eps));
      EXPECT_LE(static_cast<double>(ev / vnorm), static_cast<double>(40 * n * eps));
      // Values against the known S, per block.
      std::vector<quad> vs(sy.begin(), sy.end());
      std::sort(vs.begin(), vs.begin() + jpos, [](quad a, quad b) { return a > b; });
      std::sort(vs.begin() + jpos, vs.end(), [](quad a, quad b) { return a > b; });
      EXPECT_LE(static_cast<double>(max_rel(vs, sorted_known(in, jpos))), 1e-12);
      // .ZZ = J V^H J exactly: transposed, conjugated, negated across blocks.
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const bool flip = (i < jpos) != (j < jpos);
          const double re = v[c * (j + i * n)], e_re = flip ? -re : re;
          EXPECT_EQ(std::memcmp(&zz[c * (i + j * n)], &e_re, 8), 0) << i << "," << j;
          if (cplx) {
            const double im = -v[c * (j + i * n) + 1], e_im = flip ? -im : im;
            EXPECT_EQ(std::memcmp(&zz[c * (i + j * n) + 1], &e_im, 8), 0) << i << "," << j;
          }
        }
      // .E: +-(SS * 2^-GS)^2 in binary128, ES25.17E3; GS is the report's third field.
      const int gs = std::stoi(r.out.substr(25, 6));
      std::string expect;
      for (int i = 0; i < n; ++i) {
        const quad q = scalbnq(static_cast<quad>(ss[i]), -gs);
        EXPECT_EQ(static_cast<double>(q), sy[i]);
        const quad e2 = (i < jpos) ? q * q : -(q * q);
        char b[64];
        quadmath_snprintf(b, sizeof b, "%.17Qe", e2);
        std::string t(b);  // d.dddE+xx -> d.dddE+0xx
        const auto ep = t.find('e');
        std::string ex = t.substr(ep + 2);
        while (ex.size() < 3) ex = "0" + ex;
        t = t.substr(0, ep) + "E" + t[ep + 1] + ex;
        expect += std::string(25 - t.size(), ' ') + t + "\n";
      }
      EXPECT_EQ(slurp(sc.path("a.E")), expect);
    }
}

// The relative error field against FILE.LY: exact squares of the known values
// as references give an error near the values' accuracy; a zero reference
// gives Infinity, a NaN reference NaN.
TEST(OsdrvAccuracy, ErrorField) {
  const int m = 12, n = 8, jpos = 5;
  Scratch sc("err");
  const Input in = known(m, n, jpos, false, 5, 10);
  write_inputs(sc, "a", in, false, 8);
  std::vector<double> ly;
  for (int i = 0; i < n; ++i) ly.push_back(static_cast<double>(i < jpos ? in.s[i] * in.s[i] : -in.s[i] * in.s[i]));
  sc.write("a.LY", ly);
  RunResult r = sc.run("dosdrv", args(m, n, jpos, 0, "a"));
  ASSERT_GE(r.out.size(), 27u) << r.err;
  const double err = std::stod(r.out.substr(r.out.size() - 26));
  EXPECT_LT(err, 1e-13);
  EXPECT_GE(err, 0.0);
  ly[3] = 0;
  sc.write("a.LY", ly);
  r = sc.run("dosdrv", args(m, n, jpos, 0, "a"));
  EXPECT_EQ(r.out.substr(r.out.size() - 26), "                 Infinity\n");
  ly[3] = std::numeric_limits<double>::quiet_NaN();
  ly[6] = 0;  // a later infinite error does not hide the NaN
  sc.write("a.LY", ly);
  r = sc.run("dosdrv", args(m, n, jpos, 0, "a"));
  EXPECT_EQ(r.out.substr(r.out.size() - 26), "                      NaN\n");
}

// Every option converges to the same values; repeated runs are byte-identical.
TEST(OsdrvAccuracy, EveryOptionConvergesAndRepeats) {
  const int m = 20, n = 12, jpos = 7;
  for (const char *prog : {"dosdrv", "zosdrv"}) {
    SCOPED_TRACE(prog);
    const bool cplx = prog[0] == 'z';
    Scratch sc("opts");
    const Input in = known(m, n, jpos, cplx, 7, 50);
    write_inputs(sc, "a", in, cplx, 8);
    const std::vector<quad> ref = sorted_known(in, jpos);
    for (int opts = -4; opts <= 7; ++opts) {
      SCOPED_TRACE(opts);
      const RunResult r = sc.run(prog, args(m, n, jpos, opts, "a"));
      ASSERT_GE(r.out.size(), 11u) << r.err;
      EXPECT_GT(std::stoi(r.out.substr(0, 11)), 0) << r.out;
      EXPECT_LE(static_cast<double>(max_rel(values(sc, "a", 8, jpos), ref)), 1e-12);
      std::vector<std::string> first;
      for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".SY", ".E"})
        first.push_back(slurp(sc.path(std::string("a") + sfx)));
      const RunResult r2 = sc.run(prog, args(m, n, jpos, opts, "a"));
      EXPECT_EQ(r.out.substr(0, 31), r2.out.substr(0, 31));  // INFO, ROT, GS
      int k = 0;
      for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".SY", ".E"})
        EXPECT_EQ(slurp(sc.path(std::string("a") + sfx)), first[k++]) << sfx;
    }
  }
}

// The step-parallel orderings agree with the sequential driver to the
// precision's bound: N = 96 for the tabulated orderings, 100 for sum-modulo.
TEST(OsdrvAccuracy, StepParallelAgreesWithSequential) {
  for (const char *prog : {"dosdrv", "zosdrv"})
    for (int n : {96, 100}) {
      const bool cplx = prog[0] == 'z';
      const int m = n + 8, jpos = n - 30;
      Scratch sc("par");
      const Input in = known(m, n, jpos, cplx, 1234, 10);
      write_inputs(sc, "a", in, cplx, 8);
      for (int opts : (n == 96) ? std::vector<int>{-1, -2} : std::vector<int>{-3, -4}) {
      SCOPED_TRACE(std::string(prog) + " OPTS " + std::to_string(opts));
      const RunResult rs = sc.run(prog, args(m, n, jpos, (opts % 2 == 0) ? 1 : 0, "a"));
      ASSERT_TRUE(exists(sc.path("a.SY"))) << rs.err;
      const std::vector<quad> vs = values(sc, "a", 8, jpos);
      const RunResult rp = sc.run(prog, args(m, n, jpos, opts, "a"));
      ASSERT_GT(std::stoi(rp.out.substr(0, 11)), 0) << rp.out << rp.err;
      EXPECT_LE(static_cast<double>(max_rel(values(sc, "a", 8, jpos), vs)), kD);
      }
    }
}

#endif  // OSJT_LONG

}  // namespace
