// The step-parallel driver and its step transformation: the shape of the
// step buffer, steps whose pairs share a column, failures inside a step, and
// the diagnostic lines byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "jsvdp.h"
#include "osj_util.h"
#include "rt.h"
#include "trnsp.h"

using namespace osjt;

namespace {

// The lines of a text, without their newlines.
std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t b = 0;
  for (std::size_t e; (e = s.find('\n', b)) != std::string::npos; b = e + 1) v.push_back(s.substr(b, e - b));
  return v;
}

// A small run of DJSVDP: the arrays, guarded at their ends.
struct DRun {
  int m, n, jpos;
  std::vector<double> g, v, work, sv, w2;
  std::vector<int> ix, table, pairs;
  int nsweep = 0, info = 0;
  DRun(int m_, int n_, int jpos_, const std::vector<double> &g0)
      : m(m_), n(n_), jpos(jpos_), g(g0), v(static_cast<std::size_t>(n_) * n_),
        work(static_cast<std::size_t>(m_) * n_), sv(n_), w2(n_ + 4, 7.0), ix(n_) {}
  void call(int nsweeps, int opt, int channel) {
    nsweep = nsweeps;
    info = opt;
    ix[0] = channel;
    DJSVDP(&m, &n, g.data(), &m, v.data(), &n, &jpos, sv.data(), &nsweep, ix.data(), work.data(),
           w2.data(), table.data(), pairs.data(), &info);
  }
};

std::vector<double> lcg_matrix(int m, int n, std::uint64_t seed) {
  Lcg r(seed);
  std::vector<double> g(static_cast<std::size_t>(m) * n);
  for (double &x : g) x = static_cast<double>(r.uni());
  return g;
}

// A step buffer that cannot be served ends the run with -14 at the first
// step: no sweep is counted, WORK2(N) is not written, and nothing is
// written past WORK2(N) (which holds 2*NPAIRS values per step).
TEST(JsvdpSteps, StepBufferShapeIsChecked) {
  struct Case {
    int nsteps, npairs;
  } cases[] = {{0, 2}, {-3, 2}, {3, -1}, {3, 3}, {1, 4}};
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nsteps << " " << c.npairs);
    DRun r(5, 4, 4, lcg_matrix(5, 4, 3));
    r.table.assign(2 * 4 * 4, 1);
    for (int k = 0; k < 16; ++k) {  // valid pairs everywhere: (1,2), (3,4), ...
      r.table[2 * k] = (k % 2) ? 3 : 1;
      r.table[2 * k + 1] = (k % 2) ? 4 : 2;
    }
    r.pairs.assign(2 * 4, 0);
    r.pairs[0] = c.nsteps;
    r.pairs[1] = c.npairs;
    r.call(10, 0, 5);
    EXPECT_EQ(r.info, -14);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(r.w2[i], 7.0) << i;  // WORK2(N) and beyond
  }
  // The same buffer with a valid shape runs to convergence.
  DRun ok(5, 4, 4, lcg_matrix(5, 4, 3));
  ok.table = {2, 3, 1, 4, 2, 4, 1, 3, 3, 4, 1, 2};
  ok.pairs = {3, 2, 0, 0};
  ok.call(30, 0, 5);
  EXPECT_GT(ok.info, 0);
  EXPECT_LE(ok.info, 30);
  EXPECT_EQ(ok.w2[4], 7.0);
}

// A step whose pairs share columns is the sequence of its pairs: the same
// run with every pair in a step of its own gives the same bits.  Column 1
// holds the largest entry by far and stays at position 1, which the step
// leaves alone, so that no step ends in a rescaling of G (in the fast mode
// a rescaling by an odd power of two does not commute with the norm update).
template <class W>
void shared_columns_case(int opt, int jpos) {
  using R = osj::real_t<W>;
  const int m = 9, n = 8;
  constexpr int parts = osj::is_complex_v<W> ? 2 : 1;
  Lcg rnd(11);
  std::vector<W> g0(static_cast<std::size_t>(m) * n);
  for (W &x : g0) {
    R *p = reinterpret_cast<R *>(&x);
    for (int k = 0; k < parts; ++k) p[k] = static_cast<R>(rnd.uni());
  }
  reinterpret_cast<R *>(&g0[0])[0] = R(1e6);
  // One step of four pairs, the second and third sharing a column with the
  // pair before them, the third disjoint from the first.
  const std::vector<int> step = {2, 3, 2, 4, 4, 5, 6, 7};
  struct Out {
    std::vector<W> g, v;
    std::vector<R> sv, w2;
    int gs, info;
  } out[2];
  for (int split = 0; split < 2; ++split) {
    std::vector<W> g = g0, v(static_cast<std::size_t>(n) * n), work(static_cast<std::size_t>(m) * n);
    std::vector<R> sv(n), w2(n);
    std::vector<int> ix(n), pairs(8);
    const int nsteps = split ? 4 : 1, npairs = split ? 1 : 4;
    pairs[0] = nsteps;
    pairs[1] = npairs;
    ix[0] = 5;
    int nsweep = 3, info = opt;
    osj::jsvdp<W>(m, n, g.data(), m, v.data(), n, jpos, sv.data(), nsweep, ix.data(), work.data(),
                  w2.data(), step.data(), pairs.data(), info);
    out[split] = {g, v, sv, w2, nsweep, info};
  }
  SCOPED_TRACE(osj::is_complex_v<W> ? "complex" : "real");
  SCOPED_TRACE(sizeof(R));
  EXPECT_EQ(out[0].info, out[1].info);
  EXPECT_EQ(out[0].gs, out[1].gs);
  EXPECT_EQ(out[0].w2[n - 1], out[1].w2[n - 1]);
  EXPECT_EQ(0, std::memcmp(out[0].g.data(), out[1].g.data(), out[0].g.size() * sizeof(W)));
  EXPECT_EQ(0, std::memcmp(out[0].v.data(), out[1].v.data(), out[0].v.size() * sizeof(W)));
  EXPECT_EQ(0, std::memcmp(out[0].sv.data(), out[1].sv.data(), out[0].sv.size() * sizeof(R)));
}

