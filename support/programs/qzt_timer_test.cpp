// qzt_timer_test: the frequency of the high-resolution counter (-1 when it
// cannot be read), under the label the system has always printed.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::printf("QueryPerformanceFrequency: %lld Hz.\n", static_cast<long long>(qzt_timer_freq()));
  return 0;
}
