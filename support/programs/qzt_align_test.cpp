// qzt_align_test: the page size and the alignment the library gives to a
// request of 10 bytes.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  const size_t ten = 10;
  std::printf("page size = %zu\n", qzt_pagesize());
  std::printf("qzt_alignment(10) = %zu\n", qzt_alignment(&ten));
  return 0;
}
