// qzt_nrm_test: the recursive 2-norm qzt_znrmf of four complex values whose
// norm is sqrt(20), beside the expected value.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  const double x[8] = {-1.0, 1.0, 1.0, -1.0, 2.0, 2.0, -2.0, -2.0};
  const size_t n = 4;
  std::printf("expected = 4.472136\n");
  std::printf("computed = %#F\n", qzt_znrmf(&n, x));
  return 0;
}
