// The six solver programs write the same bytes, run after run of a table
// (every OPTS, real and hyperbolic signatures, several shapes and kinds of
// matrix), as the build that transformed one pair at a time in the plain
// order of the definitions: every data set, the trace and the stop lines on
// standard error, and the report fields other than the time.  The sweeps
// reorder work for speed (pairs of several pivot rows in flight, deferred
// updates of V, speculation undone when it was wrong), and the arithmetic is
// fixed one operation at a time, so no output may move by a bit.  Each run
// is reduced to a 64-bit FNV-1a digest, checked against the digest recorded
// from that build (osj_identity_digests.h).  With QZT_OSJ_RECORD=file the
// digests are written to the file instead, one "key digest" line a run.
//
// The ordinary table (make check) has small and medium shapes; with
// OSJT_LONG (label long) the large ones, N = 1024 among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "jsweep.h"
#include "osj_util.h"

using namespace osjt;

namespace {

#include "osj_identity_digests.h"

// FNV-1a, 64 bits.
struct Digest {
  std::uint64_t h = 1469598103934665603ULL;
  void add(const std::string &s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ULL;
    }
    add_sep();
  }
  void add_sep() {
    h ^= 0xff;
    h *= 1099511628211ULL;
  }
};

// Kinds of matrix, all from the tests' LCG (binary128, then rounded):
//   random  entries uniform on [-1, 1) times 2^(20 u): many binary orders;
//   graded  uniform on [-1, 1), column j times 10^(-6 j/(n-1));
//   blocks  block diagonal with 32 x 32 graded blocks (most pairs
//           orthogonal from the start, the others rotating);
//   zerocol graded, with column n/3 all zeros (the run fails).
struct Shape {
  const char *kind;
  int m, n;
};

bool is_cplx(const std::string &prog) { return prog[0] == 'c' || prog[0] == 'z' || prog[0] == 'w'; }

// The matrix (twice as many binary128 values when complex: re, im).
std::vector<quad> make_matrix(const Shape &s, bool cplx) {
  const std::string kind = s.kind;
  const int parts = cplx ? 2 : 1;
  std::vector<quad> a(static_cast<std::size_t>(s.m) * s.n * parts, 0);
  Lcg g(static_cast<std::uint64_t>(s.m) * 7919 + static_cast<std::uint64_t>(s.n) * 104729 +
        kind.size());
  for (int j = 0; j < s.n; ++j)
    for (int i = 0; i < s.m; ++i)
      for (int k = 0; k < parts; ++k) {
        quad &e = a[(static_cast<std::size_t>(j) * s.m + i) * parts + k];
        if (kind == "random") {
          e = g.uni() * powq(2, static_cast<int>(g.uni() * 20));
        } else if (kind == "blocks") {
          if (i / 32 == j / 32)
            e = g.uni() * powq(10, -6.0Q * (j % 32) / 31);
        } else {
          e = (kind == "zerocol" && j == s.n / 3) ? 0 : g.uni() * powq(10, -6.0Q * j / (s.n - 1));
        }
      }
  return a;
}

// Whether the program accepts OPTS for N: JSWEEP builds the table of the
// step-parallel orderings (the tabulated ones of OPTS -1, -2 need N = m 2^k,
// m in {2, 6, ..., 42}).
bool valid(int opts, int n) {
  if (opts >= 0) return true;
  if (n % 2 != 0) return false;
  const int code = opts >= -2 ? 2 : 4;
  std::vector<int> table(2 * static_cast<std::size_t>(n / 2) * n);
  int ns = 0, np = 0, st = 0;
  JSWEEP(&code, &n, &ns, &np, table.data(), &st);
  return st == 0;
}

// The report line without its time field (the fourth).
std::string report_without_time(const std::string &out) {
  std::string r;
  int field = 0;
  for (char c : out) {
    if (c == ',') ++field;
    if (field != 3) r += c;
  }
  return r;
}

// One run: the digest of everything it writes.
std::string run_digest(const std::string &prog, const Shape &s, int jpos, int opts,
                       const std::vector<quad> &a) {
  Scratch sc("ident");
  const std::string input = (prog[0] == 'x' || prog[0] == 'w') ? "a.YX" : "a.Y";
  if (prog[0] == 's' || prog[0] == 'c')
    sc.write(input, std::vector<float>(a.begin(), a.end()));
  else if (prog[0] == 'd' || prog[0] == 'z')
    sc.write(input, std::vector<double>(a.begin(), a.end()));
  else
    sc.write(input, a);
  const RunResult r = sc.run(prog, {std::to_string(s.m), std::to_string(s.n),
                                    std::to_string(jpos), std::to_string(opts), "a"});
  Digest d;
  d.add(std::to_string(r.status));
  d.add(report_without_time(r.out));
  d.add(r.err);
  for (const char *sfx : {".YU", ".YV", ".SS", ".ZZ", ".E", ".SY"}) {
    const std::string path = sc.path(std::string("a") + sfx);
    d.add(exists(path) ? slurp(path) : std::string("(none)"));
  }
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d.h));
  return hex;
}

