// jstrat_gen: writes the base step orderings of the tabulated Jacobi
// strategies as the C source qzt_jstrat_tables.c on standard output.
//
//   jstrat_gen > support/src/qzt_jstrat_tables.c
//
// A developer tool, not run during the build.  For every m in {2, 6, ...,
// 42} it writes one table of m-1 steps of m/2 pairs (p, q) with
//   1. every step a perfect matching of 0..m-1,
//   2. every unordered pair exactly once in the m-1 steps,
//   3. p < q, and the pairs of a step in decreasing order of p,
//   4. index 0 paired with m-1-s in step s,
//   5. last step (m-2, m-1), (m-4, m-3), ..., (0, 1),
// and, where a first step is prescribed (m = 14 and 42), that first step.
//
// m = 2, 6, 10 are the fixed orderings below.  The others are searched
// among the relabellings of the round-robin factorisation GK(m): vertices
// "inf" and 0..m-2, factor F(a) = {inf, a} and {a-t, a+t} mod m-1,
// t = 1..m/2-1.  Every factorisation meets 1 and 2; ordering its factors by
// the partner of 0 meets 4, and sorting the pairs of a step meets 3.  For 5
// and the first step: the union of two factors F(a), F(b) whose union is
// one cycle through all m vertices, walked from inf alternately along F(b)
// and F(a), is mapped onto the cycle walked from 0 alternately along the
// wanted first step and the last step (x, x xor 1).  Where no first step is
// prescribed, the walk along it takes the largest free index, which makes
// the first step (0, m-1), (m-3, m-2), ..., (1, 2) before sorting.  The
// search tries the factor pairs (a, b) in turn until the union is such a
// cycle; every result is checked against 1 to 5 before it is written.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "rt.h"

