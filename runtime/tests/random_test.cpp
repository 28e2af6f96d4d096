// The uniform generator: seed handling and the first draws from given
// seeds, worked out by hand (exact integer recurrences; the binary128
// draws are exact products, written out in full).
#include <gtest/gtest.h>

#include <cstdint>

#include "rt.h"

using rt::quad;

namespace {

TEST(Random, SeedWordsAreMappedIntoTheirRanges) {
  EXPECT_EQ(rt::random_seed_size(), 2);
  struct {
    std::int32_t in[2];
    std::int32_t out[2];
  } const cases[] = {
      {{1, 1}, {1, 1}},
      {{12345, 67890}, {12345, 67890}},
      {{0, 0}, {2147483562, 2147483398}},         // 0 becomes the largest value
      {{2147483647, 2147483647}, {85, 249}},      // reduced modulo the range
      {{-1, -1}, {2147483561, 2147483397}},
      {{2147483562, 2147483398}, {2147483562, 2147483398}},
  };
  for (const auto &c : cases) {
    std::int32_t got[2];
    rt::random_seed_put(c.in);
    rt::random_seed_get(got);
    EXPECT_EQ(got[0], c.out[0]) << c.in[0];
    EXPECT_EQ(got[1], c.out[1]) << c.in[1];
  }
}

// From seed (1, 1): s1 = 40014, s2 = 40692, z = 40014 - 40692 + 2147483562 =
// 2147482884; then z = 2092764894, 1390461064, 715295839.
TEST(Random, FirstDrawsFromSeedOneOne) {
  const std::int32_t seed[2] = {1, 1};
  const double z[4] = {2147482884.0, 2092764894.0, 1390461064.0, 715295839.0};

  rt::random_seed_put(seed);
  const float f32[4] = {0x1.fffff4p-1f, 0x1.f2f43cp-1f, 0x1.4b8302p-1f, 0x1.551462p-2f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rt::random_f32(), f32[i]) << i;

  rt::random_seed_put(seed);
  const double f64[4] = {0x1.fffff563fff7dp-1, 0x1.f2f43cc3562f4p-1, 0x1.4b8302fc24ff4p-1,
                         0x1.551463da7f899p-2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rt::random_f64(), f64[i]) << i;

  // z (31 bits) times the 53-bit constant is exact in binary128.
  rt::random_seed_put(seed);
  const quad c = static_cast<quad>(0x1.000000aa00007p-31);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rt::random_f128() == static_cast<quad>(z[i]) * c) << i;
  rt::random_seed_put(seed);
  EXPECT_TRUE(rt::random_f128() ==
              rt::read_f128("0.999999683815973390738909208560576005286706091634840731785516254603862762451171875"));
}

TEST(Random, DrawsFromTheLargestSeedAndTheStateAdvances) {
  const std::int32_t seed[2] = {0, 0};  // the largest values 2147483562, 2147483398
  rt::random_seed_put(seed);
  EXPECT_EQ(rt::random_f64(), 0x1.a500011791ffdp-22);  // z = 842
  std::int32_t now[2];
  rt::random_seed_get(now);
  EXPECT_EQ(now[0], static_cast<std::int32_t>(2147483562LL * 40014 % 2147483563));
  EXPECT_EQ(now[1], static_cast<std::int32_t>(2147483398LL * 40692 % 2147483399));
  EXPECT_EQ(rt::random_f32(), 0x1.a178b8p-6f);         // z = 54718832

  // The same seed, read back and put again, repeats the stream.
  rt::random_seed_clock();
  std::int32_t s[2];
  rt::random_seed_get(s);
  double first[3];
  for (double &x : first) x = rt::random_f64();
  rt::random_seed_put(s);
  for (double x : first) EXPECT_EQ(rt::random_f64(), x);
}

}  // namespace
