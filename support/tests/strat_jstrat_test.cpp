// Jacobi pivot strategies: the sample orderings written out by hand, the
// defining properties of every ordering for all orders up to 2048, the
// destination codes against the step that follows, and the failure codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"
#include "qzt_strat.h"

namespace {

using Pair = std::pair<int, int>;
using Step = std::vector<Pair>;

// "(a,b) (c,d) / (e,f) ..." -> steps of pairs.
std::vector<Step> parse(const char *text) {
  std::vector<Step> t(1);
  for (const char *c = text; *c; ++c) {
    if (*c == '/') {
      t.emplace_back();
    } else if (*c == '(') {
      int p = 0, q = 0, len = 0;
      std::sscanf(c, "(%d,%d)%n", &p, &q, &len);
      t.back().push_back({p, q});
      c += len - 1;
    }
  }
  return t;
}

int width(int id) { return id <= 2 ? 2 : id <= 4 ? 4 : 8; }
int second(int id) { return id <= 3 ? 1 : 2; }

// A strategy run through the plain entry points.
struct Strat {
  qzt_jstrat_t s{};
  int id, n, len;
  std::vector<int> buf;
  Strat(int id_, int n_) : id(id_), n(n_) {
    len = qzt_jstrat_init(&s, id, n);
    buf.assign(std::size_t(n / 2 + 1) * 8, -7);
  }
  ~Strat() { qzt_jstrat_free(&s); }
  int records() const { return id <= 1 ? 1 : n / 2; }
  // The next step's pairs (and the raw records in buf).
  Step next() {
    int r = qzt_jstrat_next(&s, buf.data());
    EXPECT_EQ(r, records());
    Step st;
    for (int k = 0; k < records(); ++k)
      st.push_back({buf[k * width(id)], buf[k * width(id) + second(id)]});
    return st;
  }
  std::vector<Step> steps(int count) {
    std::vector<Step> t;
    for (int k = 0; k < count; ++k) t.push_back(next());
    return t;
  }
};

// The orders m * 2^k up to lim that the tabulated orderings serve.
std::vector<int> tabulated_orders(int lim) {
  std::vector<int> v;
  for (int m = 2; m <= 42; m += 4)
    for (int n = m; n <= lim; n *= 2) v.push_back(n);
  return v;
}

// Properties 1 to 5 of a tabulated sweep of order n.
void expect_properties(const std::vector<Step> &t, int n) {
  SCOPED_TRACE("n = " + std::to_string(n));
  ASSERT_EQ(int(t.size()), n - 1);
  std::vector<char> seen(std::size_t(n) * n, 0);
  for (int s = 0; s < n - 1; ++s) {
    ASSERT_EQ(int(t[s].size()), n / 2);
    std::vector<char> used(n, 0);
    for (int k = 0; k < n / 2; ++k) {
      auto [p, q] = t[s][k];
      ASSERT_TRUE(0 <= p && p < q && q < n) << s << " " << p << " " << q;
      if (k > 0) {
        ASSERT_GT(t[s][k - 1].first, p);
      }
      ASSERT_FALSE(used[p]++ || used[q]++) << "not a matching, step " << s;
      ASSERT_FALSE(seen[std::size_t(p) * n + q]++) << "pair twice " << p << " " << q;
      if (p == 0) {
        ASSERT_EQ(q, n - 1 - s);
      }
    }
  }
  for (int k = 0; k < n / 2; ++k)
    ASSERT_EQ(t[n - 2][k], Pair(n - 2 - 2 * k, n - 1 - 2 * k));
}

TEST(JstratTabulated, SampleOrderingsComeOutExactly) {
  const struct {
    int n;
    const char *steps;
  } cases[] = {
      {2, "(0,1)"},
      {6, "(3,4) (1,2) (0,5) / (2,5) (1,3) (0,4) / (2,4) (1,5) (0,3) / "
          "(3,5) (1,4) (0,2) / (4,5) (2,3) (0,1)"},
      {10, "(4,8) (3,7) (2,5) (1,6) (0,9) / (5,7) (3,6) (2,4) (1,9) (0,8) / "
           "(5,6) (3,4) (2,9) (1,8) (0,7) / (4,9) (3,5) (2,8) (1,7) (0,6) / "
           "(6,9) (3,8) (2,7) (1,4) (0,5) / (7,8) (3,9) (2,6) (1,5) (0,4) / "
           "(6,8) (5,9) (4,7) (1,2) (0,3) / (7,9) (5,8) (4,6) (1,3) (0,2) / "
           "(8,9) (6,7) (4,5) (2,3) (0,1)"},
      {4, "(1,2) (0,3) / (1,3) (0,2) / (2,3) (0,1)"},
      // leading steps only
      {12, "(7,8) (6,9) (3,4) (2,5) (1,10) (0,11) / "
           "(7,9) (6,8) (3,5) (2,4) (1,11) (0,10)"},
      {14, "(7,10) (6,8) (4,9) (3,5) (2,12) (1,11) (0,13)"},
      {42, "(27,33) (21,26) (20,25) (19,24) (16,34) (15,17) (14,18) (13,29) "
           "(12,31) (11,30) (10,22) (9,32) (8,23) (7,28) (6,36) (5,39) "
           "(4,35) (3,37) (2,40) (1,38) (0,41)"},
  };
  for (const auto &c : cases) {
    const std::vector<Step> want = parse(c.steps);
    for (int id : {2, 3}) {
      Strat r(id, c.n);
      ASSERT_EQ(r.len, c.n - 1);
      EXPECT_EQ(r.steps(int(want.size())), want) << "id " << id << " n " << c.n;
    }
  }
}

// Every allowed order up to 2048: properties 1 to 5, and each order 2c
// the doubling of order c.
TEST(JstratTabulated, PropertiesAndDoublingForEveryOrder) {
  for (int m = 2; m <= 42; m += 4) {
    std::vector<Step> old;
    for (int n = m; n <= 2048; n *= 2) {
      Strat r(2, n);
      ASSERT_EQ(r.len, n - 1) << n;
      const std::vector<Step> t = r.steps(n - 1);
      expect_properties(t, n);
      if (n > m) {
        const int c = n / 2;
        for (int s = 0; s < c - 1; ++s) {
          Step a, b;
          for (auto [p, q] : old[s]) {
            a.push_back({2 * p + 1, 2 * q});
            a.push_back({2 * p, 2 * q + 1});
            b.push_back({2 * p + 1, 2 * q + 1});
            b.push_back({2 * p, 2 * q});
          }
          ASSERT_EQ(t[2 * s], a) << n << " " << s;
          ASSERT_EQ(t[2 * s + 1], b) << n << " " << s;
        }
      }
      old = t;
    }
  }
}

// Ids 2 and 3 repeat the table sweep after sweep; id 3 carries, for every
// index, its place in the step the following call returns.
TEST(JstratTabulated, RewindAndDestinations) {
  for (int n : tabulated_orders(2048)) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Strat a(2, n), b(3, n);
    const int h = n / 2;
    std::vector<int> prev(std::size_t(h) * 4);
    std::vector<int> at(n);
    Step first;
    for (int k = 0; k <= n; ++k) {  // one sweep and two steps more
      const Step sa = a.next(), sb = b.next();
      ASSERT_EQ(sa, sb);
      if (k == 0) first = sa;
      if (k == n - 2) {  // the last step, and the sweep is complete
        ASSERT_EQ(sa.back(), Pair(0, 1));
        ASSERT_EQ(a.s.i, 0);
        ASSERT_EQ(a.s.j, 1);
      }
      if (k == n - 1) {
        ASSERT_EQ(sa, first);
      }
      if (k > 0) {
        // codes written with the previous step name the places in this one
        for (int t = 0; t < h; ++t) {
          at[sb[t].first] = -(t + 1);
          at[sb[t].second] = t + 1;
        }
        for (int t = 0; t < h; ++t) {
          ASSERT_EQ(prev[4 * t + 2], at[prev[4 * t]]);
          ASSERT_EQ(prev[4 * t + 3], at[prev[4 * t + 1]]);
        }
      }
      std::copy(b.buf.begin(), b.buf.begin() + 4 * h, prev.begin());
    }
  }
}

