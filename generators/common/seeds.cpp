// SEEDIX and SEEDOK: see seeds.h.
#include "seeds.h"

namespace gen_common {

void SEEDIX(const i64 &IX, i64 *ISEED, i64 &INFO) {
  static constexpr i64 kSeeds[2][4] = {{2741, 1223, 1987, 541}, {3281, 123, 456, 333}};
  // Checked first because IX is one-based: IX = 2 reads row 1, and any other value refused here
  // would index outside the table.
  if (IX != 1 && IX != 2) {
    INFO = -1;
    return;
  }
  for (int k = 0; k < 4; ++k) ISEED[k] = kSeeds[IX - 1][k];
  INFO = 0;
}

void SEEDOK(const i64 *ISEED, i64 &INFO) {
  // Taken as unsigned, a negative entry is above 4095.
  auto u = [&](int k) { return static_cast<std::uint64_t>(ISEED[k]); };
  if (u(0) > 4095) INFO = -1;
  else if (u(1) > 4095) INFO = -2;
  else if (u(2) > 4095) INFO = -3;
  else if (u(3) > 4095 || (u(3) & 1) == 0) INFO = -4;
  else INFO = 0;
}

// The order is tested first, so ISEED is not read when N < 0; SEEDOK's -1 to -4 all fold into -2.
i64 order_seed_check(i64 N, const i64 *ISEED) {
  if (N < 0) return -1;
  i64 info;
  SEEDOK(ISEED, info);
  return info != 0 ? -2 : 0;
}

}  // namespace gen_common
