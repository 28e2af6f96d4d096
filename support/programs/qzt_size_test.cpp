// qzt_size_test: the size of long double, fixed at build time; the
// arguments are ignored.
#include <cstdio>

static_assert(sizeof(long double) == 16, "the x87 extended type in a 16-byte slot");

int main()
{
  std::printf("%zu\n", sizeof(long double));
  return 0;
}