TEST(JsvdpSteps, SharedColumnsAreTakenInOrder) {
  for (int opt : {0, 1})
    for (int jpos : {8, 3}) {
      SCOPED_TRACE(::testing::Message() << "opt " << opt << " jpos " << jpos);
      shared_columns_case<double>(opt, jpos);
      shared_columns_case<float>(opt, jpos);
      shared_columns_case<osj::cplx<double>>(opt, jpos);
      shared_columns_case<crq::q128>(opt, jpos);
    }
}

// A zero column makes its pair fail inside a step: the other pair of the
// step is still transformed, the diagnostic line follows the first trace
// line on the trace channel, INFO = -5 and WORK2(N) counts the rotations of
// the earlier steps only (none here).
TEST(JsvdpSteps, FailingPairEndsTheStep) {
  std::vector<double> g = lcg_matrix(4, 4, 5);
  for (int i = 0; i < 4; ++i) g[2 * 4 + i] = 0;  // column 3
  DRun r(4, 4, 4, g);
  r.table = {2, 3, 1, 4, 2, 4, 1, 3, 3, 4, 1, 2};
  r.pairs = {3, 2, 0, 0};
  const std::string err = qt::capture_fd(2, [&] { r.call(10, 0, 0); });
  const std::vector<std::string> l = lines(err);
  ASSERT_EQ(l.size(), 2u) << err;
  EXPECT_EQ(l[0].substr(0, 22), "         0,         10");
  // After the sort the zero column stands at position 4, paired with 1 in
  // step 1; the dot product takes column Q (norm 0) first: status -4.
  EXPECT_EQ(l[1], "SDP:          1,          4,         -4");
  EXPECT_EQ(r.info, -5);
  EXPECT_EQ(r.w2[3], 0.0);
  EXPECT_EQ(r.pairs[0], -1);  // pair 1 of the step, (2,3), was rotated
  EXPECT_EQ(r.pairs[2], 2);   // pair 2 failed: its mark is +2
}

// The diagnostic lines of the step transformation, byte for byte, on
// standard error and standard output; real lines hold P, Q and the status,
// complex lines the step number first.  The Gram entries fail on an
// infinite norm, which stands when taken afresh: the column's entries are
// near the largest finite value.
TEST(TrnspLines, ExactForm) {
  const int m = 3, n = 2;
  const std::vector<int> ix{1, 2};
  const double inf = std::numeric_limits<double>::infinity();
  const double big = std::numeric_limits<double>::max();
  struct Case {
    const char *what;
    std::vector<double> g, sv;
    double tol;
    int kind, status;
    const char *line;
  } cases[] = {
      {"SDP fast", {1, 2, 3, 4, 5, 6}, {2, 0}, 1e-16, 0, -3, "SDP:          1,          2,         -4"},
      {"SDP! fast", {inf, 2, 3, 4, 5, 6}, {2, 3}, 1e-16, 0, -12, "SDP!          1,          2,          1"},
      {"SDP! accurate", {inf, 2, 3, 4, 5, 6}, {2, 3}, 1e-16, 2, -12, "SDP!          1,          2,          0"},
      {"GRAM", {1, 2, 3, big, big, 6}, {1, inf}, 0, 1, -7, "GRAM:          1,          2,-2147483648"},
  };
  for (const Case &c : cases) {
    for (int fd : {2, 1}) {
      SCOPED_TRACE(::testing::Message() << c.what << " fd " << fd);
      std::vector<double> g = c.g, v{1, 0, 0, 1}, sv = c.sv, work(6);
      double gmax = fd == 1 ? 6 : 0, tol = c.tol;
      int p = 1, q = 2, info = c.kind;
      const std::string got = qt::capture_fd(fd, [&] {
        DTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
               work.data(), &info);
      });
      EXPECT_EQ(info, c.status);
      EXPECT_EQ(got, std::string(c.line) + "\n");
      EXPECT_EQ(gmax, c.status == -7 ? 0.0 : (fd == 1 ? 6.0 : 0.0));
    }
  }
  // Complex, step number 12 in the imaginary part of TOL, positions 2 and 1.
  {
    std::vector<osj::cplx<float>> g(6, {1, 0}), v(4), w(6);
    for (int i = 3; i < 6; ++i) g[i] = {std::numeric_limits<float>::max(), 0};
    std::vector<float> sv{1, std::numeric_limits<float>::infinity()};
    float gmax = 0.25f;
    osj::cplx<float> tol{0, 12.75f};
    int p = 2, q = 1, info = 0;
    const std::string got = qt::capture_fd(2, [&] {
      CTRNSP(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &p, &q, &tol, ix.data(),
             w.data(), &info);
    });
    EXPECT_EQ(info, -7);
    EXPECT_EQ(got, "GRAM:         12,          2,          1,-2147483647\n");
  }
}

}  // namespace
