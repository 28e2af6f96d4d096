// The fixed-size spectrum lists: see mkfixed.h.
#include "mkfixed.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "qzt/fp.h"
#include "rt.h"

namespace skw {

namespace {

void put(int unit, double v) {
  // Width 25 holds ES25.17E3 in full, zeros included, so the lines of a list share one layout.
  rt::write_line(unit, rt::fmt_ES(v, 25, 17, 3));
  rt::flush(unit);
}

}  // namespace

int mkfixed() {
  constexpr std::int32_t order = 108;
  for (std::int32_t k = 2; k <= order; k += 2) {
    // "108-K.txt" has at most 11 characters.
    char text[12];
    std::snprintf(text, sizeof text, "%d-%d.txt", order, k);
    const std::string name(text);
    int unit = 0;
    int st = rt::open_text(name, rt::Status::replace, rt::Action::write, unit);
    // st is not tested again before the writes, so the loops below rely on rt::error not
    // returning.
    if (st != 0) rt::error(rt::Err::open_failed, name + ": " + rt::iostat_message(st));
    // For k = 6 these lines are 1, 0.5 and 0.25; at k = 108 the last is 2^-53, so each value is
    // exact in binary64.
    for (std::int32_t j = 0; j < k / 2; ++j) put(unit, qzt::fp<double>::scale(1.0, -j));
    for (std::int32_t j = 0; j < order - k; ++j) put(unit, 0.0);
    st = rt::close_unit(unit);
    if (st != 0) rt::error(rt::Err::close_failed, name + ": " + rt::iostat_message(st));
  }
  return 0;
}

}  // namespace skw
