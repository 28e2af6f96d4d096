// qzt_bio_test fn sz: opens fn write-only with qzt_bopen_wo, setting it to
// sz bytes (sz >= 0) or asking for its size (sz < 0), and closes it.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  if (argc != 3)
    qzt_prog::usage(argc, argv, "fn sz");
  const char *fn = argv[1];
  int64_t sz = qzt_prog::to_i64(argv[2]);
  const int fd = qzt_bopen_wo(&sz, fn, std::strlen(fn) + 1);
  std::printf("qzt_bopen_wo=%d, sz=%" PRId64 "\n", fd, sz);
  if (fd < 0)
    return 1;
  const int r = qzt_bclose(&fd);
  std::printf("qzt_bclose=%d\n", r);
  return r < 0 ? 1 : 0;
}
