// qzt_limits_test: the limits of float and double as the library's
// formatters print them, and their exponent limits.
#include <cfloat>
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

// Formats each limit into one shared buffer and prints it before the next call overwrites the
// text, so two formatter results must not share a printf.
int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  char buf[46] = {0};
  std::printf(" FLT_TRUE_MIN=%s\n", qzt_stoa(buf, FLT_TRUE_MIN));
  std::printf(" FLT_MIN     =%s\n", qzt_stoa(buf, FLT_MIN));
  // C counts these exponents for a fraction in [0.5, 1): FLT_MIN is 2^-126, yet FLT_MIN_EXP is
  // -125.
  std::printf(" FLT_MIN_EXP =%6d\n", FLT_MIN_EXP);
  std::printf(" FLT_EPSILON =%s\n", qzt_stoa(buf, FLT_EPSILON));
  std::printf(" FLT_MAX     =%s\n", qzt_stoa(buf, FLT_MAX));
  std::printf(" FLT_MAX_EXP =%6d\n", FLT_MAX_EXP);
  std::printf(" DBL_TRUE_MIN=%s\n", qzt_dtoa(buf, DBL_TRUE_MIN));
  std::printf(" DBL_MIN     =%s\n", qzt_dtoa(buf, DBL_MIN));
  std::printf(" DBL_MIN_EXP =%6d\n", DBL_MIN_EXP);
  std::printf(" DBL_EPSILON =%s\n", qzt_dtoa(buf, DBL_EPSILON));
  std::printf(" DBL_MAX     =%s\n", qzt_dtoa(buf, DBL_MAX));
  std::printf(" DBL_MAX_EXP =%6d\n", DBL_MAX_EXP);
  return 0;
}