TEST(JstratTabulated, DestinationSamples) {
  // n = 4: first step, and the last step of a sweep pointing at the first.
  Strat r(3, 4);
  r.next();
  EXPECT_EQ(std::vector<int>(r.buf.begin(), r.buf.begin() + 8),
            (std::vector<int>{1, 2, -1, 2, 0, 3, -2, 1}));
  r.next();
  r.next();
  EXPECT_EQ(std::vector<int>(r.buf.begin(), r.buf.begin() + 8),
            (std::vector<int>{2, 3, 1, 2, 0, 1, -2, -1}));
  Strat f(5, 4);
  f.next();
  EXPECT_EQ(std::vector<int>(f.buf.begin(), f.buf.begin() + 16),
            (std::vector<int>{0, 0, 3, 3, -2, 0, 1, 0, 1, 1, 2, 2, -1, 0, 2, 0}));
}

// Step k of the sum-modulo orderings holds the pairs {x, y} with
// x + y = n-1+k (mod n), and for an even residue r also (r/2, r/2+n/2);
// a sweep visits every pair once and the pairs (x, x+n/2) twice (which
// follows from the residues of perfect matchings, and is counted up to 512).
TEST(JstratSumModulo, ResiduesForEveryEvenOrder) {
  std::vector<int> buf(8 * 1024);
  for (int n = 2; n <= 2048; n += 2) {
    qzt_jstrat_t s{};
    ASSERT_EQ(qzt_jstrat_init(&s, 4, n), n);
    const int h = n / 2;
    // pair counts of a sweep, kept for the orders where they are cheap
    const bool count = n <= 512;
    std::vector<char> seen(count ? std::size_t(n) * n : 0, 0);
    std::vector<int> mark(n, 0);
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(qzt_jstrat_next(&s, buf.data()), h);
      const int r = (n - 1 + k) % n;
      const int stamp = k + 1;  // mark[x] == stamp: x used in this step
      const bool even = r % 2 == 0;
      bool ok = true;
      for (int t = 0; t < h; ++t) {
        const int p = buf[4 * t], q = buf[4 * t + 2];
        if (p < 0 || p >= q || q >= n) {
          ok = false;
          break;
        }
        ok &= (mark[p] != stamp) & (mark[q] != stamp);
        mark[p] = mark[q] = stamp;
        const int sum = p + q < n ? p + q : p + q - n;
        ok &= (sum == r) | (even & (p == r / 2) & (q == r / 2 + h));
        if (count) seen[std::size_t(p) * n + q]++;
      }
      ASSERT_TRUE(ok) << "n = " << n << ", step " << k;
    }
    bool once = true;
    for (int p = 0; p < (count ? n : 0); ++p)
      for (int q = p + 1; q < n; ++q)
        once = once && seen[std::size_t(p) * n + q] == (q == p + h ? 2 : 1);
    ASSERT_TRUE(once) << "n = " << n;
  }
}

