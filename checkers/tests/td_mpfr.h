// td_mpfr.h: the printed form of an exact MPFR value as the checkers print
// a binary128 result (d.ddd...E+xxx right-aligned), for expected outputs
// taken from the MPFR oracle.
#ifndef TD_TEST_MPFR_H
#define TD_TEST_MPFR_H

#include <string>

#include "qzt/testing/oracle.h"

namespace tdt {

// digits after the point and edigits exponent digits, in a field of
// digits + edigits + 5 characters (25 for 17 and 3, 16 for 9 and 2).
inline std::string printed(mpfr_srcptr x, int digits, int edigits) {
  const std::string t = qt::sci_text(x, digits);
  const auto e = t.find('e');
  std::string ex = t.substr(e + 2);
  while (static_cast<int>(ex.size()) < edigits) ex = "0" + ex;
  const std::string r = t.substr(0, e) + "E" + t[e + 1] + ex;
  const std::size_t width = static_cast<std::size_t>(digits + edigits + 5);
  return std::string(width - r.size(), ' ') + r;
}

}  // namespace tdt

#endif  // TD_TEST_MPFR_H
