// qzt_pair_pack.cpp: a binary32 weight and a 1-based index pair in one double.
//
// A binary32 value widened to binary64 has its 29 low mantissa bits zero;
// q-1 goes into bits 0..13 and p-1 from bit 14 up, combined by OR, so the
// weight's bits stay intact for 1 <= q <= 16384 and 1 <= p <= 32768.
#include <cstdint>
#include <cstring>

#include "qzt_arith.h"

extern "C" void qzt_pair_pack(double *d, const float *w, const int *p, const int *q)
{
  if (!d || !w || !p || !q)
    return;
  const double wd = *w;
  std::uint64_t b;
  std::memcpy(&b, &wd, sizeof b);
  b |= std::uint64_t(std::uint32_t(*p) - 1u) << 14;
  b |= std::uint64_t(std::uint32_t(*q) - 1u);
  std::memcpy(d, &b, sizeof b);
}