struct Group {
  const char *prog;
  std::vector<Shape> shapes;
  std::vector<int> opts = {-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};
};

void PrintTo(const Group &g, std::ostream *os) { *os << g.prog; }

std::string key(const std::string &prog, const Shape &s, int jpos, int opts) {
  return prog + " " + s.kind + " " + std::to_string(s.m) + "x" + std::to_string(s.n) + " " +
         std::to_string(jpos) + " " + std::to_string(opts);
}

class Identity : public ::testing::TestWithParam<Group> {};

TEST_P(Identity, SameBytesAsTheRecordedBuild) {
  const Group &gr = GetParam();
  const char *record = std::getenv("QZT_OSJ_RECORD");
  std::ofstream rec;
  if (record != nullptr) rec.open(record, std::ios::app);
  for (const Shape &s : gr.shapes) {
    const std::vector<quad> a = make_matrix(s, is_cplx(gr.prog));
    // Real (J = I) and hyperbolic signatures; the zero column fails either way.
    std::vector<int> jposes = {s.n, (3 * s.n) / 8 + 1};
    if (std::string(s.kind) == "zerocol") jposes = {s.n};
    for (int jpos : jposes)
      for (int opts : gr.opts) {
        if (!valid(opts, s.n)) continue;
        const std::string k = key(gr.prog, s, jpos, opts);
        const std::string dg = run_digest(gr.prog, s, jpos, opts, a);
        if (record != nullptr) {
          rec << k << " " << dg << "\n";
          continue;
        }
        const auto it = kDigests.find(k);
        if (it == kDigests.end()) {
          ADD_FAILURE() << "no recorded digest for " << k;
          continue;
        }
        EXPECT_EQ(dg, it->second) << k;
      }
  }
}

std::string group_name(const ::testing::TestParamInfo<Group> &info) {
  std::string n = info.param.prog;
  for (const Shape &s : info.param.shapes) n += std::string("_") + s.kind + std::to_string(s.n);
  return n;
}

#ifndef OSJT_LONG
INSTANTIATE_TEST_SUITE_P(
    Runs, Identity,
    ::testing::Values(
        Group{"sosdrv", {{"random", 14, 10}, {"graded", 90, 64}, {"zerocol", 70, 64}}},
        Group{"dosdrv", {{"random", 14, 10}, {"graded", 90, 64}, {"zerocol", 70, 64}}},
        Group{"cosdrv", {{"random", 14, 10}, {"graded", 90, 64}, {"zerocol", 70, 64}}},
        Group{"zosdrv", {{"random", 14, 10}, {"graded", 90, 64}, {"zerocol", 70, 64}}},
        Group{"sosdrv", {{"random", 200, 192}}}, Group{"dosdrv", {{"random", 200, 192}}},
        Group{"cosdrv", {{"random", 130, 96}}}, Group{"zosdrv", {{"random", 130, 96}}},
        Group{"xosdrv", {{"random", 14, 10}, {"graded", 30, 24}}},
        Group{"wosdrv", {{"random", 14, 10}, {"graded", 30, 24}}}),
    group_name);
#else
INSTANTIATE_TEST_SUITE_P(
    Runs, Identity,
    ::testing::Values(Group{"dosdrv", {{"graded", 1100, 1024}}, {-3, -1, 0, 2, 4, 6}},
                      Group{"dosdrv", {{"blocks", 1024, 1024}}},
                      Group{"sosdrv", {{"graded", 520, 512}}},
                      Group{"cosdrv", {{"graded", 400, 384}}},
                      Group{"zosdrv", {{"graded", 400, 384}}},
                      Group{"sosdrv", {{"blocks", 1024, 1024}}},
                      Group{"cosdrv", {{"blocks", 1024, 1024}}},
                      Group{"zosdrv", {{"blocks", 1024, 1024}}},
                      Group{"xosdrv", {{"random", 64, 48}}}, Group{"wosdrv", {{"random", 48, 40}}}),
    group_name);
#endif

}  // namespace
