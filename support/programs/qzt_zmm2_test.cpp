// qzt_zmm2_test: C = A*B of two fixed complex 2x2 matrices by the
// multiply-add form (qzt_zmma2 from C = 0) and the multiply form
// (qzt_zmm2), beside the expected product.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

namespace {

// Column-major, each element its real part, then its imaginary part.
void print(const char *title, const double *c)
{
  std::printf("%s\n", title);
  for (int i = 0; i < 2; ++i)
    std::printf("(%# 4.1F,%# 4.1F) (%# 4.1F,%# 4.1F)\n", c[2 * i], c[2 * i + 1], c[4 + 2 * i],
                c[4 + 2 * i + 1]);
}

}  // namespace

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  // A = [2+2i, -1+i; -2-2i, 1-i], B = [1-i, -2-2i; -1+i, 2+2i].
  const double a[8] = {2.0, 2.0, -2.0, -2.0, -1.0, 1.0, 1.0, -1.0};
  const double b[8] = {1.0, -1.0, -1.0, 1.0, -2.0, -2.0, 2.0, 2.0};
  std::printf("expected:\n( 4.0,-2.0) (-4.0,-8.0)\n(-4.0, 2.0) ( 4.0, 8.0)\n");
  double c[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  qzt_zmma2(a, b, c);
  print("computed (zmma2):", c);
  qzt_zmm2(a, b, c);
  print("computed (zmm2):", c);
  return 0;
}
