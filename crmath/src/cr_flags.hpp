// Raising IEEE flags without slow status access, and the save and restore
// of MXCSR around the rare estimates whose result may be exact.  Only
// integer arithmetic is used elsewhere in crmath's internals, so no IEEE
// flag is raised by accident.
#ifndef CR_FLAGS_HPP
#define CR_FLAGS_HPP

#include <cstdint>
#include <immintrin.h>

#include "crmath_inline.hpp"

namespace crm {

// IEEE flag bits as in MXCSR (and <fenv.h> on x86).
enum : unsigned {
  F_INVALID = 0x01,
  F_DIVZERO = 0x04,
  F_OVERFLOW = 0x08,
  F_UNDERFLOW = 0x10,
  F_INEXACT = 0x20,
};

// Raises the given flags with one binary64 operation each (writing MXCSR
// is far slower).  Overflow and underflow come with inexact, as they do in
// every correctly rounded result that raises them.
static inline void raise_flags(unsigned f) {
  if (!f) return;
  if (f & F_INVALID) { volatile double z = 0.0; double r = z / z; asm volatile("" ::"x"(r)); }
  if (f & F_DIVZERO) { volatile double z = 0.0; double r = 1.0 / z; asm volatile("" ::"x"(r)); }
  if (f & F_OVERFLOW) { volatile double h = 0x1p1000; double r = h * h; asm volatile("" ::"x"(r)); }
  if (f & F_UNDERFLOW) { volatile double t = 0x1p-1000; double r = t * t; asm volatile("" ::"x"(r)); }
  if (f & F_INEXACT) { volatile double t = 0x1p-60; double r = 1.0 + t; asm volatile("" ::"x"(r)); }
}

// Reading or writing MXCSR is slow (several nanoseconds), so the fast paths
// use binary64 estimates only where the result is certainly inexact, and
// the rare operands whose result may be exact take a path that saves and
// restores the flags around the estimate:
// The asm operands tie the two reads of MXCSR to the data: the first is
// done before anything computed from a and b, the second after dep.
static inline unsigned begin_flags(u128 &a, u128 &b) {
  unsigned c;
  uint64_t a0 = (uint64_t)a, a1 = (uint64_t)(a >> 64), b0 = (uint64_t)b, b1 = (uint64_t)(b >> 64);
  asm volatile("stmxcsr %0" : "=m"(c), "+r"(a0), "+r"(a1), "+r"(b0), "+r"(b1));
  a = ((u128)a1 << 64) | a0;
  b = ((u128)b1 << 64) | b0;
  return c;
}
static inline void finish_flags(unsigned csr0, unsigned f, u128 dep = 0) {
  unsigned want = csr0 | f, cur;
  uint64_t d0 = (uint64_t)dep, d1 = (uint64_t)(dep >> 64);
  asm volatile("stmxcsr %0" : "=m"(cur) : "r"(f), "r"(d0), "r"(d1));
  if (cur != want) _mm_setcsr(want);
}

} // namespace crm

#endif
