// qzt_lock_test: the size and alignment of qzt_lock_t, then one lock
// created, taken, released and destroyed, each result as it comes.
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  qzt_prog::no_arguments(argc, argv);
  size_t align = 0;
  const size_t size = qzt_lock_size(&align);
  std::printf("sizeof(qzt_lock_t)=%zu\n", size);
  std::printf("alignof(qzt_lock_t)=%zu\n", align);
  qzt_lock_t lock;
  std::printf("qzt_lock_init=%d\n", qzt_lock_init(&lock));
  std::printf("qzt_lock=%d\n", qzt_lock(&lock));
  std::printf("qzt_unlock=%d\n", qzt_unlock(&lock));
  std::printf("qzt_lock_destroy=%d\n", qzt_lock_destroy(&lock));
  return 0;
}
