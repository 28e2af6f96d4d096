// prog_args.h: the command line of the support library's test programs: the
// name under which a program was started, the usage and no-argument
// refusals, and number conversions with strtol/strtod semantics (atoi and
// atof are undefined on overflow; an int out of range saturates here); and
// the flush of standard output whose failure the program's end reports.
#ifndef QZT_PROG_ARGS_H
#define QZT_PROG_ARGS_H

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qzt_prog {

// Standard output (stdout_check.cpp, linked into every program): the end
// of the program reports a failed write with the reason of the first one.
// flush_stdout() flushes it (false when that fails); a program that writes
// the descriptor itself hands the errno of a failed write to
// stdout_write_failed().
bool flush_stdout();
void stdout_write_failed(int err);

// argv[0], or a stand-in for a program started without any argument word.
inline const char *name(int argc, char **argv)
{
  return argc > 0 && argv[0] ? argv[0] : "?";
}

// Writes "<name> <synopsis>\n" on standard error and ends with status 1.
[[noreturn]] inline void usage(int argc, char **argv, const char *synopsis)
{
  std::fprintf(stderr, "%s %s\n", name(argc, argv), synopsis);
  std::exit(1);
}

// A program without arguments refuses any with "%s takes no arguments\n" on
// standard error and exit status 1.
inline void no_arguments(int argc, char **argv)
{
  if (argc > 1) {
    std::fprintf(stderr, "%s takes no arguments\n", name(argc, argv));
    std::exit(1);
  }
}

// Decimal text to int: leading white space, an optional sign, the digits up
// to the first other character; no digits give 0, a value beyond the int
// range gives the nearer end of the range.
inline int to_int(const char *s)
{
  const long v = std::strtol(s, nullptr, 10);
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

// The same into 64 bits (saturating at the ends of the 64-bit range).
inline std::int64_t to_i64(const char *s) { return std::strtoll(s, nullptr, 10); }

// Lenient text to double: the longest numeric prefix counts, a text without
// one gives 0, nothing is rejected.
inline double to_real(const char *s) { return std::strtod(s, nullptr); }

// The matrix of the 2x2 kernel tests, `a11 a22 a21r [a21i]`, read
// leniently; a21i is 0 when it is not given, and another count of numbers
// is a usage error.
struct Sym2 {
  double a11, a22, a21r, a21i;
  bool cplx;  // a21i was given
};

inline Sym2 sym2(int argc, char **argv)
{
  if (argc != 4 && argc != 5)
    usage(argc, argv, "a11 a22 a21r [a21i]");
  return {to_real(argv[1]), to_real(argv[2]), to_real(argv[3]),
          argc == 5 ? to_real(argv[4]) : 0.0, argc == 5};
}

}  // namespace qzt_prog

#endif  // QZT_PROG_ARGS_H
