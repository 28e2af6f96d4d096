// bench_util.h: helpers of the benchmark programs: the wall clock and a
// digest of a result's bytes (the same inputs must give the same digest in
// every build type and after every speed-up).
#ifndef QZT_BENCH_UTIL_H
#define QZT_BENCH_UTIL_H

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

inline double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// FNV-1a hash of the bytes of v.
template <class T>
unsigned long long digest(const std::vector<T> &v) {
  unsigned long long h = 1469598103934665603ULL;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(v.data());
  for (std::size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

// The order n of a benchmark: the first argument, 500 when there is none;
// below 2 prints the usage line and returns 0.
inline long long order(int argc, char **argv, const char *prog) {
  const long long n = argc > 1 ? std::atoll(argv[1]) : 500;
  if (n >= 2) return n;
  std::fprintf(stderr, "usage: %s [n >= 2]\n", prog);
  return 0;
}

}  // namespace bench

#endif  // QZT_BENCH_UTIL_H
