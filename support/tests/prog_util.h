// prog_util.h: running the support library's test programs from the tests:
// the name a program is started under, standard input from a text, and a
// table row of expected standard output, standard error and exit status.
#ifndef QZT_PROG_UTIL_H
#define QZT_PROG_UTIL_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace progt {

// The path the runner starts a built program under: its argv[0].
inline std::string exe(const std::string &prog) { return qt::bin_dir() + "/" + prog; }

// Runs the built program prog in the scratch folder with the arguments
// args and the text in as its standard input.
inline qt::RunResult run_in(const qt::Scratch &s, const std::string &prog,
                            const std::vector<std::string> &args, const std::string &in)
{
  qt::put(s.path(".stdin"), in);
  std::vector<std::string> sh = {"-c", "exec \"$@\" < .stdin", "sh", exe(prog)};
  sh.insert(sh.end(), args.begin(), args.end());
  return qt::run_exe("sh", sh, s.dir());
}

// One row of a table: the program, its arguments as blank-separated words
// (qt::words), standard input, and what it must write and return.
struct Case {
  std::string prog, args, in, out, err;
  int status;
};

inline void expect_case(const qt::Scratch &s, const Case &c)
{
  SCOPED_TRACE(c.prog + " " + c.args);
  const qt::RunResult r = run_in(s, c.prog, qt::words(c.args), c.in);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
}

// "<program> <synopsis>\n", the usage line as a program started by the
// runner writes it.
inline std::string usage(const std::string &prog, const std::string &synopsis)
{
  return exe(prog) + " " + synopsis + "\n";
}

// The reals of a text in the order they stand, each read where it starts
// after a line end, a blank, '(', '[', ',' or '='.
inline std::vector<double> numbers(const std::string &text)
{
  std::vector<double> v;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && std::string("\n ([,=").find(text[i - 1]) == std::string::npos)
      continue;
    char *end = nullptr;
    const double x = std::strtod(text.c_str() + i, &end);
    if (end != text.c_str() + i && std::string(" ,)]\n").find(*end) != std::string::npos) {
      v.push_back(x);
      i = std::size_t(end - text.c_str()) - 1;
    }
  }
  return v;
}

inline std::string no_args(const std::string &prog) { return exe(prog) + " takes no arguments\n"; }

}  // namespace progt

#endif  // QZT_PROG_UTIL_H
