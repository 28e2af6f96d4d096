// qzt_tar_test: a tar stream on standard output holding the file foo, the
// directory dir and the file dir/FOO, each call's result on standard error.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

#include "prog_args.h"
#include "qzt.h"

namespace {

// One call of the writer, which writes the descriptor itself: a failure is
// a failed write of standard output, which the program's end reports.
template <class Call> int written(Call call)
{
  errno = 0;
  const int r = call();
  if (r < 0)
    qzt_prog::stdout_write_failed(errno);
  return r;
}

}  // namespace

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  std::fprintf(stderr, "A tar stream is to be written to stdout.\n");
  const int fd = STDOUT_FILENO;
  const uint32_t len = 4;
  const int r1 = written([&] { return qzt_tar_add_file_(&fd, "foo", &len, "bar\n"); });
  std::fprintf(stderr, "qzt_tar_add_file_=%d\n", r1);
  const int r2 = written([&] { return qzt_tar_add_dir_(&fd, "dir"); });
  std::fprintf(stderr, "qzt_tar_add_dir_=%d\n", r2);
  const int r3 = written([&] { return qzt_tar_add_file_(&fd, "dir/FOO", &len, "BAR\n"); });
  std::fprintf(stderr, "qzt_tar_add_file_=%d\n", r3);
  const int r4 = written([&] { return qzt_tar_terminate_(&fd); });
  std::fprintf(stderr, "qzt_tar_terminate_=%d\n", r4);
  return r1 < 0 || r2 < 0 || r3 < 0 || r4 < 0 ? 1 : 0;
}
