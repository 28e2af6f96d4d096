// qzt_ljev2_test a11 a22 a21r [a21i]: the eigen-decomposition of the real
// (qzt_dljev2) or complex (qzt_zljev2) symmetric 2x2 matrix in sine mode;
// prints the result, the inputs and outputs, and the unscaled eigenvalues
// when the kernel scaled.
#include <cmath>
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  const auto [a11, a22, a21r, a21i, cplx] = qzt_prog::sym2(argc, argv);
  double cs = 1.0, snr = 0.0, sni = 0.0, l1 = 0.0, l2 = 0.0;
  int es = 0;
  if (!cplx) {
    const int r = qzt_dljev2(&a11, &a22, &a21r, &cs, &snr, &l1, &l2, &es);
    std::printf("qzt_dljev2 = %d, es = %d\n", r, es);
    sni = 0.0;
  } else {
    const int r = qzt_zljev2(&a11, &a22, &a21r, &a21i, &cs, &snr, &sni, &l1, &l2, &es);
    std::printf("qzt_zljev2 = %d, es = %d\n", r, es);
  }
  char buf[26];
  const struct {
    const char *fmt;
    double x;
  } lines[] = {{"a11  = %s\n", a11}, {"a22  = %s\n", a22}, {"a21r = %s\n", a21r},
               {"a21i = %s\n", a21i}, {"cs   = %s\n", cs},  {"snr  = %s\n", snr},
               {"sni  = %s\n", sni},  {"l1   = %s\n", l1},  {"l2   = %s\n", l2}};
  for (const auto &l : lines)
    std::printf(l.fmt, qzt_dtoa(buf, l.x));
  if (es != 0) {
    std::printf("l11  = %s\n", qzt_dtoa(buf, std::scalbn(l1, es)));
    std::printf("l22  = %s\n", qzt_dtoa(buf, std::scalbn(l2, es)));
  }
  return 0;
}
