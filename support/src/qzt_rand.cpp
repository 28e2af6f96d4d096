// qzt_rand.cpp: random finite values from the processor's RDRAND
// instruction.  The source keeps no state: the descriptor only says whether
// the instruction is there (CPUID leaf 1, ECX bit 30).
#include <cpuid.h>
#include <immintrin.h>

#include "qzt_rand.hpp"
#include "qzt_sys.h"

namespace {

// CPUID is slow (a trap under a hypervisor): asked once per process.
bool has_rdrand()
{
  static const bool yes = [] {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_RDRND);
  }();
  return yes;
}

__attribute__((target("rdrnd"))) bool rd32(std::uint32_t &w)
{
  unsigned v;
  if (!_rdrand32_step(&v))
    return false;
  w = v;
  return true;
}

__attribute__((target("rdrnd"))) bool rd64(std::uint64_t &w)
{
  unsigned long long v;
  if (!_rdrand64_step(&v))
    return false;
  w = v;
  return true;
}

}  // namespace

extern "C" {

int qzt_ran_open(void) { return has_rdrand() ? 1 : -1; }

int qzt_ran_close(const int *fd) { return fd && *fd >= 0 ? 0 : -1; }

float qzt_ran_safe_f(const int *fd, const int *p)
{
  if (fd && *fd >= 0 && !has_rdrand()) {
    errno = EIO;
    return std::numeric_limits<float>::quiet_NaN();
  }
  return qzt::ran::safe<float>(fd, p, rd32);
}

double qzt_ran_safe_d(const int *fd, const int *p)
{
  if (fd && *fd >= 0 && !has_rdrand()) {
    errno = EIO;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return qzt::ran::safe<double>(fd, p, rd64);
}

}  // extern "C"
