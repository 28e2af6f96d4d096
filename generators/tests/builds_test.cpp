// A Release and a Debug build of the generators write the same bytes.  Runs
// when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders
// (make check).
#include <gtest/gtest.h>

#include "qzt/testing/builds.h"

namespace {

TEST(GeneratorsBuilds, ReleaseAndDebugAgree) {
  qt::expect_builds_agree(
      "genbuilds",
      {
          {"smkeig", "2 1 9 a 0.1 -3", {"a.a", "a.l"}},
          {"zmkeig", "3 2 8 b 0 1", {"b.A", "b.L"}},
          {"dmksing", "3 1 11 7 c 0.2 4", {"c.G", "c.S"}},
          {"cmksing", "1 2 6 6 d 0 1", {"d.G", "d.S"}},
          {"zmkasym", "3 2 8 5 e 0 -2", {"e.S", "e.L"}},
          {"mkfixed", "", {"108-10.txt"}},
          {"dmkasym", "108-10.txt 1 20 10 f", {"f.S", "f.L"}},
          {"dmkascii", "7 -3 5", {}},
          {"smkascii", "9 -140 20", {}},
          {"dmkhyp", "2 1 9 h 0.1 1", {"h.J", "h.Y", "h.LY"}},
          {"zmkhyp", "3 2 7 z 0 -1", {"z.J", "z.Y", "z.LY"}},
          {"dmkpair", "1 1 2 1 8 p 0.1 1 0 2 0.1 1", {"p.W", "p.Y", "p.LX", "p.SS", "p.SW", "p.SY"}},
          {"zmkpair", "1 1 3 2 6 q 0 1 0 1 0 1", {"q.W", "q.Y", "q.LX", "q.SS", "q.SW", "q.SY"}},
          // Digests and flags of every binary128 linear-algebra routine,
          // the signs of NaNs included.
          {"qla_digest", "", {}},
      },
      2);  // smkeig's a.a
}

}  // namespace
