// utils: the per-step log file (OPEN_LOG, CLOSE_LOG) and the start-up test
// of the program's MIN and MAX on NaN operands.
#include <cstdint>
#include <cstring>
#include <string>

#include "rt.h"
#include "zkg.h"

namespace zkg {

i32 OPEN_LOG(std::string_view NAME, const i32 &STEP) {
  std::string name(rt::trim_right(NAME));
  name += '.';
  name += rt::fmt_I(STEP, 11, 11);
  int unit = -1;
  if (rt::open_text(name, rt::Status::replace, rt::Action::write, unit) != 0) return -1;
  return unit;
}

void CLOSE_LOG(i32 &LOGU) {
  if (LOGU == -1) return;
  const int st = rt::close_unit(LOGU);
  LOGU = -1;
  // The log is buffered: a write that failed may only show at the close.
  if (st != 0) rt::error(rt::Err::write_failed, "step log: " + rt::iostat_message(st));
}

namespace {

double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

}  // namespace

// The operands are volatile, so the comparisons run at start-up and raise
// the invalid flag, as every later NaN comparison of the program would.
bool VERIFY_MIN(const i32 &FLAG) {
  volatile double x = from_bits(0xFFFFFFFFFFFFFFFFULL), zero = 0.0;
  bool ok = rt::dmin(x, zero) == 0.0;
  if (FLAG != 0) ok = ok && rt::dmin(zero, x) == 0.0;
  return ok;
}

bool VERIFY_MAX(const i32 &FLAG) {
  volatile double x = from_bits(0x7FF8000000000000ULL), m1 = -1.0;
  bool ok = rt::dmax(x, m1) == -1.0;
  if (FLAG != 0) ok = ok && rt::dmax(m1, x) == -1.0;
  return ok;
}

bool VERIFY_MIN_MAX(const i32 &FLAG) {
  const bool a = VERIFY_MIN(FLAG);
  const bool b = VERIFY_MAX(FLAG);
  return a && b;
}

}  // namespace zkg
