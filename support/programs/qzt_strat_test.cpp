// qzt_strat_test id n: the pivot pairs of one sweep of strategy id on order
// n, as a brace-enclosed listing, and the sweep length.
#include <cstdio>
#include <cstdlib>

#include "prog_args.h"
#include "qzt.h"

namespace {

// A failed step: the strategy released, the negated result on standard
// error, exit status 1.
[[noreturn]] void step_failed(qzt_jstrat_t *s, int k)
{
  qzt_jstrat_free(s);
  std::fprintf(stderr, "ret = %d\n", -k);
  std::exit(1);
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 3)
    qzt_prog::usage(argc, argv, "id n");
  const int id = qzt_prog::to_int(argv[1]), n = qzt_prog::to_int(argv[2]);
  if (n < 2 || id < 0 || id > 5)
    return 1;
  qzt_jstrat_t s;
  const int r = qzt_jstrat_init(&s, id, n);
  if (r <= 0) {
    std::fprintf(stderr, "ret = %d\n", r);
    return 1;
  }
  std::printf("{\n\t");
  if (id < 2) {
    int pair[2];
    for (int k = 0; k < r; ++k) {
      const int got = qzt_jstrat_next(&s, pair);
      if (got != 1)
        step_failed(&s, got);
      std::printf("{%3d,%3d},", pair[0], pair[1]);
    }
  } else {
    // Ints per pair in a step: 2 (id 2), 4 (ids 3, 4), 8 (id 5).  The same
    // buffer goes to every call: ids 4 and 5 build each step from the last.
    const size_t per = id == 2 ? 2 : id == 5 ? 8 : 4;
    const int half = n / 2;
    int *step = static_cast<int *>(std::calloc(size_t(half) * per, sizeof(int)));
    if (!step) {
      qzt_jstrat_free(&s);
      std::fprintf(stderr, "%s: no memory for a step of order %d\n", qzt_prog::name(argc, argv), n);
      return 1;
    }
    for (int k = 0; k < r; ++k) {
      const int got = qzt_jstrat_next(&s, step);
      if (got != half) {
        std::free(step);
        step_failed(&s, got);
      }
      std::printf("{\n\t\t");
      for (int p = 0; p < half; ++p) {
        const int *q = step + size_t(p) * per;
        switch (id) {
        case 2: std::printf("{%3d,%3d},", q[0], q[1]); break;
        case 3: std::printf("{%3d,%3d}:[%3d,%3d],", q[0], q[1], q[2], q[3]); break;
        case 4: std::printf("{%3d,%3d},", q[0], q[2]); break;
        default: std::printf("{%3d,%3d}:[%3d,%3d],", q[0], q[2], q[4], q[6]); break;
        }
      }
      std::printf("\b \n\t},");
    }
    std::free(step);
  }
  std::printf("\b \n}\n");
  qzt_jstrat_free(&s);
  std::printf("ret = %d\n", r);
  return 0;
}