// Id 5 yields id 4's records and, for every index, its place in the step
// that the following call returns.
TEST(JstratSumModulo, DestinationsAgainstTheNextStep) {
  std::vector<int> orders;
  for (int n = 2; n <= 512; n += 2) orders.push_back(n);
  for (int n : {1000, 1022, 2046, 2048}) orders.push_back(n);
  for (int n : orders) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Strat a(4, n), b(5, n);
    const int h = n / 2;
    std::vector<int> prev(std::size_t(h) * 8), at(n);
    for (int k = 0; k <= 2 * n; ++k) {  // two sweeps and one step more
      a.next();
      b.next();
      bool same = true, zero = true, dest = true;
      for (int t = 0; t < h; ++t) {
        for (int c = 0; c < 4; ++c) same = same && a.buf[4 * t + c] == b.buf[8 * t + c];
        zero = zero && b.buf[8 * t + 5] == 0 && b.buf[8 * t + 7] == 0;
        at[b.buf[8 * t]] = -(t + 1);
        at[b.buf[8 * t + 2]] = t + 1;
      }
      if (k > 0) {
        for (int t = 0; t < h; ++t)
          dest = dest && prev[8 * t + 4] == at[prev[8 * t]] &&
                 prev[8 * t + 6] == at[prev[8 * t + 2]];
      }
      ASSERT_TRUE(same && zero && dest) << "step " << k << same << zero << dest;
      std::copy(b.buf.begin(), b.buf.begin() + 8 * h, prev.begin());
    }
  }
}

