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

// One random word of the width of the encoding.
__attribute__((target("rdrnd"))) bool rd(std::uint32_t &w)
{
  unsigned v;
  if (!_rdrand32_step(&v))
    return false;
  w = v;
  return true;
}

__attribute__((target("rdrnd"))) bool rd(std::uint64_t &w)
{
  unsigned long long v;
  if (!_rdrand64_step(&v))
    return false;
  w = v;
  return true;
}

template <class T> T ran_safe(const int *fd, const int *p)
{
  if (fd && *fd >= 0 && !has_rdrand()) {
    errno = EIO;
    return std::numeric_limits<T>::quiet_NaN();
  }
  return qzt::ran::safe<T>(fd, p, [](auto &w) { return rd(w); });
}

}  // namespace

extern "C" {

int qzt_ran_open(void) { return has_rdrand() ? 1 : -1; }

int qzt_ran_close(const int *fd) { return fd && *fd >= 0 ? 0 : -1; }

#define QZT_RAN_SAFE_DEFINE(NAME, T) \
  QZT_RAN_SAFE_SIGNATURE(NAME, T) { return ran_safe<T>(fd, p); }
QZT_RAN_SAFE_ENTRIES(QZT_RAN_SAFE_DEFINE)

}  // extern "C"
