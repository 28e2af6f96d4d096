// A Release and a Debug build of the generators and checkers write the same
// bytes.  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build
// folders (make check).
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gen_util.h"

namespace {

using namespace gent;

TEST(GeneratorsBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const struct {
    const char *prog, *args;
    std::vector<const char *> sets;
    // Data sets copied (from, to) before the run: factors for the checkers.
    std::vector<std::pair<const char *, const char *>> copies = {};
  } runs[] = {
      {"smkeig", "2 1 9 a 0.1 -3", {"a.a", "a.l"}},
      {"zmkeig", "3 2 8 b 0 1", {"b.A", "b.L"}},
      {"dmksing", "3 1 11 7 c 0.2 4", {"c.G", "c.S"}},
      {"cmksing", "1 2 6 6 d 0 1", {"d.G", "d.S"}},
      {"lapjprobe", "11 7 c", {"c.SL", "c.VL", "c.UL"}},
      {"dchksing", "11 7 c.G c.UL c.SL c.VL", {}},
      {"dunichk", "c.UL 11 7", {}},
      {"dsigdev", "7 c.S c.SL", {}},
      {"cchksing", "6 6 d.G d.G c.SL d.G", {}},
      {"zmkasym", "3 2 8 5 e 0 -2", {"e.S", "e.L"}},
      {"mkfixed", "", {"108-10.txt"}},
      {"dmkasym", "108-10.txt 1 20 10 f", {"f.S", "f.L"}},
      {"dmkascii", "7 -3 5", {}},
      {"smkascii", "9 -140 20", {}},
      {"dmkhyp", "2 1 9 h 0.1 1", {"h.J", "h.Y", "h.LY"}},
      {"zmkhyp", "3 2 7 z 0 -1", {"z.J", "z.Y", "z.LY"}},
      {"dmkpair", "1 1 2 1 8 p 0.1 1 0 2 0.1 1", {"p.W", "p.Y", "p.LX", "p.SS", "p.SW", "p.SY"}},
      {"zmkpair", "1 1 3 2 6 q 0 1 0 1 0 1", {"q.W", "q.Y", "q.LX", "q.SS", "q.SW", "q.SY"}},
      {"lapgprobe", "8 8 p", {"p.SS"}},
      {"dchkpair", "p 8 8", {}, {{"p.Y", "p.YU"}, {"p.W", "p.WV"}, {"p.Y", "p.ZZ"}}},
      {"zchkhyp", "q 6 6", {}, {{"q.W", "q.YU"}, {"q.Y", "q.ZZ"}}},
      // Digests and flags of every binary128 linear-algebra routine, the
      // signs of NaNs included.
      {"qla_digest", "", {}},
  };
  std::vector<std::string> out[2];
  for (int b = 0; b < 2; ++b) {
    Scratch sc("genbuilds");
    ::setenv("QZT_BIN", (std::string(b == 0 ? rel : dbg) + "/bin").c_str(), 1);
    for (const auto &r : runs) {
      for (const auto &c : r.copies) qt::put(sc.path(c.second), qt::slurp(sc.path(c.first)));
      const RunResult res = sc.run(r.prog, r.args);
      // The probes' lines hold their time: compared without it.
      const std::string prog(r.prog);
      out[b].push_back(prog == "lapjprobe"   ? res.out.substr(0, 20)
                       : prog == "lapgprobe" ? res.out.substr(res.out.find(" s for "))
                                             : res.out);
      out[b].push_back(res.err);
      for (const char *s : r.sets) out[b].push_back(qt::slurp(sc.path(s)));
    }
  }
  ASSERT_EQ(out[0].size(), out[1].size());
  for (std::size_t k = 0; k < out[0].size(); ++k) EXPECT_EQ(out[0][k], out[1][k]) << k;
  EXPECT_FALSE(out[0][2].empty());
}

}  // namespace
