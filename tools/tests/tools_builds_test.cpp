// A Release and a Debug build of the Gram builders and post-processors write
// the same bytes.  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name the
// two build folders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

using qt::Scratch;

TEST(ToolsBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  struct Step {
    const char *prog, *args, *file;
  } steps[] = {
      {"srandsm", "13 5 7", "13.A"}, {"drandsm", "13 5 7", "13.A"}, {"xrandsm", "13 5 7", "13.AX"},
      {"crandhm", "13 5 7", "13.A"}, {"zrandhm", "13 5 7", "13.A"}, {"wrandhm", "13 5 7", "13.AX"},
  };
  std::string outs[2];
  for (int b = 0; b < 2; ++b) {
    ::setenv("QZT_BIN", std::string(b == 0 ? rel : dbg).append("/bin").c_str(), 1);
    Scratch sc("toolsbuilds");
    for (const Step &s : steps) {
      const qt::RunResult r = sc.run(s.prog, qt::words(s.args));
      outs[b] += r.out + r.err + qt::slurp(sc.path(s.file));
    }
    // Two Gram matrices, read as dumps of order 13 (their rows are
    // readable lists of values): measures and split files.
    const std::string a = qt::slurp(sc.path("13.A"));
    std::vector<double> d(a.size() / 8);
    std::memcpy(d.data(), a.data(), d.size() * 8);
    std::string text[2];
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 13; ++i) {
        for (int j = 0; j < 13; ++j)
          text[k].append(" ").append(std::to_string(d[std::size_t(i * 13 + j) * 2] * (k + 1)));
        text[k] += "\n";
      }
    sc.write("d013_01.txt", std::vector<char>(text[0].begin(), text[0].end()));
    sc.write("d013-01.txt", std::vector<char>(text[1].begin(), text[1].end()));
    const qt::RunResult r = sc.run("dpostx", qt::words("13 1"));
    outs[b] += r.out + r.err;
  }
  EXPECT_EQ(outs[0], outs[1]);
  EXPECT_NE(outs[0].find(" 1,"), std::string::npos);
}

}  // namespace
