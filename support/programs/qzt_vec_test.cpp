// qzt_vec_test: the vector length of the build target in bytes and the
// number of floats and doubles in one vector.
#include <cstdio>

#include "prog_args.h"
#include "qzt_arith.h"

namespace {

unsigned veclen() { return QZT_VECLEN; }

}  // namespace

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::printf("QZT_VECLEN = %u\n", veclen());
  std::printf("QZT_SAFELEN(float) = %zu\n", QZT_SAFELEN(float));
  std::printf("QZT_SAFELEN(double) = %zu\n", QZT_SAFELEN(double));
  return 0;
}
