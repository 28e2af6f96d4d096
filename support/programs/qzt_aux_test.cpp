// qzt_aux_test a b x: gcd, lcm and the factorisations of the unsigned
// integers a and b, the bit pattern of the double x in hexadecimal, and one
// line of standard input read back by the growing line reader.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  if (argc != 4)
    qzt_prog::usage(argc, argv, "a b x");
  const size_t a = qzt_atoz(argv[1]), b = qzt_atoz(argv[2]);
  std::printf("gcd(%zu, %zu) = %zu\n", a, b, qzt_gcd(a, b));
  std::printf("lcm(%zu, %zu) = %zu\n", a, b, qzt_lcm(a, b));
  size_t *primes = nullptr, *exps = nullptr;
  for (const size_t v : {a, b}) {
    std::printf("%zu =", v);
    const size_t k = qzt_factor(v, &primes, &exps);
    if (k > 0)
      for (size_t i = 0; i < k; ++i)
        std::printf(" %zu^%zu", primes[i], exps[i]);
    else
      std::printf(" %zu^1", v);
    std::printf("\n");
  }
  std::free(primes);
  std::free(exps);

  char *end = nullptr;
  const double x = std::strtod(argv[3], &end);
  if (*end)
    return 1;
  char hex[17];
  std::printf("hexify(%s) = 0x%s\n", argv[3], qzt_hexify(hex, &x, sizeof x));

  char *line = nullptr;
  size_t size = 0;
  const int64_t got = qzt_getline(&line, &size, stdin);
  std::printf("getline = %lld\n", static_cast<long long>(got));
  std::printf("line back (with size %zu): %s", size, line ? line : "");
  std::free(line);
  return 0;
}
