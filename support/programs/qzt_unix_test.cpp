// qzt_unix_test: the test of a module the target platform lacks; it only
// carries the refusal, and always ends with exit status 1.
#include <cstdio>

#include "prog_args.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::fprintf(stderr, "%s cannot run on Windows\n", qzt_prog::name(argc, argv));
  return 1;
}
