// The README's "A first experiment" runs as written: its indented lines,
// taken from README.md in the source tree, run one after another in an
// empty folder through the system's shell, with the built programs first on
// the PATH.  Every command must exit with status 0 and leave no stop on
// standard error: a stop ends with a label (a word), while the programs of
// that road write only numeric trace lines there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

// The indented lines (four blanks) of the section headed `heading`, up to
// the next heading of the same level, without their indentation.
std::vector<std::string> section_commands(const std::string &text, const std::string &heading) {
  std::vector<std::string> cmds;
  bool in = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("## ", 0) == 0) {
      if (in) break;
      in = line == heading;
      continue;
    }
    if (in && line.rfind("    ", 0) == 0 && line.find_first_not_of(' ') != std::string::npos)
      cmds.push_back(line.substr(4));
  }
  return cmds;
}

// A line that a stop could have written: anything but blanks, digits,
// signs, points, commas and the exponent letter.
bool wordy(const std::string &line) {
  return line.find_first_not_of(" 0123456789+-.,E") != std::string::npos;
}

TEST(Readme, FirstExperimentRunsAsWritten) {
  const std::string readme = qt::slurp(QZT_README);
  ASSERT_FALSE(readme.empty()) << QZT_README;
  const std::vector<std::string> cmds = section_commands(readme, "## A first experiment");
  ASSERT_GE(cmds.size(), 5u) << "no commands under \"## A first experiment\"";
  qt::Scratch sc("readme");
  const std::string path = "PATH='" + qt::bin_dir() + "':\"$PATH\"; export PATH; ";
  for (const std::string &c : cmds) {
    SCOPED_TRACE(c);
    const qt::RunResult r = qt::run_exe("/bin/sh", {"-c", path + c}, sc.dir());
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t pos = 0;
    while (pos < r.err.size()) {
      std::size_t end = r.err.find('\n', pos);
      if (end == std::string::npos) end = r.err.size();
      const std::string line = r.err.substr(pos, end - pos);
      ASSERT_FALSE(wordy(line)) << "standard error: " << r.err;
      pos = end + 1;
    }
  }
}

}  // namespace
