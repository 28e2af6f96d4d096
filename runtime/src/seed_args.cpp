// seed_args.cpp: the command line "N [SEED1 ... SEEDk]" of the programs
// whose uniform generator is seeded from the command line or the clock, and
// their seed line (rt.h).
#include <cstdint>
#include <string>
#include <vector>

#include "rt.h"

namespace rt {

std::int32_t seed_arguments(SeedLine line, OrderRead order) {
  const int k = random_seed_size();
  if (k <= 0) stop("seed size non-positive");
  const int nargs = arg_count();
  if (nargs == 0) {
    const std::string usage =
        k == 1 ? std::string("args: N [SEED1]") : "args: N [SEED1 ... SEED" + fmt_I(k, 1) + "]";
    write_line(0, free_line(usage));
    stop("All SEED arguments have to be given, or none of them.");
  }
  std::int32_t n = 0;
  if (order == OrderRead::before_count) n = read_i32(arg(1));
  std::vector<std::int32_t> seed(static_cast<std::size_t>(k));
  if (nargs == 1) {
    random_seed_clock();
    random_seed_get(seed.data());
  } else if (nargs == k + 1) {
    for (int i = 0; i < k; ++i) seed[static_cast<std::size_t>(i)] = read_i32(arg(i + 2));
    random_seed_put(seed.data());
  } else {
    stop("invalid number of SEED arguments");
  }
  std::string text = fmt_I(seed[0], line.first_width);
  for (int i = 1; i < k; ++i) text += fmt_I(seed[static_cast<std::size_t>(i)], 12);
  write_line(line.channel, text);
  if (order == OrderRead::after_seed_line) n = read_i32(arg(1));
  return n;
}

}  // namespace rt
