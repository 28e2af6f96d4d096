// JSWEEP and JSTEP: the sample tables written out by hand, the table sizes
// the callers allocate (with a guard zone behind them), and the argument
// checks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "jsweep.h"

namespace {

// Exercises JSWEEP, which fills a table of column pairs for a strategy id and an order n, and
// JSTEP, which copies one step of such a table into a buffer. Tables lie step after step, P before
// Q in each pair. Buffers are prefilled with a negative guard value that no valid 1-based index
// can equal, so a stray write shows up. Expected values come from hand-written tables, from size
// formulas and from comparing one routine's output with the other's.
constexpr int kGuard = -12345;

// A table of `pairs` pairs followed by a guard zone.
struct Table {
  std::vector<int> v;
  int pairs;
  // The size counts ints, two per pair, plus 64 guard ints. With zero pairs the whole vector is
  // guard, which is how the refusal cases detect any write.
  explicit Table(long long pairs_) : v(2 * pairs_ + 64, kGuard), pairs(int(pairs_)) {}
  int *data() { return v.data(); }
  bool guard_intact() const {
    for (std::size_t k = 2 * std::size_t(pairs); k < v.size(); ++k)
      if (v[k] != kGuard) return false;
    return true;
  }
  std::vector<int> head(int n) const { return {v.begin(), v.begin() + 2 * n}; }
};

struct Result {
  int nsteps, npairs, info;
};

Result sweep(int jstrat, int n, Table &t) {
  // No case expects -9, so an output that JSWEEP leaves unset fails the comparison.
  Result r{-9, -9, -9};
  JSWEEP(&jstrat, &n, &r.nsteps, &r.npairs, t.data(), &r.info);
  return r;
}

TEST(Jsweep, SampleTables) {
  const struct {
    int jstrat, n, nsteps, npairs;
    std::vector<int> table;  // (P, Q) column after column
  } cases[] = {
      {2, 4, 3, 2, {2, 3, 1, 4, 2, 4, 1, 3, 3, 4, 1, 2}},
      {3, 4, 3, 2, {2, 3, 1, 4, 2, 4, 1, 3, 3, 4, 1, 2}},
      {4, 4, 4, 2, {1, 4, 2, 3, 2, 4, 1, 3, 3, 4, 1, 2, 2, 4, 1, 3}},
      {5, 4, 4, 2, {1, 4, 2, 3, 2, 4, 1, 3, 3, 4, 1, 2, 2, 4, 1, 3}},
      {0, 3, 3, 1, {1, 2, 1, 3, 2, 3}},
      {1, 4, 6, 1, {1, 2, 1, 3, 2, 3, 1, 4, 2, 4, 3, 4}},
      {0, 2, 1, 1, {1, 2}},
      {4, 2, 2, 1, {1, 2, 1, 2}},
      // n = 8, sum-modulo: the first sweep, 1-based
      {4, 8, 8, 4, {1, 8, 2, 7, 3, 6, 4, 5, 2, 8, 3, 7, 4, 6, 1, 5,
                    3, 8, 4, 7, 5, 6, 1, 2, 4, 8, 5, 7, 2, 6, 1, 3,
                    5, 8, 6, 7, 2, 3, 1, 4, 6, 8, 3, 7, 2, 4, 1, 5,
                    7, 8, 3, 4, 2, 5, 1, 6, 4, 8, 3, 5, 2, 6, 1, 7}},
  };
  for (const auto &c : cases) {
    Table t(c.nsteps * c.npairs);
    const Result r = sweep(c.jstrat, c.n, t);
    EXPECT_EQ(r.info, 0) << c.jstrat << " " << c.n;
    EXPECT_EQ(r.nsteps, c.nsteps);
    EXPECT_EQ(r.npairs, c.npairs);
    EXPECT_EQ(t.head(t.pairs), c.table) << c.jstrat << " " << c.n;
    EXPECT_TRUE(t.guard_intact());
  }
}

// The table never outgrows what the callers allocate: N(N-1)/2 pairs for
// ids 0 and 1, (N-1)*N/2 for ids 2 and 3, N*N/2 for ids 4 and 5; every
// step is a set of disjoint 1-based pairs P < Q.
TEST(Jsweep, FillsExactlyTheAllocatedTable) {
  for (int id = 0; id <= 5; ++id) {
    for (int n : {2, 3, 6, 12, 20, 24, 40, 42, 44, 84, 96, 100, 168, 336}) {
      // Ids 0 and 1 put one pair in a step; ids 2 to 5 put n/2 disjoint pairs in it, which needs
      // an even n.
      const bool step = id >= 2;
      // 100 = 50 * 2 has no base ordering; 20, 40, 84, ... do
      const bool ok = !step || (n % 2 == 0 && (id >= 4 || n != 100));
      // For n = 6 this gives 15 steps of 1 pair for id 0, 5 steps of 3 for id 2, and 6 steps of 3
      // for id 4, where 18 pairs exceed the 15 distinct ones and some must repeat.
      const long long nsteps = !step ? n * (n - 1) / 2 : id <= 3 ? n - 1 : n;
      const long long npairs = step ? n / 2 : 1;
      Table t(ok ? nsteps * npairs : 0);
      const Result r = sweep(id, n, t);
      SCOPED_TRACE("id " + std::to_string(id) + " n " + std::to_string(n));
      EXPECT_TRUE(t.guard_intact());
      if (!ok) {
        EXPECT_EQ(r.info, 1);
        EXPECT_EQ(r.nsteps, 0);
        EXPECT_EQ(r.npairs, 0);
        continue;
      }
      // These must be fatal: the loops below index the table by the expected sizes.
      ASSERT_EQ(r.info, 0);
      ASSERT_EQ(r.nsteps, nsteps);
      ASSERT_EQ(r.npairs, npairs);
      for (long long s = 0; s < nsteps; ++s) {
        // Starts afresh for each step, since a column may return in a later step; n + 1 entries
        // let 1-based columns index it directly.
        std::vector<int> used(n + 1, 0);
        for (long long j = 0; j < npairs; ++j) {
          const int p = t.v[2 * (s * npairs + j)], q = t.v[2 * (s * npairs + j) + 1];
          ASSERT_TRUE(1 <= p && p < q && q <= n) << p << " " << q;
          // The post-increments test and mark in one go, so a column seen twice within the step
          // fails.
          ASSERT_FALSE(used[p]++ || used[q]++);
        }
      }
    }
  }
  // ids 3 and 5 give the pairs of ids 2 and 4
  for (int n : {12, 96, 100}) {
    for (int id : {2, 4}) {
      if (id == 2 && n == 100) continue;
      // Sized for the larger table of id 4. For id 2 and n = 12 only 66 of the 72 pairs are
      // filled; the rest stays guard in both vectors, so they can be compared whole.
      Table a(std::size_t(n) * n / 2), b(std::size_t(n) * n / 2);
      sweep(id, n, a);
      sweep(id + 1, n, b);
      EXPECT_EQ(a.v, b.v) << id << " " << n;
    }
  }
}

// The first row has both arguments bad and expects -1, so the id is checked before n. Orders 0 and
// 1 succeed with no steps, even for id 4, which refuses odd orders such as 7. For id 0, n = 65537
// would need 2147516416 steps, more than an int holds, and gives 1.
TEST(Jsweep, RefusalsLeaveTheTableUntouched) {
  const struct {
    int jstrat, n, info;
  } cases[] = {
      {-1, -1, -1}, {-1, 8, -1}, {0, -1, -2}, {5, -3, -2}, {0, 0, 0}, {0, 1, 0},
      {4, 1, 0},    {6, 8, 1},   {7, 8, 1},   {2, 46, 1},  {3, 46, 1}, {2, 7, 1},
      {4, 7, 1},    {5, 9, 1},   {2, 100, 1}, {0, 65537, 1}, {1, 100000, 1},
      {INT_MIN, 4, -1}, {INT_MAX, 4, 1},
  };
  for (const auto &c : cases) {
    Table t(0);
    const Result r = sweep(c.jstrat, c.n, t);
    EXPECT_EQ(r.info, c.info) << c.jstrat << " " << c.n;
    EXPECT_EQ(r.nsteps, 0);
    EXPECT_EQ(r.npairs, 0);
    EXPECT_TRUE(t.guard_intact());
  }
}

struct StepCall {
  int jstrat, n, nsteps, istep, npairs;
};

int step(StepCall c, const std::vector<int> &table, std::vector<int> &pairs) {
  int info = -99;
  JSTEP(&c.jstrat, &c.n, &c.nsteps, &c.istep, &c.npairs, table.data(),
        pairs.data(), &info);
  return info;
}

// The step number wraps as (istep - 1) % nsteps: 8 gives 7 % 3 = 1, the second step, and INT_MAX
// gives 2147483646 % 3 = 0, the first.
TEST(Jstep, CopiesAndWraps) {
  // three steps of two pairs, distinct values
  const std::vector<int> table = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const struct {
    int istep;
    std::vector<int> want;
  } cases[] = {
      {1, {1, 2, 3, 4}},   {2, {5, 6, 7, 8}},   {3, {9, 10, 11, 12}},
      {4, {1, 2, 3, 4}},   {8, {5, 6, 7, 8}},   {INT_MAX, {1, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    std::vector<int> pairs(6, kGuard);
    EXPECT_EQ(step({2, 4, 3, c.istep, 2}, table, pairs), 0);
    EXPECT_EQ(std::vector<int>(pairs.begin(), pairs.begin() + 4), c.want) << c.istep;
    EXPECT_EQ(pairs[4], kGuard);
  }
  // one pair a step
  std::vector<int> pairs(2, kGuard);
  // Step 5 with one pair a step starts at entry 2 * 4 = 8, which holds 9.
  EXPECT_EQ(step({0, 3, 6, 5, 1}, table, pairs), 0);
  EXPECT_EQ(pairs, (std::vector<int>{9, 10}));
}

// The rows that expect a negative code also carry bad later arguments, so they pin the order of
// the checks. A zero n or npairs returns 0 and copies nothing.
TEST(Jstep, ChecksInOrderAndEmptyCalls) {
  const std::vector<int> table = {1, 2, 3, 4};
  const struct {
    StepCall c;
    int info;
  } cases[] = {
      {{-1, 4, 0, 0, -1}, -1}, {{0, -1, 0, 0, -1}, -2}, {{0, 4, 0, 0, -1}, -3},
      {{0, 4, 1, 0, -1}, -4},  {{0, 4, 1, 1, -1}, -5},  {{0, 0, 1, 1, 1}, 0},
      {{0, 4, 1, 1, 0}, 0},    {{9, 0, 1, 7, 0}, 0},
  };
  for (const auto &k : cases) {
    std::vector<int> pairs(4, kGuard);
    EXPECT_EQ(step(k.c, table, pairs), k.info);
    EXPECT_EQ(pairs, std::vector<int>(4, kGuard));
  }
}

// JSTEP hands out the steps of a JSWEEP table in order.
TEST(Jstep, WalksAJsweepTable) {
  int id = 2, n = 12, nsteps = 0, npairs = 0, info = 0;
  std::vector<int> table(2 * 11 * 6);
  JSWEEP(&id, &n, &nsteps, &npairs, table.data(), &info);
  ASSERT_EQ(info, 0);
  std::vector<int> pairs(2 * npairs);
  // Runs through the table twice, so that step 12 must give the first of the 11 steps again.
  for (int k = 1; k <= 2 * nsteps; ++k) {
    ASSERT_EQ(step({id, n, nsteps, k, npairs}, table, pairs), 0);
    const int s = (k - 1) % nsteps;
    EXPECT_EQ(pairs, std::vector<int>(table.begin() + 2 * s * npairs,
                                      table.begin() + 2 * (s + 1) * npairs));
  }
  // the first two steps of n = 12, 1-based
  EXPECT_EQ(std::vector<int>(table.begin(), table.begin() + 24),
            (std::vector<int>{8, 9, 7, 10, 4, 5, 3, 6, 2, 11, 1, 12,
                              8, 10, 7, 9, 4, 6, 3, 5, 2, 12, 1, 11}));
}

}  // namespace