TEST(JstratSumModulo, SampleSweepsAndPeriod) {
  {
    Strat r(4, 8);
    EXPECT_EQ(r.steps(9),
              parse("(0,7) (1,6) (2,5) (3,4) / (1,7) (2,6) (3,5) (0,4) / "
                    "(2,7) (3,6) (4,5) (0,1) / (3,7) (4,6) (1,5) (0,2) / "
                    "(4,7) (5,6) (1,2) (0,3) / (5,7) (2,6) (1,3) (0,4) / "
                    "(6,7) (2,3) (1,4) (0,5) / (3,7) (2,4) (1,5) (0,6) / "
                    "(3,4) (2,5) (1,6) (0,7)"));
  }
  {
    Strat r(4, 4);
    const std::vector<Step> want =
        parse("(0,3) (1,2) / (1,3) (0,2) / (2,3) (0,1) / (1,3) (0,2) / "
              "(1,2) (0,3) / (0,2) (1,3) / (0,1) (2,3) / (0,2) (1,3) / "
              "(0,3) (1,2) / (1,3) (0,2)");
    EXPECT_EQ(r.steps(10), want);
  }
  // The records (counters included) repeat every 2n steps.
  for (int n = 2; n <= 64; n += 2) {
    Strat r(5, n);
    std::vector<std::vector<int>> recs;
    for (int k = 0; k < 4 * n; ++k) {
      r.next();
      recs.emplace_back(r.buf.begin(), r.buf.begin() + 4 * n);
      if (k >= 2 * n) {
        ASSERT_EQ(recs[k], recs[k - 2 * n]) << n << " " << k;
      }
    }
  }
}

TEST(JstratCyclic, RowAndColumnOrders) {
  for (int n = 2; n <= 12; ++n) {
    std::vector<Pair> row, col;
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q) row.push_back({p, q});
    for (int q = 1; q < n; ++q)
      for (int p = 0; p < q; ++p) col.push_back({p, q});
    for (int id : {0, 1}) {
      const std::vector<Pair> &want = id == 0 ? row : col;
      Strat r(id, n);
      ASSERT_EQ(r.len, n * (n - 1) / 2);
      for (int sweep = 0; sweep < 2; ++sweep)
        for (const Pair &w : want) ASSERT_EQ(r.next(), Step{w}) << id << " " << n;
    }
  }
  // Written out: column-cyclic for n = 4.
  Strat r(1, 4);
  std::vector<Step> t = r.steps(7);
  EXPECT_EQ(t, parse("(0,1) / (0,2) / (1,2) / (0,3) / (1,3) / (2,3) / (0,1)"));
}

TEST(JstratEdge, OrderTwoYieldsOnePairEverywhere) {
  for (int id = 0; id <= 5; ++id) {
    Strat r(id, 2);
    EXPECT_EQ(r.len, id >= 4 ? 2 : 1);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(r.next(), (Step{{0, 1}})) << id;
      if (id == 3) {
        EXPECT_EQ(r.buf[2], -1);
        EXPECT_EQ(r.buf[3], 1);
      }
      if (id == 5) {
        EXPECT_EQ(std::vector<int>(r.buf.begin() + 4, r.buf.begin() + 8),
                  (std::vector<int>{-1, 0, 1, 0}));
      }
    }
  }
}

TEST(JstratEdge, InitResults) {
  const struct {
    int id, n, want;
  } cases[] = {
      {-1, 10, -2}, {6, 10, -2}, {0, 1, -3}, {4, 0, -3}, {2, 7, -3}, {3, 9, -3},
      {4, 9, -3},   {5, 3, -3},  {2, 44, 43}, {3, 44, 43}, {2, 46, -3}, {2, 92, -3},
      {3, 84, 83},  {2, 86, -3}, {2, 42 * 16, 42 * 16 - 1}, {0, 65536, 2147450880},
      {1, 65535, 2147385345}, {0, 65537, -3}, {1, 2147483647, -3}, {4, 2147483647, -3},
      {0, 3, 3}, {1, 5, 10}, {4, 6, 6}, {5, 10, 10},
  };
  for (const auto &c : cases) {
    qzt_jstrat_t s{};
    EXPECT_EQ(qzt_jstrat_init(&s, c.id, c.n), c.want) << c.id << " " << c.n;
    if (c.want > 0) {
      EXPECT_EQ(s.id, c.id);
    }
    EXPECT_EQ(qzt_jstrat_free(&s), 0);
  }
  for (int k = 1; k <= 11; ++k) {
    Strat r(2, 1 << k);
    EXPECT_EQ(r.len, (1 << k) - 1);
  }
  EXPECT_EQ(qzt_jstrat_init(nullptr, 0, 4), -1);
  // id 6 leaves the state as it was; a failed table init leaves it cleared.
  qzt_jstrat_t s{3, 8, 5, 6, nullptr, nullptr};
  EXPECT_EQ(qzt_jstrat_init(&s, 6, 8), -2);
  EXPECT_EQ(s.id, 3);
  EXPECT_EQ(s.n, 8);
  EXPECT_EQ(s.i, 5);
  EXPECT_EQ(qzt_jstrat_init(&s, 2, 46), -3);
  EXPECT_EQ(s.id, 0);
  EXPECT_EQ(s.n, 0);
  EXPECT_EQ(s.tab, nullptr);
  EXPECT_EQ(qzt_jstrat_free(&s), 0);
  EXPECT_EQ(qzt_jstrat_free(nullptr), -1);
}

