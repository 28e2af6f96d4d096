// qzt_err_test: the text of the current error number, then the error stop
// QZT_STOP, which names this source file (qzt_err.cpp) and its line.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::printf("%s\n", qzt_errstr());
  qzt_prog::flush_stdout();  // the text before the stop message
  QZT_STOP("QZT_STOP");
}
