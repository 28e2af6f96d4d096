// A Release and a Debug build of the six two-sided eigensolvers write the
// same bytes: report line, sweep trace, FILE.V, FILE.L, every dump and the
// convergence trace.  Runs when QZT_RELEASE_BUILD and QZT_DEBUG_BUILD name
// the two build folders.
#include <gtest/gtest.h>
#include <dirent.h>

#include <map>

#include "qzt/testing/matrix.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

using namespace qt;

namespace {

// Maps each entry name in dir to its whole content, so comparing two maps checks names and bytes
// at once. Names with a leading dot are skipped, among them the folder's own "." and "..". A
// folder that cannot be opened gives an empty map.
std::map<std::string, std::string> files(const std::string &dir) {
  std::map<std::string, std::string> m;
  if (DIR *d = ::opendir(dir.c_str())) {
    while (const dirent *e = ::readdir(d))
      if (e->d_name[0] != '.') m[e->d_name] = slurp(dir + "/" + e->d_name);
    ::closedir(d);
  }
  return m;
}

TEST(TsdrvBuilds, ReleaseAndDebugAgree) {
  const char *rel = std::getenv("QZT_RELEASE_BUILD");
  const char *dbg = std::getenv("QZT_DEBUG_BUILD");
  if (rel == nullptr || dbg == nullptr) GTEST_SKIP() << "QZT_RELEASE_BUILD/QZT_DEBUG_BUILD unset";
  const int n = 10;
  Lcg g(41);
  // Filled once, ahead of the loops, so both builds read identical input; column-major with both
  // triangles stored.
  std::vector<quad> re(n * n), im(n * n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) {
      re[i + j * n] = re[j + i * n] = g.uni() * powq(2, static_cast<int>(g.uni() * 8)) + (i == j ? 300 : 0);
      im[i + j * n] = i == j ? 0 : g.uni();
      im[j + i * n] = -im[i + j * n];
    }
  for (const char *prog : {"stsdrv", "dtsdrv", "ctsdrv", "ztsdrv", "xtsdrv", "wtsdrv"})
    for (const char *opts : {"0", "3", "5", "6", "8", "11"}) {
      const bool cx = prog[0] == 'c' || prog[0] == 'z' || prog[0] == 'w';
      // OPTS 8 and 11 run only in dtsdrv and ztsdrv. For a one-digit string opts[1] is the
      // terminating null, so the second test picks out "11".
      if (opts[0] == '8' || opts[1] == '1') {
        if (prog[0] != 'd' && prog[0] != 'z') continue;
      }
      SCOPED_TRACE(std::string(prog) + " " + opts);
      std::map<std::string, std::string> out[2];
      std::string report[2], trace[2];
      for (int b = 0; b < 2; ++b) {
        // A new folder for each build, so that no output of the first run can stand in for one the
        // second failed to write.
        Scratch sc("tsjbuilds");
        std::vector<quad> a;
        for (int k = 0; k < n * n; ++k) {
          a.push_back(re[k]);
          if (cx) a.push_back(im[k]);
        }
        if (prog[0] == 's' || prog[0] == 'c') sc.write("a.A", std::vector<float>(a.begin(), a.end()));
        else if (prog[0] == 'd' || prog[0] == 'z') sc.write("a.A", std::vector<double>(a.begin(), a.end()));
        else sc.write("a.AX", a);
        ::setenv("QZT_BIN", (std::string(b == 0 ? rel : dbg) + "/bin").c_str(), 1);
        // The negative N asks for the dumps and the csv trace; JPOS -4 means 3 positive and 7
        // negative signs, with sorting at each sweep.
        const RunResult r = sc.run(prog, {"-10", "-4", opts, "a"});
        report[b] = r.out;
        trace[b] = r.err;
        out[b] = files(sc.dir());
      }
      EXPECT_EQ(report[0], report[1]);
      EXPECT_EQ(trace[0], trace[1]);
      EXPECT_EQ(out[0], out[1]);
      // Two empty maps would also compare equal. Input, FILE.V, FILE.L and csv make 4, so a fifth
      // file means at least one dump.
      EXPECT_GT(out[0].size(), 4u);
    }
}

}  // namespace
