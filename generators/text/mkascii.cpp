// The text spectrum generators: see mkascii.h.
#include "mkascii.h"

#include <quadmath.h>

#include <string>
#include <string_view>

#include "args.h"
#include "qzt/fp.h"
#include "readcl.h"
#include "rt.h"

namespace gen_text {

namespace {

using gen_common::quad;

template <class R>
constexpr std::string_view usage_line();
template <>
constexpr std::string_view usage_line<double>() {
  return "dmkascii.exe N A B";
}
template <>
constexpr std::string_view usage_line<float>() {
  return "smkascii.exe N A B";
}

std::string printed(double v) { return rt::fmt_ES(v, 24, 17, 3); }
std::string printed(float v) { return rt::fmt_ES(v, 15, 9, 2); }

// 2^e exactly in binary64 (infinite above 1023, 0 below -1074), then rounded
// to R.  Exponents beyond +-2000 give the same values as the clamp.
template <class R>
R end_value(i64 e) {
  const int k = static_cast<int>(e < -2000 ? -2000 : e > 2000 ? 2000 : e);
  return static_cast<R>(qzt::fp<double>::scale(1.0, k));
}

}  // namespace

template <class R>
int mkascii() {
  i64 N = 0, A = 0, B = 0, INFO = 0;
  READCL(usage_line<R>(), N, A, B, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, "", " invalid command line");

  // Integers of 64 bits convert exactly to binary128.
  quad x = static_cast<quad>(A);
  const quad h = (static_cast<quad>(B) - static_cast<quad>(A)) / static_cast<quad>(N - 1);
  rt::write_line(6, printed(end_value<R>(A)));
  for (i64 i = 1; i < N - 1; ++i) {
    x = x + h;
    rt::write_line(6, printed(static_cast<R>(powq(2, x))));
  }
  rt::write_line(6, printed(end_value<R>(B)));
  rt::flush(6);
  return 0;
}

template int mkascii<double>();
template int mkascii<float>();

}  // namespace gen_text
