// qzt_ljv2_test a11 a22 a21r [a21i]: the hyperbolic rotation of the real
// (qzt_dljv2) or complex (qzt_zljv2) symmetric 2x2 matrix, sinh mode
// without clamping; prints the result and es, then A and V.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

namespace {

char buf[26];

// One element of a row: the value through qzt_dtoa, then the text after it.
void put(double x, const char *after)
{
  std::printf("%s%s", qzt_dtoa(buf, x), after);
}

void real_row(double a, double b)
{
  std::printf("[");
  put(a, ",");
  put(b, "]\n");
}

void cplx_row(double ar, double ai, double br, double bi)
{
  std::printf("[(");
  put(ar, ",");
  put(ai, "),(");
  put(br, ",");
  put(bi, ")]\n");
}

}  // namespace

int main(int argc, char **argv)
{
  const auto [a11, a22, a21r, a21i, cplx] = qzt_prog::sym2(argc, argv);
  double ch = 1.0, shr = 0.0, shi = 0.0, th = 0.8;
  int es = 0, r;
  if (!cplx) {
    r = qzt_dljv2(&a11, &a22, &a21r, &ch, &shr, &th, &es);
    std::printf("qzt_dljv2 = %d, es = %d\n", r, es);
  } else {
    r = qzt_zljv2(&a11, &a22, &a21r, &a21i, &ch, &shr, &shi, &th, &es);
    std::printf("qzt_zljv2 = %d, es = %d\n", r, es);
  }
  if (r < 0)
    return 1;
  std::printf("A =\n");
  if (!cplx) {
    real_row(a11, a21r);
    real_row(a21r, a22);
    std::printf("V =\n");
    real_row(ch, shr);
    real_row(shr, ch);
  } else {
    // The upper element is the conjugate of the lower one.
    cplx_row(a11, 0.0, a21r, -a21i);
    cplx_row(a21r, a21i, a22, 0.0);
    std::printf("V =\n");
    cplx_row(ch, 0.0, shr, -shi);
    cplx_row(shr, shi, ch, 0.0);
  }
  return 0;
}
