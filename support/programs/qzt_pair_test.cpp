// qzt_pair_test p q: the double into which qzt_pair_pack packs the weight 0
// with the indices p and q.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  if (argc != 3)
    qzt_prog::usage(argc, argv, "p q");
  const int p = qzt_prog::to_int(argv[1]), q = qzt_prog::to_int(argv[2]);
  const float w = 0.0f;
  double d = 0.0;
  qzt_pair_pack(&d, &w, &p, &q);
  char buf[26] = {0};
  std::printf("d=%s\n", qzt_dtoa(buf, d));
  return 0;
}
