// qzt_zfma_test ar ai br bi [cr ci]: with four numbers the complex product
// a*b (qzt_zmul) and quotient a/b (qzt_zdiv), with six the fused
// multiply-add a*b + c (qzt_zfma); all built on QZT_DDET.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

namespace {

void put(const char *label, double re, double im)
{
  char buf[26];
  std::printf("%s=(%s,", label, qzt_dtoa(buf, re));
  std::printf("%s)\n", qzt_dtoa(buf, im));
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 5 && argc != 7)
    qzt_prog::usage(argc, argv, "ar ai br bi [cr ci]");
  const double ar = qzt_prog::to_real(argv[1]), ai = qzt_prog::to_real(argv[2]);
  const double br = qzt_prog::to_real(argv[3]), bi = qzt_prog::to_real(argv[4]);
  double re, im;
  if (argc == 7) {
    const double cr = qzt_prog::to_real(argv[5]), ci = qzt_prog::to_real(argv[6]);
    qzt_zfma(&re, &im, ar, ai, br, bi, cr, ci);
    put("qzt_zfma", re, im);
  } else {
    qzt_zmul(&re, &im, ar, ai, br, bi);
    put("qzt_zmul", re, im);
    qzt_zdiv(&re, &im, ar, ai, br, bi);
    put("qzt_zdiv", re, im);
  }
  return 0;
}