TEST(JstratEdge, NextResults) {
  int buf[8];
  EXPECT_EQ(qzt_jstrat_next(nullptr, buf), -1);
  qzt_jstrat_t s{};
  ASSERT_EQ(qzt_jstrat_init(&s, 4, 4), 4);
  EXPECT_EQ(qzt_jstrat_next(&s, nullptr), -2);
  qzt_jstrat_t bad{7, 4, 0, 0, nullptr, nullptr};
  EXPECT_EQ(qzt_jstrat_next(&bad, buf), 0);
  bad.id = -1;
  EXPECT_EQ(qzt_jstrat_next(&bad, buf), 0);
}

// Ids 0, 1, 4 and 5 keep to the four ints of the state.
TEST(JstratEdge, SmallStateStaysInSixteenBytes) {
  for (int id : {0, 1, 4, 5}) {
    alignas(qzt_jstrat_t) int32_t store[8] = {0, 0, 0, 0, 11, 22, 33, 44};
    qzt_jstrat_t *s = reinterpret_cast<qzt_jstrat_t *>(store);
    std::vector<int> buf(64);
    EXPECT_GT(qzt_jstrat_init(s, id, 6), 0);
    for (int k = 0; k < 20; ++k) qzt_jstrat_next(s, buf.data());
    EXPECT_EQ(qzt_jstrat_free(s), 0);
    EXPECT_EQ(store[4], 11);
    EXPECT_EQ(store[5], 22);
    EXPECT_EQ(store[6], 33);
    EXPECT_EQ(store[7], 44);
  }
}

TEST(JstratByReference, LifecycleAndFailures) {
  const struct {
    int id, n, want;
  } cases[] = {{6, 8, -2}, {-1, 8, -2}, {2, 46, -3}, {4, 5, -3}, {0, 1, -3},
               {2, 12, 11}, {0, 5, 10}, {5, 8, 8}};
  for (const auto &c : cases) {
    qzt_jstrat_t dummy{};
    qzt_jstrat_t *s = &dummy;  // init sets it to null first
    EXPECT_EQ(qzt_jstrat_init_(&s, &c.id, &c.n), c.want) << c.id << " " << c.n;
    if (c.want < 0) {
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(qzt_jstrat_free_(&s), -1);
      continue;
    }
    std::vector<int> buf(std::size_t(c.n) * 4);
    Strat plain(c.id, c.n);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(qzt_jstrat_next_(&s, buf.data()), plain.records());
      const Step want = plain.next();
      EXPECT_EQ(buf[0], want[0].first);
      EXPECT_EQ(buf[second(c.id)], want[0].second);
    }
    EXPECT_EQ(qzt_jstrat_free_(&s), 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(qzt_jstrat_free_(&s), -1);
  }
  qzt_jstrat_t *none = nullptr;
  int buf[2];
  EXPECT_EQ(qzt_jstrat_next_(&none, buf), -1);
}

// The constant tables in the library are the generator's output, unedited.
TEST(JstratTables, EmbeddedTablesAreTheGeneratorsOutput) {
  const qt::RunResult r = qt::run("jstrat_gen", {});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string kept = qt::slurp(QZT_JSTRAT_TABLES_SRC);
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(r.out, kept);
}

}  // namespace
