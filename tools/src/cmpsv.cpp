// cmpsv.cpp: the singular-value error table.  See cmpsv.h.
#include "cmpsv.h"

#include <cstdint>
#include <string>

#include "chk_common.h"
#include "dataset/sets.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

int cmpsv() {
  const std::string usage = usage_line(" N FN");
  if (rt::arg_count() != 2) rt::stop(usage);
  const std::int32_t n = rt::read_i32(number_arg(1));
  if (n < 1) rt::stop("N");
  const std::string fn = name_arg(2, "OPEN(SX)");

  const dataset::Buf<__float128> sx = dataset::read_new_set<__float128>(fn, ".SX", n, "SX");
  const dataset::Buf<double> sy = dataset::read_new_set<double>(fn, ".SY", n, "SY");

  write_flushed("\"j\", \"Re\u03a3j\"");
  Largest largest;
  for (std::int32_t j = 0; j < n; ++j) {
    const q128 ref = sx[j];
    // Widening is exact, so only the subtraction and the division round: 2 against 1.5 gives 0.25.
    // A negative reference makes a nonzero error negative, which never becomes the largest.
    const q128 r = relative(crq::abs(ref - widen(sy[j])), ref);
    // Compared in binary128, before rounding for print, so rows that print alike are still ranked.
    largest.take(r, j + 1);
    write_row<double>(j + 1, r);
  }
  write_row<double>(-largest.index, largest.value);
  return 0;
}

}  // namespace tools
