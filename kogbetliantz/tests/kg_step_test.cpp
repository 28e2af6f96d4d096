// Pair-weight records (order, sorts, selections, dump), the pair
// enumeration, the procedure record, the weights, the step build and the
// step transformation of zkgrun, the timer and the NaN marker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "kg_test.h"
#include "qzt/testing/scratch.h"
#include "rt.h"

using namespace kgt;
using namespace zkg;

namespace {

AW rec(double w, i32 p, i32 q) { return AW{w, p, q, q - p, 0}; }

// ---------------------------------------------------------------- marker, order

TEST(Atypes, NanMarker) {
  EXPECT_EQ(bits(QUIET_NAN(0)), 0x7FF8000000000000ULL);
  EXPECT_EQ(bits(QUIET_NAN(12345)), 0x7FF8000000003039ULL);
  EXPECT_EQ(bits(QUIET_NAN(-1)), 0xFFFFFFFFFFFFFFFFULL);
}

TEST(Atypes, CompareRecords) {
  struct C {
    AW a, b;
    i32 r;
  };
  const C cases[] = {
      {rec(1.0, 1, 3), rec(1.0, 1, 4), 2},      // B = 2 against B = 3
      {rec(2.0, 1, 2), rec(1.0, 1, 2), -1},
      {rec(1.0, 1, 2), rec(2.0, 1, 2), 1},
      {rec(kNaN, 1, 2), rec(0.0, 1, 2), 5},
      {rec(0.0, 1, 2), rec(kNaN, 1, 2), -5},
      {rec(kNaN, 1, 2), rec(QUIET_NAN(7), 3, 4), -5},
      {rec(QUIET_NAN(7), 3, 4), rec(kNaN, 1, 2), -5},
      {rec(0.0, 1, 3), rec(-0.0, 1, 2), -2},    // +0 = -0: goes on to B
      {rec(1.0, 2, 3), rec(1.0, 1, 2), -3},
      {rec(1.0, 1, 3), AW{1.0, 1, 4, 2, 0}, 4},
      {rec(1.0, 1, 3), rec(1.0, 1, 3), 0},
  };
  for (const C &c : cases) EXPECT_EQ(AW_CMP(c.a, c.b), c.r) << c.a.W << " " << c.b.W;
}

// ---------------------------------------------------------------- sorts

TEST(Atypes, SortsAndTheirStatuses) {
  std::mt19937 g(3);
  for (i32 nr : {0, 1, 2, 3, 5, 8, 17, 64, 100}) {
    std::vector<AW> aw(2 * static_cast<std::size_t>(nr) + 1);
    for (i32 k = 0; k < nr; ++k) {
      const i32 p = 1 + static_cast<i32>(g() % 9);
      aw[k] = rec(static_cast<double>(g() % 4), p, p + 1 + static_cast<i32>(g() % 5));
      if (g() % 6 == 0) aw[k].W = QUIET_NAN(k);
      aw[k].I = k;
    }
    std::vector<AW> want(aw.begin(), aw.begin() + nr);
    // Numbers in the order of AW_CMP, then the NaN records in input order.
    std::stable_sort(want.begin(), want.end(), [](const AW &a, const AW &b) {
      const bool na = a.W != a.W, nb = b.W != b.W;
      if (na || nb) return !na && nb;
      return AW_CMP(a, b) < 0;
    });
    for (int which = 1; which <= 2; ++which) {
      std::vector<AW> s = aw;
      i64 t = 99;
      const i32 naw = 2 * nr;
      (which == 1 ? AW_SRT1 : AW_SRT2)(nr, naw, s.data(), t);
      EXPECT_GE(t, 0);
      if (nr == 0) {
        EXPECT_EQ(t, 0);
      }
      for (i32 k = 0; k < nr; ++k) {
        // (equal records may change places; NaN markers carry their position)
        EXPECT_EQ(bits(s[k].W), bits(want[k].W)) << nr << " " << k;
        EXPECT_EQ(s[k].P, want[k].P) << nr << " " << k;
        EXPECT_EQ(s[k].Q, want[k].Q) << nr << " " << k;
        if (which == 1) {
          EXPECT_EQ(std::memcmp(&s[nr + k], &s[k], sizeof(AW)), 0);
        }
      }
    }
  }
  // Statuses: NR < 0, and work space below 2 NR.
  std::vector<AW> aw(8, rec(1, 1, 2));
  i64 t;
  AW_SRT2(-1, 8, aw.data(), t);
  EXPECT_EQ(t, -1);
  AW_SRT2(5, 9, aw.data(), t);
  EXPECT_EQ(t, -2);
  AW_SRT1(4, 7, aw.data(), t);
  EXPECT_EQ(t, -2);
  // AW_MERGE counts the records that the second run put ahead.
  const AW in[4] = {rec(3, 1, 2), rec(1, 1, 2), rec(2, 1, 2), rec(0.5, 1, 2)};
  AW out[4];
  i32 nbf;
  AW_MERGE(2, 2, in, 1, 3, out, 1, nbf);
  EXPECT_EQ(nbf, 1);
  EXPECT_EQ(out[1].W, 2);
  EXPECT_EQ(out[3].W, 0.5);
}

// ---------------------------------------------------------------- selections

using Ncp = void(const i32 &, const i32 &, const i32 &, AW *, const i32 &, i32 &, i32 *, i64 &);
Ncp *const kNcp[3] = {AW_NCP1, AW_NCP2, AW_NCP3};

std::vector<i32> select(int which, i32 n, std::vector<AW> &aw, i32 ntmax) {
  std::vector<i32> ix(static_cast<std::size_t>(ntmax) + 1, 0);
  i32 nt = -7;
  i64 t;
  const i32 nr = static_cast<i32>(aw.size()), naw = 2 * nr;
  aw.resize(static_cast<std::size_t>(naw));
  kNcp[which](n, nr, naw, aw.data(), ntmax, nt, ix.data(), t);
  aw.resize(static_cast<std::size_t>(nr));
  EXPECT_GE(t, 0);
  ix.resize(static_cast<std::size_t>(nt));
  return ix;
}

TEST(Atypes, SelectionsChooseDisjointPairs) {
  // Three disjoint pairs: all are chosen by every routine.
  for (int w = 0; w < 3; ++w) {
    std::vector<AW> aw = {rec(3, 5, 6), rec(2, 3, 4), rec(1, 1, 2)};
    EXPECT_EQ(select(w, 6, aw, 3), (std::vector<i32>{1, 2, 3}));
    std::vector<AW> one = aw;
    EXPECT_EQ(select(w, 6, one, 1), (std::vector<i32>{1}));
  }
  // N = 4, NTMAX = 2: the greedy choice and the best start.
  const std::vector<AW> four = {rec(3, 1, 2), rec(2.5, 2, 4), rec(2.5, 1, 3), rec(0.1, 3, 4)};
  std::vector<AW> a1 = four, a2 = four, a3 = four;
  EXPECT_EQ(select(0, 4, a1, 2), (std::vector<i32>{1, 4}));
  EXPECT_EQ(select(1, 4, a2, 2), (std::vector<i32>{1, 4}));
  EXPECT_EQ(select(2, 4, a3, 2), (std::vector<i32>{2, 3}));
  EXPECT_EQ(bits(a1[1].W), bits(QUIET_NAN(2)));
  EXPECT_EQ(bits(a1[2].W), bits(QUIET_NAN(3)));
  EXPECT_EQ(a1[3].W, 0.1);
  EXPECT_EQ(std::memcmp(a2.data(), four.data(), 4 * sizeof(AW)), 0);
  // All weights zero or negative: the least negative total, earliest start.
  std::vector<AW> neg = {rec(0, 1, 2), rec(-1, 3, 4), rec(-1, 2, 3), rec(-2, 1, 4)};
  EXPECT_EQ(select(2, 4, neg, 2), (std::vector<i32>{1, 2}));
  std::vector<AW> neg2 = {rec(-1, 1, 3), rec(-1, 1, 2), rec(-3, 2, 4), rec(-4, 3, 4)};
  EXPECT_EQ(select(2, 4, neg2, 2), (std::vector<i32>{3}));  // -3 alone beats -4
  // A NaN total (+inf and -inf in one trial) is taken, and so is every later
  // trial that chooses anything.
  std::vector<AW> inf = {rec(kInf, 1, 2), rec(-kInf, 1, 3), rec(-kInf, 3, 4)};
  EXPECT_EQ(select(2, 4, inf, 2), (std::vector<i32>{2}));  // then -inf <= -inf
  // NaN records are never chosen, not even as the first record of a list
  // (or of a trial's tail).
  for (int w = 0; w < 3; ++w) {
    std::vector<AW> nan = {rec(1, 1, 2), rec(kNaN, 3, 4), rec(0.5, 3, 5)};
    EXPECT_EQ(select(w, 5, nan, 2), (std::vector<i32>{1, 3}));
    std::vector<AW> all = {rec(kNaN, 1, 2), rec(kNaN, 3, 4)};
    EXPECT_EQ(select(w, 5, all, 2), (std::vector<i32>{}));
  }
}

TEST(Atypes, SelectionStatuses) {
  std::vector<AW> aw(4, rec(1, 1, 2));
  i32 ix[4], nt;
  i64 t;
  struct C {
    i32 n, nr, naw, ntmax, status;
  };
  for (const C &c : {C{-1, 2, 4, 1, -1}, C{4, -1, 4, 1, -2}, C{4, 3, 2, 1, -3}, C{4, 2, 4, -1, -5},
                     C{0, 2, 4, 1, 0}, C{4, 0, 4, 1, 0}, C{4, 2, 4, 0, 0}})
    for (Ncp *f : kNcp) {
      nt = 9;
      f(c.n, c.nr, c.naw, aw.data(), c.ntmax, nt, ix, t);
      EXPECT_EQ(nt, 0);
      if (c.status < 0)
        EXPECT_EQ(t, c.status);
      else
        EXPECT_GE(t, 0);
    }
}

// ---------------------------------------------------------------- the dump

TEST(Atypes, DumpLayout) {
  qt::Scratch s("kgdump");
  int unit;
  ASSERT_EQ(rt::open_text(s.path("d.txt"), rt::Status::replace, rt::Action::write, unit), 0);
  const AW aw[2] = {rec(0.5, 1, 3), rec(-0.0, 2, 3)};
  const i32 ix[1] = {2};
  i64 t;
  AW_OUT(unit, "", 2, aw, 0, ix, t);
  EXPECT_GE(t, 0);
  AW_OUT(unit, "", 2, aw, 1, ix, t);
  AW_OUT(unit, "  My title  ", 1, aw, 0, ix, t);
  AW_OUT(-1, "", 2, aw, 0, ix, t);
  EXPECT_EQ(t, -1);
  AW_OUT(unit, "", -1, aw, 0, ix, t);
  EXPECT_EQ(t, -3);
  AW_OUT(unit, "", 2, aw, -1, ix, t);
  EXPECT_EQ(t, -5);
  ASSERT_EQ(rt::close_unit(unit), 0);
  const std::string want =
      "\"J\",\"W\",\"P\",\"Q\",\"B\"\n"
      "          1, 5.00000000000000000E-001,          1,          3,          2\n"
      "          2,-0.00000000000000000E+000,          2,          3,          1\n"
      "\"I\",\"J\",\"W\",\"P\",\"Q\",\"B\"\n"
      "          1,          2,-0.00000000000000000E+000,          2,          3,          1\n"
      "  My title\n"
      "          1, 5.00000000000000000E-001,          1,          3,          2\n";
  EXPECT_EQ(qt::slurp(s.path("d.txt")), want);
}

// ---------------------------------------------------------------- enumeration

TEST(Jstep, Enumerations) {
  const i32 j[4] = {1, -1, 1, -1};
  i32 p[6], q[6], cnt[2], info;
  TRU1(4, j, 6, p, q, cnt, info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(cnt[0], 2);
  EXPECT_EQ(cnt[1], 2);
  const i32 p1[6] = {1, 2, 3, 1, 2, 1}, q1[6] = {3, 4, 4, 4, 3, 2};
  EXPECT_EQ(std::memcmp(p, p1, sizeof p), 0);
  EXPECT_EQ(std::memcmp(q, q1, sizeof q), 0);
  TRU2(4, j, 6, p, q, cnt, info);
  EXPECT_EQ(info, 2);
  const i32 p2[6] = {1, 2, 3, 2, 1, 1}, q2[6] = {3, 4, 4, 3, 4, 2};
  EXPECT_EQ(std::memcmp(p, p2, sizeof p), 0);
  EXPECT_EQ(std::memcmp(q, q2, sizeof q), 0);
  // All signs equal: visiting order.
  const i32 e[4] = {-1, -1, -1, -1};
  TRU2(4, e, 6, p, q, cnt, info);
  EXPECT_EQ(info, 6);
  EXPECT_EQ(cnt[1], 4);
  EXPECT_EQ(p[3], 2);
  EXPECT_EQ(q[3], 3);
  // Statuses: a sign 0 (counts so far kept), N < 0, NP < 0, NP short.
  const i32 bad[4] = {1, 1, 0, -1};
  TRU1(4, bad, 6, p, q, cnt, info);
  EXPECT_EQ(info, -2);
  EXPECT_EQ(cnt[0], 2);
  EXPECT_EQ(cnt[1], 0);
  TRU1(-1, j, 6, p, q, cnt, info);
  EXPECT_EQ(info, -1);
  TRU2(4, j, -1, p, q, cnt, info);
  EXPECT_EQ(info, -3);
  TRU1(4, j, 5, p, q, cnt, info);
  EXPECT_EQ(info, -3);
  TRU2(1, j, 0, p, q, cnt, info);
  EXPECT_EQ(info, 0);
}

TEST(Jstep, PairsPerStep) {
  const i32 c[][3] = {{5, 0, 2}, {5, 7, 2}, {6, -3, 0}, {6, 1, 1}, {7, 0, 3}, {3, 0, 1}};
  for (const auto &x : c) EXPECT_EQ(JSTEP_LEN(x[0], x[1]), x[2]) << x[0] << " " << x[1];
}

TEST(Zstep, ProcedureRecord) {
  ZPROC r;
  i32 ncp = 0, tru = 0, info;
  ZPROC_INIT(1, ncp, tru, r, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ncp, 2);
  EXPECT_EQ(tru, 1);
  EXPECT_EQ(r.NCP, &AW_NCP2);
  EXPECT_EQ(r.TRU, &TRU1);
  EXPECT_EQ(r.SRT, &AW_SRT2);
  ZPROC r2;
  ncp = 4;
  tru = 3;
  ZPROC_INIT(1, ncp, tru, r2, info);
  EXPECT_EQ(info, -3);
  EXPECT_EQ(r2.NCP, nullptr);
  EXPECT_EQ(r2.TRU, nullptr);
  EXPECT_EQ(r2.SRT, &AW_SRT2);
  ncp = 0;
  tru = 2;
  ZPROC_INIT(2, ncp, tru, r2, info);
  EXPECT_EQ(r2.NCP, &AW_NCP1);
  EXPECT_EQ(r2.TRU, &TRU2);
  EXPECT_EQ(r2.SRT, &AW_SRT1);
  for (const auto &c : {std::array<i32, 4>{0, 0, 0, -1}, {1, -1, 0, -2}, {1, 0, -1, -3}}) {
    ZPROC r3;
    i32 a = c[1], b = c[2];
    ZPROC_INIT(c[0], a, b, r3, info);
    EXPECT_EQ(info, c[3]);
    EXPECT_EQ(r3.SRT, nullptr);  // left as it was
  }
}

// ---------------------------------------------------------------- weights, build

struct Mat {
  i32 n;
  std::vector<zc> g;
  explicit Mat(i32 n_) : n(n_), g(static_cast<std::size_t>(n_) * n_, zc{0, 0}) {}
  zc &operator()(i32 i, i32 j) { return g[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
};

TEST(Zstep, Weights) {
  Mat m(4);
  const i32 j[4] = {1, 1, -1, -1};
  m(1, 1) = {4, 0};
  m(2, 2) = {5, 0};  // out of order along the +1 signs
  m(3, 3) = {1, 0};  // in order along the -1 signs
  m(4, 4) = {2, 0};
  EXPECT_EQ(ZMAGF2T(4, 1, 2, m.g.data(), 4, j), 0.0);
  EXPECT_EQ(bits(ZMAGF2T(4, 3, 4, m.g.data(), 4, j)), bits(QUIET_NAN(2 * 4 + 3)));
  EXPECT_EQ(bits(ZMAGF2T(4, 1, 3, m.g.data(), 4, j)), bits(QUIET_NAN(2)));  // not equal signs
  EXPECT_EQ(bits(ZMAGF2H(4, 1, 3, m.g.data(), 4, j)), bits(QUIET_NAN(2)));  // nothing to do
  m(3, 3) = {-0.0, 0};  // a negative zero needs work
  EXPECT_EQ(ZMAGF2T(4, 3, 4, m.g.data(), 4, j), 0.0);
  m(1, 3) = {3, -4};
  m(3, 1) = {0, 1};
  EXPECT_EQ(ZMAGF2T(4, 1, 2, m.g.data(), 4, j), 0.0);
  // A hyperbolic pair that needs a right transformation: the decrease of the
  // off-diagonal norm, positive here; an infinite entry weighs +infinity.
  const double w = ZMAGF2H(4, 1, 3, m.g.data(), 4, j);
  EXPECT_GT(w, 0);
  EXPECT_LE(w, 26 * (1 + 8 * kEps));
  m(2, 1) = {kInf, 0};
  EXPECT_EQ(ZMAGF2T(4, 1, 2, m.g.data(), 4, j), kInf);
}

TEST(Zstep, HyperbolicWeightOfIdentityAndZeros) {
  // ABODNZF2 with the identity: 0 when the block keeps its entries, the
  // off-diagonal norm of the block when they become zero.
  Mat m(3);
  m(1, 1) = {1, 0};
  m(2, 1) = {0.5, 0.25};
  m(3, 1) = {2, 0};
  m(1, 3) = {-1, 3};
  m(3, 3) = {1, 1};
  const zc id[4] = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
  EXPECT_EQ(ABODNZF2(id, 3, &m(1, 1), &m(1, 3), m(3, 1), m(1, 3), 1, 3), 0.0);
  EXPECT_EQ(ABODNZF2(id, 3, &m(1, 1), &m(1, 3), {0, 0}, {0, 0}, 1, 3), 4.0 + 10.0);
}

TEST(Zstep, WholeColumnWeightIsTheDecreaseOfTheColumnNorms) {
  // ZMAGF2N: ||G(:,p)||^2 + ||G(:,q)||^2 less the same of G(:,[p q]) Z2,
  // evaluated in binary128 with the Z2 of the pair's decomposition (the
  // left factor keeps every column's norm).
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> u(-1, 1);
  const i32 n = 5, j[5] = {1, -1, 1, -1, 1};
  Mat m(n);
  for (zc &v : m.g) v = {u(gen), u(gen)};
  for (i32 i = 1; i <= n; ++i) m(i, i) = {2.0 + i, 0};
  for (const auto &pq : {std::pair<i32, i32>{1, 2}, {2, 5}, {3, 4}}) {
    const i32 p = pq.first, q = pq.second;
    SCOPED_TRACE(std::to_string(p) + "," + std::to_string(q));
    zc a2[4] = {m(p, p), m(q, p), m(p, q), m(q, q)}, u2[4], z2[4];
    const i32 j2[2] = {j[p - 1], j[q - 1]};
    i32 st;
    ZHSVD2(a2, j2, u2, z2, 0.75, st);
    ASSERT_EQ(st & (kKernel | kRight), kKernel | kRight);
    quad before = 0, after = 0;
    for (i32 i = 1; i <= n; ++i) {
      const qc x = toq(m(i, p)), y = toq(m(i, q));
      before += qabs2(x) + qabs2(y);
      after += qabs2(x * toq(z2[0]) + y * toq(z2[1])) + qabs2(x * toq(z2[2]) + y * toq(z2[3]));
    }
    const double w = ZMAGF2N(n, p, q, m.g.data(), n, j);
    EXPECT_NEAR(w, static_cast<double>(before - after), 64 * kEps * static_cast<double>(before));
    EXPECT_NE(w, ZMAGF2H(n, p, q, m.g.data(), n, j));
  }
  // A pair with nothing to do still has the no-work marker.
  Mat d(n);
  for (i32 i = 1; i <= n; ++i) d(i, i) = {1, 0};
  EXPECT_EQ(bits(ZMAGF2N(n, 1, 2, d.g.data(), n, j)), bits(QUIET_NAN(1)));
}

TEST(Zstep, PairTransformTies) {
  // Equal moduli: the diagonal coefficient leads.  With x = infinity the
  // two forms differ: t11 (x + r y) keeps a real infinity, t12 (r x + y)
  // would give a NaN real part.
  const zc t[4] = {{1, 0}, {0, 1}, {0, 1}, {1, 0}};
  zc x[2] = {{kInf, 0}, {kInf, 0}}, y[2] = {{0, 0}, {0, 0}};
  AB(t, 1, x, y);
  EXPECT_EQ(x[0].re, kInf);
  x[0] = {kInf, 0};
  y[0] = {0, 0};
  BA(t, 1, x, y, 1);
  EXPECT_EQ(x[0].re, kInf);
  // N = 0 changes nothing.
  zc a[1] = {{1, 2}}, b[1] = {{3, 4}};
  AB(t, 0, a, b);
  BA(t, 0, a, b, 1);
  EXPECT_EQ(a[0].re, 1);
  EXPECT_EQ(b[0].im, 4);
}

// Builds the step of a real diagonal with no work: no pair, no log.
TEST(Zstep, BuildWithoutWorkAndStatuses) {
  qt::Scratch s("kgbuild");
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(s.dir().c_str()), 0);
  Mat m(4);
  const i32 j[4] = {1, -1, 1, -1};
  m(1, 1) = {4, 0};
  m(2, 2) = {1, 0};
  m(3, 3) = {3, 0};
  m(4, 4) = {2, 0};
  i32 p[6], q[6], cnt[2], ntr;
  TRU1(4, j, 6, p, q, cnt, ntr);
  ZPROC r;
  i32 a = 0, b = 0, info;
  ZPROC_INIT(1, a, b, r, info);
  std::vector<AW> aw(12);
  i32 ix[2], nt = 5;
  i64 t;
  ZSTEP_BUILD(3, 4, m.g.data(), 4, j, 6, p, q, r, 12, aw.data(), ntr, 2, nt, ix, t);
  EXPECT_EQ(nt, 0);
  EXPECT_GE(t, 0);
  EXPECT_FALSE(qt::exists("ZSTEP_BUILD.00000000003"));
  // Statuses in the order of the tests; NAW must hold twice NP.
  struct C {
    i32 step, n, ldg, np, naw, ntr, n2, st;
  };
  for (const C &c : {C{-1, 4, 4, 6, 12, 2, 2, -1}, C{0, -1, 4, 6, 12, 2, 2, -2},
                     C{0, 4, 3, 6, 12, 2, 2, -4}, C{0, 4, 4, -1, 12, 2, 2, -6},
                     C{0, 4, 4, 6, 11, 2, 2, -10}, C{0, 4, 4, 6, 12, 7, 2, -12},
                     C{0, 4, 4, 6, 12, 2, -1, -13}}) {
    nt = 5;
    ZSTEP_BUILD(c.step, c.n, m.g.data(), c.ldg, j, c.np, p, q, r, c.naw, aw.data(), c.ntr, c.n2,
                nt, ix, t);
    EXPECT_EQ(t, c.st);
    EXPECT_EQ(nt, 0);
  }
  // One pair of equal signs out of order: a log named after the step.
  m(1, 1) = {1, 0};
  m(3, 3) = {3, 0};
  ZSTEP_BUILD(12, 4, m.g.data(), 4, j, 6, p, q, r, 12, aw.data(), ntr, 2, nt, ix, t);
  EXPECT_EQ(nt, 1);
  EXPECT_EQ(aw[ix[0] - 1].P, 1);
  EXPECT_EQ(aw[ix[0] - 1].Q, 3);
  EXPECT_TRUE(qt::exists("ZSTEP_BUILD.00000000012"));
  // Empty members of the procedure record fail as the sort or selection.
  ZPROC empty = r;
  empty.NCP = nullptr;
  ZSTEP_BUILD(13, 4, m.g.data(), 4, j, 6, p, q, empty, 12, aw.data(), ntr, 2, nt, ix, t);
  EXPECT_EQ(t, -13);
  EXPECT_EQ(nt, 0);
  empty.SRT = nullptr;
  ZSTEP_BUILD(14, 4, m.g.data(), 4, j, 6, p, q, empty, 12, aw.data(), ntr, 2, nt, ix, t);
  EXPECT_EQ(t, -11);
  ASSERT_EQ(::chdir(old), 0);
}

// ---------------------------------------------------------------- step transformation

struct Step {
  i32 n;
  Mat g, u, z;
  std::vector<i32> j;
  std::vector<AW> aw;
  std::vector<TXR> tx;
  std::vector<i32> ix;
  double sy[3];
  i32 k = 0;
  Step(i32 n_, std::vector<i32> j_) : n(n_), g(n_), u(n_), z(n_), j(std::move(j_)) {
    for (i32 i = 1; i <= n; ++i) u(i, i) = z(i, i) = {1, 0};
  }
  void run(const std::vector<std::pair<i32, i32>> &pairs) {
    aw.clear();
    ix.clear();
    for (const auto &pq : pairs) {
      aw.push_back(rec(1.0, pq.first, pq.second));
      ix.push_back(static_cast<i32>(aw.size()));
    }
    tx.resize(pairs.size() + 1);
    const i32 nt = static_cast<i32>(pairs.size()), np = n * (n - 1) / 2;
    ZSTEP_TRANSF(n, u.g.data(), n, g.g.data(), n, z.g.data(), n, j.data(), sy, np, aw.data(), nt,
                 ix.data(), tx.data(), k);
  }
  // |U G Z^-1 - Y| / |Y| in binary128, Z^-1 = J Z^H J.
  quad defect(const QM &y) const {
    QM zi = adj(QM::from(z.g.data(), n));
    for (i32 a = 0; a < n; ++a)
      for (i32 b = 0; b < n; ++b)
        if (j[a] != j[b]) zi(a, b) = {-zi(a, b).re, -zi(a, b).im};
    return fro_diff(mul(mul(QM::from(u.g.data(), n), QM::from(g.g.data(), n)), zi), y) / fro(y);
  }
};

TEST(Zstep, TransformationCases) {
  {
    Step s(3, {1, 1, 1});
    s.run({});
    EXPECT_EQ(s.k, 0);
    EXPECT_EQ(bits(s.sy[0]), bits(-0.0));
    EXPECT_EQ(s.sy[1], 0);
  }
  {  // real, nonnegative, diagonal and in order: nothing applied
    Step s(3, {1, 1, 1});
    s.g(1, 1) = {2, 0};
    s.g(2, 2) = {1, 0};
    s.run({{1, 2}});
    EXPECT_EQ(s.aw[0].I, 0);
    EXPECT_EQ(s.k, 0);
    EXPECT_EQ(s.sy[1], 0);
    EXPECT_EQ(s.g(1, 1).re, 2);
  }
  {  // diag(1, 2) with +1 signs: exchanged, counted in TRIG, not in K
    Step s(3, {1, 1, 1});
    s.g(1, 1) = {1, 0};
    s.g(2, 2) = {2, 0};
    s.g(3, 1) = {7, 1};
    s.run({{1, 2}});
    EXPECT_EQ(s.aw[0].I, 6);
    EXPECT_EQ(s.k, 0);
    EXPECT_EQ(s.sy[1], 1);
    EXPECT_EQ(s.sy[0], 1);
    EXPECT_EQ(s.g(1, 1).re, 2);
    EXPECT_EQ(s.g(2, 2).re, 1);
    EXPECT_EQ(s.g(3, 2).re, 7);  // the columns were exchanged
    EXPECT_EQ(s.u(2, 1).re, 1);
  }
  {  // a partly reduced hyperbolic pair keeps its transformed block
    Step s(3, {1, -1, 1});
    s.g(1, 1) = {1, 0};
    s.g(1, 2) = {0.8, 0};
    s.g(2, 2) = {0.1, 0};
    const QM y = QM::from(s.g.g.data(), 3);
    s.run({{1, 2}});
    EXPECT_EQ(s.aw[0].I, 15);
    EXPECT_EQ(s.k, 1);
    EXPECT_EQ(s.sy[2], 1);
    EXPECT_TRUE(s.g(1, 2).re != 0 || s.g(2, 1).re != 0);
    EXPECT_LT(static_cast<double>(s.defect(y)), 16 * kEps);
  }
}

TEST(Zstep, FailedPairLeavesFactorsConsistent) {
  // Pair (1,2) succeeds, pair (3,4) has no hyperbolic rotation: the step
  // fails after its row phase, and U G Z^-1 still equals the input because Z
  // moves only with the columns of G.
  Step s(4, {1, 1, 1, -1});
  std::mt19937_64 g(5);
  std::uniform_real_distribution<double> u(-1, 1);
  for (zc &v : s.g.g) v = {u(g), u(g)};
  s.g(3, 3) = {1, 0};
  s.g(4, 3) = {0, 0};
  s.g(3, 4) = {1, 0};
  s.g(4, 4) = {0, 0};
  const QM y = QM::from(s.g.g.data(), 4);
  s.run({{1, 2}, {3, 4}});
  EXPECT_EQ(s.k, -10);
  EXPECT_EQ(s.aw[0].I, 7);
  EXPECT_EQ(s.aw[1].I, -10);
  EXPECT_EQ(s.z(1, 1).re, 1);
  EXPECT_EQ(s.z(2, 1).re, 0);
  EXPECT_LT(static_cast<double>(s.defect(y)), 16 * kEps);
  EXPECT_EQ(bits(s.sy[0]), bits(-0.0));
}

TEST(Zstep, RotationThatMakesZTooLongIsAFailure) {
  // A hyperbolic rotation (cosh about 1.12 here) applied to a column of Z
  // of length 2^12 is taken; applied to one of length 2^13 it fails like a
  // block without a hyperbolic rotation, upper (-10) or lower (-11)
  // triangle, and the step leaves G and Z as they were.
  struct Case {
    double z11;
    zc a11, a21, a12, a22;
    i32 k;
  };
  for (const Case &c : {Case{0x1p12, {1, 0}, {0, 0}, {0.5, 0}, {0.3, 0}, 1},
                        Case{0x1p13, {1, 0}, {0, 0}, {0.5, 0}, {0.3, 0}, -10},
                        Case{0x1p13, {0.3, 0}, {0.5, 0}, {0, 0}, {1, 0}, -11}}) {
    Step s(3, {1, -1, 1});
    s.z(1, 1) = {c.z11, 0};
    s.g(1, 1) = c.a11;
    s.g(2, 1) = c.a21;
    s.g(1, 2) = c.a12;
    s.g(2, 2) = c.a22;
    s.g(3, 3) = {1, 0};
    const Mat g0 = s.g;
    s.run({{1, 2}});
    EXPECT_EQ(s.k, c.k);
    if (c.k > 0) continue;
    EXPECT_EQ(s.aw[0].I, c.k);
    EXPECT_EQ(std::memcmp(s.g.g.data(), g0.g.data(), 9 * sizeof(zc)), 0);
    EXPECT_EQ(s.z(1, 1).re, c.z11);
    EXPECT_EQ(s.z(1, 2).re, 0);
  }
}

TEST(Zstep, RandomStepsKeepTheFactorisation) {
  std::mt19937_64 g(11);
  std::uniform_real_distribution<double> u(-1, 1);
  Step s(6, {1, -1, 1, 1, -1, 1});
  for (zc &v : s.g.g) v = {u(g), u(g)};
  const QM y = QM::from(s.g.g.data(), 6);
  const std::vector<std::pair<i32, i32>> steps[] = {
      {{1, 3}, {2, 5}, {4, 6}}, {{1, 2}, {3, 4}, {5, 6}}, {{1, 6}, {2, 4}}, {{3, 5}}};
  for (const auto &st : steps) {
    s.run(st);
    EXPECT_GE(s.k, 0);
    EXPECT_LT(static_cast<double>(s.defect(y)), 64 * kEps);
  }
}

TEST(Zstep, JzhjOfRealZ) {
  const i32 n = 3, np = 3;
  const i32 p[3] = {1, 1, 2}, q[3] = {2, 3, 3};
  Mat z(n);
  for (i32 a = 1; a <= n; ++a)
    for (i32 b = 1; b <= n; ++b) z(a, b) = {10.0 * a + b, 0};
  Mat t = z;
  const i32 ji[3] = {1, 1, 1};
  JZHJ(n, t.g.data(), n, ji, np, p, q);
  for (i32 a = 1; a <= n; ++a)
    for (i32 b = 1; b <= n; ++b) EXPECT_EQ(t(a, b).re, z(b, a).re);
  Mat h = z;
  const i32 jm[3] = {1, -1, 1};
  JZHJ(n, h.g.data(), n, jm, np, p, q);
  EXPECT_EQ(h(1, 2).re, -21);
  EXPECT_EQ(h(1, 3).re, 31);
  EXPECT_EQ(h(3, 2).re, -23);
  EXPECT_EQ(h(2, 2).re, 22);
}

// ---------------------------------------------------------------- timer, MIN/MAX

TEST(Timer, LapNeverNegative) {
  const i64 now = GET_SYS_TIME();
  EXPECT_EQ(GET_SYS_TRES(), 1000000);
  EXPECT_GE(GET_SYS_TLAP(now), 0);
  const i64 later = now + 1000000000;
  const i64 lap = GET_SYS_TLAP(later);
  EXPECT_GT(lap, INT64_MAX - 1000000000 - 1);  // the difference plus 2^63 - 1
  EXPECT_GE(GET_SYS_TLAP(INT64_MIN), 0);
}

TEST(Utils, MinMaxStartUpTest) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(VERIFY_MIN_MAX(0));
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  EXPECT_FALSE(VERIFY_MIN(1));  // MIN(0, NaN) is the NaN
  EXPECT_FALSE(VERIFY_MAX(1));
  EXPECT_EQ(rt::dmin(1.0, 2.0), 1.0);
  EXPECT_EQ(rt::dmax(1.0, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(rt::dmax(-1.0, kNaN)));
}

}  // namespace

namespace {

// A selection that always takes the record behind the numeric ones (a pair
// that needs no work), and a sort that leaves the records in place: every
// step chooses a pair and changes nothing.
void take_idle(const i32 &, const i32 &NR, const i32 &, AW *, const i32 &, i32 &NT, i32 *IX,
               i64 &T) {
  NT = 1;
  IX[0] = NR + 1;
  T = 0;
}
void no_sort(const i32 &, const i32 &, AW *, i64 &T) { T = 0; }

TEST(Zstep, LoopEndsAtTheStepLimit) {
  EXPECT_EQ(step_limit(3, 1), 300);
  EXPECT_EQ(step_limit(10, 4), 300);
  EXPECT_EQ(step_limit(1073720970, 1), INT32_MAX);
  EXPECT_GE(step_limit(0, 0), 1);
  qt::Scratch s("kglimit");
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(s.dir().c_str()), 0);
  const i32 n = 3, np = 3, naw = 6, n2 = 1;
  std::vector<zc> u(9), g(9), z(9);
  g[0] = {-0.0, 0};  // pairs (1,2) and (1,3) need work, (2,3) none
  g[4] = {2, 0};
  g[8] = {1, 0};
  const i32 j[3] = {1, 1, 1};
  i32 p[3], q[3], cnt[2], ntr;
  TRU1(n, j, np, p, q, cnt, ntr);
  ZPROC r;
  r.NCP = take_idle;
  r.TRU = TRU1;
  r.SRT = no_sort;
  std::vector<AW> aw(naw);
  i32 ix[1], info;
  TXR tx[1];
  double sy[3];
  testing::internal::CaptureStderr();
  ZSTEP_LOOP(n, u.data(), n, g.data(), n, z.data(), n, j, sy, np, p, q, r, naw, aw.data(), n2, ix,
             ntr, tx, info);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(info, kStepLimit);
  EXPECT_NE(err.find("        299,          1,"), std::string::npos);
  EXPECT_EQ(err.find("        300,"), std::string::npos);
  EXPECT_EQ(bits(sy[0]), bits(-0.0));  // the final pass still ran
  EXPECT_EQ(sy[1], 2);
  // The work space of the sort: NAW below 2 NP is refused.
  ZSTEP_LOOP(n, u.data(), n, g.data(), n, z.data(), n, j, sy, np, p, q, r, 5, aw.data(), n2, ix,
             ntr, tx, info);
  EXPECT_EQ(info, -14);
  ASSERT_EQ(::chdir(old), 0);
}

}  // namespace
