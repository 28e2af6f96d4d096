// qzt_cr_test: link test of the fourteen correctly rounded functions; prints
// the address of each, calls none.
#include <cstdio>

#include "crmath.h"
#include "prog_args.h"

// Printing the address of a function makes the program refer to it, so the link fails if one has
// no definition, though none runs. The label must be a string literal, because it is joined to the
// format text; its padding keeps the addresses in one column.
#define QZT_CR_ADDRESS(label, fn) std::printf(label "=%18p\n", reinterpret_cast<void *>(&fn))

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  QZT_CR_ADDRESS("cr_hypotf ", cr_hypotf);
  QZT_CR_ADDRESS("cr_powf   ", cr_powf);
  QZT_CR_ADDRESS("cr_rsqrtf ", cr_rsqrtf);
  QZT_CR_ADDRESS("cr_sincosf", cr_sincosf);
  QZT_CR_ADDRESS("cr_hypot  ", cr_hypot);
  QZT_CR_ADDRESS("cr_pow    ", cr_pow);
  QZT_CR_ADDRESS("cr_rsqrt  ", cr_rsqrt);
  QZT_CR_ADDRESS("cr_sincos ", cr_sincos);
  QZT_CR_ADDRESS("cr_hypotl ", cr_hypotl);
  QZT_CR_ADDRESS("cr_powl   ", cr_powl);
  QZT_CR_ADDRESS("cr_rsqrtl ", cr_rsqrtl);
  QZT_CR_ADDRESS("cr_hypotq ", cr_hypotq);
  QZT_CR_ADDRESS("cr_rsqrtq ", cr_rsqrtq);
  QZT_CR_ADDRESS("cr_sqrtq  ", cr_sqrtq);
  return 0;
}
