// A Release and a Debug build of zkgrun write the same bytes: the three data
// sets and the step lines other than their time fields.  Runs when
// QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the two build folders.
#include <gtest/gtest.h>

#include <complex>
#include <random>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

using namespace qt;

namespace {

// The step lines without the two time fields.
std::string untimed(const std::string &err) {
  std::string out;
  std::size_t a = 0;
  while (a < err.size()) {
    std::size_t b = err.find('\n', a);
    if (b == std::string::npos) b = err.size();
    std::string l = err.substr(a, b - a);
    if (l.size() > 49 && l[0] == ' ') l = l.substr(0, 24) + l.substr(49);
    out += l + "\n";
    a = b + 1;
  }
  return out;
}

TEST(ZkgrunBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const int n = 12;
  std::mt19937_64 g(4);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::complex<double>> y(n * n);
  for (auto &v : y) v = {u(g) * std::ldexp(1.0, static_cast<int>(g() % 40) - 20), u(g)};
  const std::vector<std::int64_t> signs[] = {std::vector<std::int64_t>(n, 1),
                                             {1, -1, -1, 1, 1, -1, 1, 1, -1, 1, -1, 1}};
  for (const auto &j : signs)
    for (const char *opts : {"", " 3 3 2", " 2 1 1"}) {
      SCOPED_TRACE(opts);
      Scratch sc("kgbuilds");
      sc.write("a.Y", y);
      sc.write("a.J", j);
      std::string out[2], err[2];
      for (int b = 0; b < 2; ++b) {
        ::setenv("QZT_BIN", (std::string(b == 0 ? rel : dbg) + "/bin").c_str(), 1);
        const RunResult r = sc.run("zkgrun", qt::words("a 12" + std::string(opts)));
        ASSERT_EQ(r.status, 0) << r.err;
        err[b] = untimed(r.err);
        for (const char *sfx : {".YU", ".ZZ", ".SY"}) out[b] += slurp(sc.path(std::string("a") + sfx));
      }
      EXPECT_EQ(err[0], err[1]);
      EXPECT_EQ(out[0], out[1]);
      EXPECT_EQ(out[0].size(), 2u * 16 * n * n + 8 * n);
    }
}

}  // namespace
