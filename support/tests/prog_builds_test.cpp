// A Release and a Debug build of the numerical test programs print the same
// bytes.  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build
// folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "prog_util.h"

namespace {

// Runs each row of the table with the release program, then with the debug one, and compares the
// two results with each other; no expected values are stored, so agreement is all it establishes.
TEST(ProgBuilds, ReleaseAndDebugAgree)
{
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  // One build alone leaves nothing to compare, so either variable missing skips the test.
  if (rel == nullptr || dbg == nullptr)
    GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  // Some rows leave double's range on purpose: with D 1e-300 1e300 1e300 1e-300, a*d is 1e-600 and
  // b*c is 1e600.
  const struct {
    const char *prog, *args, *in;
  } cases[] = {
      {"qzt_ljv2_test", "4 1 1", ""},
      {"qzt_ljv2_test", "3e-300 2e-310 -1e-305 4e-306", ""},
      {"qzt_ljev2_test", "1e300 -2e299 3e299", ""},
      {"qzt_ljev2_test", "1 2 3 4", ""},
      {"qzt_det_test", "S 1.1 2.3 0.7 3e-7", ""},
      {"qzt_det_test", "D 1e-300 1e300 1e300 1e-300", ""},
      {"qzt_zfma_test", "0.1 0.2 0.3 0.4", ""},
      {"qzt_zfma_test", "1e300 1e300 1e300 -1e300 0.5 -0.5", ""},
      {"qzt_nrm_test", "", ""},
      {"qzt_zmm2_test", "", ""},
      {"qzt_limits_test", "", ""},
      {"qzt_sv2_test", "S 0", "1.5 -2 0.25 3e-30"},
      {"qzt_sv2_test", "D 0", "1.5 -2 0.25 3e-300"},
      {"qzt_sv2_test", "C 0", "(1,2) (3,-1) (-2,0.5) (0.25,4e-20)"},
      {"qzt_sv2_test", "Z 0", "(1,2) (3,-1) (-2,0.5) (0.25,4e-200)"},
  };
  qt::Scratch s("prog_builds");
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.prog) + " " + c.args);
    qt::RunResult r[2];
    // Index 0 is release, 1 debug; QZT_BIN must be replaced before each run.
    for (int b = 0; b < 2; ++b) {
      ::setenv("QZT_BIN", (std::string(b == 0 ? rel : dbg) + "/bin").c_str(), 1);
      r[b] = progt::run_in(s, c.prog, qt::words(c.args), c.in);
    }
    // Two empty outputs would compare equal, so silence in both builds must fail here.
    EXPECT_FALSE(r[0].out.empty());
    EXPECT_EQ(r[0].out, r[1].out);
    EXPECT_EQ(r[0].err, r[1].err);
    EXPECT_EQ(r[0].status, r[1].status);
  }
}

}  // namespace
