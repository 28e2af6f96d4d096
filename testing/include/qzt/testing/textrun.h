// textrun.h: program runs whose arguments are written as one text, split as
// sh splits words (qt::words), and the check of a table of runs that stop.
#ifndef QZT_TESTING_TEXTRUN_H
#define QZT_TESTING_TEXTRUN_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace qt {

// A scratch folder whose runs take their arguments as one text ('' an
// empty argument).
class TextScratch : public Scratch {
 public:
  using Scratch::Scratch;
  RunResult run(const std::string &prog, std::string_view args) const {
    return Scratch::run(prog, words(args));
  }
};

// A run that stops: its whole standard error, exit status 0.
struct ErrCase {
  std::string prog, args, err;
};
inline void expect_errors(const TextScratch &s, const std::vector<ErrCase> &cases) {
  for (const ErrCase &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
  }
}

}  // namespace qt

#endif  // QZT_TESTING_TEXTRUN_H
