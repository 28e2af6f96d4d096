// seed_probe: the seed arguments "N [SEED1 SEED2]" read with N first and the
// seed line on standard error, every word in 12 characters; prints N.
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  const std::int32_t n = rt::seed_arguments({0, 12}, rt::OrderRead::before_count);
  rt::write_line(6, std::to_string(n));
  return 0;
}
