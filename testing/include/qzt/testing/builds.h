// builds.h: the comparison of a Release and a Debug build (make check hands
// their folders to the tests labelled builds): one table of program runs,
// made with each build's programs, and everything the runs wrote.
#ifndef QZT_TESTING_BUILDS_H
#define QZT_TESTING_BUILDS_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qt {

// A run of the table: the program, its arguments as one text (qt::words),
// the data sets it writes, and files copied (from, to) before it.
struct BuildRun {
  const char *prog, *args;
  std::vector<const char *> sets;
  std::vector<std::pair<const char *, const char *>> copies = {};
};

// The runs made one after the other in one scratch folder (tag names it)
// with the programs of BUILD/bin: for each, its standard output as KEEP(prog,
// out) leaves it (all of it when KEEP is empty), its standard error and the
// contents of its data sets.
using KeepOut = std::function<std::string(const std::string &prog, const std::string &out)>;
std::vector<std::string> build_outputs(const std::string &build, const std::string &tag,
                                       const std::vector<BuildRun> &runs, const KeepOut &keep = {});

// The whole test: the outputs of RUNS with the Release and with the Debug
// programs are the same, output NONEMPTY (an index into them) is not empty.
// The test skips itself when QZT_RELEASE_BUILD or QZT_DEBUG_BUILD is unset.
void expect_builds_agree(const std::string &tag, const std::vector<BuildRun> &runs,
                         std::size_t nonempty, const KeepOut &keep = {});

}  // namespace qt

#endif  // QZT_TESTING_BUILDS_H