namespace {

using Pair = std::pair<int, int>;
using Step = std::vector<Pair>;
using Table = std::vector<Step>;

// The three smallest orderings are fixed.
const char *const fixed_tables[] = {
    "(0,1)",
    "(3,4) (1,2) (0,5) / (2,5) (1,3) (0,4) / (2,4) (1,5) (0,3) / "
    "(3,5) (1,4) (0,2) / (4,5) (2,3) (0,1)",
    "(4,8) (3,7) (2,5) (1,6) (0,9) / (5,7) (3,6) (2,4) (1,9) (0,8) / "
    "(5,6) (3,4) (2,9) (1,8) (0,7) / (4,9) (3,5) (2,8) (1,7) (0,6) / "
    "(6,9) (3,8) (2,7) (1,4) (0,5) / (7,8) (3,9) (2,6) (1,5) (0,4) / "
    "(6,8) (5,9) (4,7) (1,2) (0,3) / (7,9) (5,8) (4,6) (1,3) (0,2) / "
    "(8,9) (6,7) (4,5) (2,3) (0,1)"};

// Prescribed first steps.
const char *const first_14 =
    "(7,10) (6,8) (4,9) (3,5) (2,12) (1,11) (0,13)";
const char *const first_42 =
    "(27,33) (21,26) (20,25) (19,24) (16,34) (15,17) (14,18) (13,29) "
    "(12,31) (11,30) (10,22) (9,32) (8,23) (7,28) (6,36) (5,39) (4,35) "
    "(3,37) (2,40) (1,38) (0,41)";

[[noreturn]] void fail(const std::string &why) {
  rt::write_line(0, "jstrat_gen: " + why);
  rt::stop("jstrat_gen");
}

Table parse(const char *text) {
  Table t(1);
  for (const char *c = text; *c; ++c) {
    if (*c == '/') {
      t.emplace_back();
    } else if (*c == '(') {
      int p = 0, q = 0, len = 0;
      if (std::sscanf(c, "(%d,%d)%n", &p, &q, &len) != 2) fail("bad pair text");
      t.back().push_back({p, q});
      c += len - 1;
    }
  }
  return t;
}

// Checks properties 1 to 5 (and the first step when given).
void check(const Table &t, int m, const Step *first) {
  const std::string tag = "m = " + std::to_string(m) + ": ";
  if (int(t.size()) != m - 1) fail(tag + "wrong number of steps");
  std::vector<int> seen(m * m, 0);
  for (int s = 0; s < m - 1; ++s) {
    const Step &st = t[s];
    if (int(st.size()) != m / 2) fail(tag + "wrong step length");
    std::vector<int> used(m, 0);
    for (std::size_t k = 0; k < st.size(); ++k) {
      auto [p, q] = st[k];
      if (p < 0 || q >= m || p >= q) fail(tag + "pair out of order");
      if (k > 0 && st[k - 1].first <= p) fail(tag + "pairs out of order");
      if (used[p]++ || used[q]++) fail(tag + "not a matching");
      if (seen[p * m + q]++) fail(tag + "pair repeated");
      if (p == 0 && q != m - 1 - s) fail(tag + "0 has the wrong partner");
    }
  }
  for (int k = 0; k < m / 2; ++k)
    if (t[m - 2][k] != Pair{m - 2 - 2 * k, m - 1 - 2 * k})
      fail(tag + "wrong last step");
  if (first && t[0] != *first) fail(tag + "wrong first step");
}

// Partner maps of the round-robin factorisation; vertex m-1 stands for inf.
std::vector<int> gk_factor(int m, int a) {
  const int r = m - 1;
  std::vector<int> f(m);
  f[m - 1] = a;
  f[a] = m - 1;
  for (int t = 1; t < m / 2; ++t) {
    int x = ((a - t) % r + r) % r, y = (a + t) % r;
    f[x] = y;
    f[y] = x;
  }
  return f;
}

// Relabels GK(m) so that F(a) becomes the last step and F(b) the first;
// false when F(a) and F(b) do not form one cycle through all vertices.
bool relabel(int m, int a, int b, const Step *first, Table &out) {
  const std::vector<int> fa = gk_factor(m, a), fb = gk_factor(m, b);
  std::vector<int> f0(m, -1);  // the prescribed first step
  if (first)
    for (auto [p, q] : *first) f0[p] = q, f0[q] = p;
  std::vector<int> phi(m, -1);
  std::vector<char> taken(m, 0);
  int v = m - 1, t = 0;  // inf goes to 0
  for (int k = 0; k < m / 2; ++k) {
    if (phi[v] >= 0) return false;  // the cycle closed early
    phi[v] = t;
    taken[t] = 1;
    int w = fb[v], u;
    if (first) {
      u = f0[t];
    } else {
      u = m - 1;
      while (u >= 0 && taken[u]) --u;
    }
    if (u < 0 || taken[u] || phi[w] >= 0) return false;
    phi[w] = u;
    taken[u] = 1;
    v = fa[w];
    t = u ^ 1;
  }
  if (v != m - 1) return false;
  // Image of every factor, placed as the step in which 0 meets m-1-s.
  out.assign(m - 1, Step());
  for (int c = 0; c < m - 1; ++c) {
    const std::vector<int> f = gk_factor(m, c);
    Step st;
    for (int x = 0; x < m; ++x)
      if (phi[x] < phi[f[x]]) st.push_back({phi[x], phi[f[x]]});
    std::sort(st.begin(), st.end(),
              [](const Pair &l, const Pair &r) { return l.first > r.first; });
    int partner = st.back().second;  // the pair of 0 sorts last
    out[m - 1 - partner] = st;
  }
  return true;
}

Table search(int m, const Step *first) {
  Table t;
  for (int d = 1; d < m - 1; ++d)
    if (relabel(m, 0, d, first, t)) return t;
  fail("m = " + std::to_string(m) + ": no ordering found");
}

void emit(const Table &t, int m) {
  rt::write_line(6, "static const int32_t base" + std::to_string(m) + "[" +
                        std::to_string((m - 1) * m) + "] = {");
  for (const Step &st : t) {
    std::string line = " ";
    for (auto [p, q] : st) {
      line += ' ';
      line += std::to_string(p);
      line += ',';
      line += std::to_string(q);
      line += ',';
    }
    rt::write_line(6, line);
  }
  rt::write_line(6, "};");
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  rt::write_line(6, "/* qzt_jstrat_tables.c: the base step orderings of the tabulated");
  rt::write_line(6, "   Jacobi strategies, m = 2, 6, ..., 42: m-1 steps of m/2 pairs");
  rt::write_line(6, "   (p, q) each.  Written by support/tools/jstrat_gen; do not edit. */");
  rt::write_line(6, "#include \"qzt_jstrat_tables.h\"");
  rt::write_line(6, "");
  const Step s14 = parse(first_14)[0], s42 = parse(first_42)[0];
  for (int m = 2; m <= 42; m += 4) {
    Table t;
    const Step *first = m == 14 ? &s14 : m == 42 ? &s42 : nullptr;
    if (m <= 10)
      t = parse(fixed_tables[m / 4]);
    else
      t = search(m, first);
    check(t, m, first);
    emit(t, m);
    rt::write_line(6, "");
  }
  rt::write_line(6, "const int32_t *const qzt_jstrat_base[41] = {");
  for (int m = 2; m <= 42; m += 4)
    rt::write_line(6, "  [" + std::to_string(m - 2) + "] = base" + std::to_string(m) + ",");
  rt::write_line(6, "};");
  return 0;
}
