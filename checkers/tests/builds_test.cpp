// A Release and a Debug build of the checkers and the LAPACK probes write
// the same bytes, on data sets that each build's generators make.  Runs when
// QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders (make
// check).
#include <gtest/gtest.h>

#include <string>

#include "qzt/testing/builds.h"

namespace {

TEST(CheckersBuilds, ReleaseAndDebugAgree) {
  // The probes' lines hold their time: compared without it.
  auto keep = [](const std::string &prog, const std::string &out) {
    return prog == "lapjprobe"   ? out.substr(0, 20)
           : prog == "lapgprobe" ? out.substr(out.find(" s for "))
                                 : out;
  };
  qt::expect_builds_agree(
      "chkbuilds",
      {
          // The inputs.
          {"dmksing", "3 1 11 7 c 0.2 4", {}},
          {"cmksing", "1 2 6 6 d 0 1", {}},
          {"dmkpair", "1 1 2 1 8 p 0.1 1 0 2 0.1 1", {}},
          {"zmkpair", "1 1 3 2 6 q 0 1 0 1 0 1", {}},
          // The checkers and probes; factors for the checkers copied
          // before.
          {"lapjprobe", "11 7 c", {"c.SL", "c.VL", "c.UL"}},
          {"dchksing", "11 7 c.G c.UL c.SL c.VL", {}},
          {"dunichk", "c.UL 11 7", {}},
          {"dsigdev", "7 c.S c.SL", {}},
          {"cchksing", "6 6 d.G d.G c.SL d.G", {}},
          {"lapgprobe", "8 8 p", {"p.SS"}},
          {"dchkpair", "p 8 8", {}, {{"p.Y", "p.YU"}, {"p.W", "p.WV"}, {"p.Y", "p.ZZ"}}},
          {"zchkhyp", "q 6 6", {}, {{"q.W", "q.YU"}, {"q.Y", "q.ZZ"}}},
      },
      8, keep);  // lapjprobe's line
}

}  // namespace
