// qzt_ran_test: one float and one double from the hardware random source
// without exponent bound, between the descriptor and the close status.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  char buf[46] = {0};
  const int fd = qzt_ran_open();
  std::printf("open=%d\n", fd);
  std::printf("safe_f=%s\n", qzt_stoa(buf, qzt_ran_safe_f(&fd, nullptr)));
  std::printf("safe_d=%s\n", qzt_dtoa(buf, qzt_ran_safe_d(&fd, nullptr)));
  std::printf("close=%d\n", qzt_ran_close(&fd));
  return 0;
}
