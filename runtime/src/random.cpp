// random.cpp: L'Ecuyer's (1988) combined multiplicative congruential
// generator.  Component 1: s1 <- 40014 s1 mod 2147483563, component 2:
// s2 <- 40692 s2 mod 2147483399; the draw is z = s1 - s2, brought into
// 1..2147483562.  The products are formed exactly in 64-bit integers.
#include <unistd.h>

#include <ctime>

#include "rt.h"

namespace rt {

namespace {

constexpr std::int64_t kM1 = 2147483563, kA1 = 40014;
constexpr std::int64_t kM2 = 2147483399, kA2 = 40692;

// State of the two components, s1 in 1..kM1-1, s2 in 1..kM2-1.
std::int64_t g_s1 = 1234567890, g_s2 = 123456789;

// Maps any word into 1..m-1: its residue modulo m-1, with 0 taken as m-1.
std::int64_t into_range(std::int64_t w, std::int64_t m) {
  std::int64_t r = w % (m - 1);
  if (r < 0) r += m - 1;
  return r == 0 ? m - 1 : r;
}

// One step of the generator: z in 1..2147483562.
std::int64_t next_z() {
  g_s1 = g_s1 * kA1 % kM1;
  g_s2 = g_s2 * kA2 % kM2;
  std::int64_t z = g_s1 - g_s2;
  if (z < 1) z += kM1 - 1;
  return z;
}

}  // namespace

int random_seed_size() { return 2; }

void random_seed_put(const std::int32_t *seed) {
  g_s1 = into_range(seed[0], kM1);
  g_s2 = into_range(seed[1], kM2);
}

void random_seed_get(std::int32_t *seed) {
  seed[0] = static_cast<std::int32_t>(g_s1);
  seed[1] = static_cast<std::int32_t>(g_s2);
}

// Seed words from the wall clock (seconds and nanoseconds) and the process
// id, so two runs started in the same second differ.
void random_seed_clock() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  std::uint64_t a = static_cast<std::uint64_t>(ts.tv_sec) * 1000003u +
                    static_cast<std::uint64_t>(ts.tv_nsec);
  std::uint64_t b = static_cast<std::uint64_t>(ts.tv_nsec) * 2654435761u ^
                    static_cast<std::uint64_t>(getpid()) * 40503u ^
                    static_cast<std::uint64_t>(ts.tv_sec);
  g_s1 = into_range(static_cast<std::int64_t>(a % 2147483647u), kM1);
  g_s2 = into_range(static_cast<std::int64_t>(b % 2147483647u), kM2);
}

// z rounded to binary32, times 2^-31 (exact).
float random_f32() { return static_cast<float>(next_z()) * 0x1p-31f; }

// z (exact in binary64) times the binary64 constant, one rounding.
double random_f64() { return static_cast<double>(next_z()) * 4.65661305739176e-10; }

// z times the binary64 number nearest to 1/2147483563, in binary128.
quad random_f128() {
  constexpr double kInv = 1.0 / 2147483563.0;  // one rounding: the nearest binary64
  return static_cast<quad>(next_z()) * static_cast<quad>(kInv);
}

}  // namespace rt
