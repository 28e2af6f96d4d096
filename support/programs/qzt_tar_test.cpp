// qzt_tar_test: a tar stream on standard output holding the file foo, the
// directory dir and the file dir/FOO, each call's result on standard error.
#include <cstdint>
#include <cstdio>
#include <fcntl.h>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::fprintf(stderr, "A tar stream is to be written to stdout.\n");
  // The writer writes the descriptor directly; a closed standard output has
  // none to write to.
  const int fd = fileno(stdout);
  if (fd < 0 || fcntl(fd, F_GETFD) == -1)
    return 1;
  const uint32_t len = 4;
  const int r1 = qzt_tar_add_file_(&fd, "foo", &len, "bar\n");
  std::fprintf(stderr, "qzt_tar_add_file_=%d\n", r1);
  const int r2 = qzt_tar_add_dir_(&fd, "dir");
  std::fprintf(stderr, "qzt_tar_add_dir_=%d\n", r2);
  const int r3 = qzt_tar_add_file_(&fd, "dir/FOO", &len, "BAR\n");
  std::fprintf(stderr, "qzt_tar_add_file_=%d\n", r3);
  const int r4 = qzt_tar_terminate_(&fd);
  std::fprintf(stderr, "qzt_tar_terminate_=%d\n", r4);
  return r1 < 0 || r2 < 0 || r3 < 0 || r4 < 0 ? 1 : 0;
}
