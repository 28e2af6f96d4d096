// track.cpp: ?TRACK, the progress trace line of the one-sided sweeps.
#include "track.h"

#include <string>

#include "rt.h"

namespace osj {

namespace {
// SV(i)*2^-GS in the value type of the trace (exact unless it leaves the
// range) and the scientific form of the member.
inline std::string value(float v, int e) {
  return rt::fmt_ES(static_cast<long double>(std::ldexp(static_cast<double>(v), e)), 16, 9, 2);
}
inline std::string value(double v, int e) {
  return rt::fmt_ES(scalbnq(static_cast<__float128>(v), e), 25, 17, 3);
}
inline std::string value(crq::q128 v, int e) {
  return rt::fmt_ES(scalbnq(__float128(v), e), 45, 36, 4);
}
inline std::string summary(float x) {
  return rt::fmt_ES(static_cast<long double>(x), 16, 9, 2);
}
inline std::string summary(double x) {
  return rt::fmt_ES(static_cast<long double>(x), 25, 17, 3);
}
inline std::string summary(crq::q128 x) { return rt::fmt_ES(__float128(x), 45, 36, 4); }
}  // namespace

template <class R>
void track(const int &n, const R *sv, const R &x, const int &gs,
           const int &sweep, const int &nrot, const int &channel) {
  if (channel == 5) return;
  const std::int64_t arot = nrot < 0 ? -static_cast<std::int64_t>(nrot) : nrot;
  std::string line = rt::fmt_I(sweep, 10);
  line += ',';
  line += rt::fmt_I(arot, 11);
  line += ',';
  line += rt::fmt_I(gs, 6);
  line += ',';
  line += summary(x);
  rt::write_line(channel, line);
  if (nrot > 0 && n > 0 && n < 1000) {
    // -GS as a scaling exponent; beyond +-2^20 every value over- or
    // underflows anyway, so the clamp changes nothing.
    const std::int64_t e64 = -static_cast<std::int64_t>(gs);
    const int e = static_cast<int>(e64 > (1 << 20) ? (1 << 20) : e64);
    for (int i = 0; i < n; ++i) {
      std::string l = rt::fmt_I(i + 1, 3);
      l += ',';
      l += value(sv[i], e);
      rt::write_line(channel, l);
    }
  }
}

#define QZT_TRACK_INSTANTIATE(NAME, R)                                                \
  template void track<R>(const int &, const R *, const R &, const int &, const int &, \
                         const int &, const int &);
QZT_TRACK_ENTRIES(QZT_TRACK_INSTANTIATE)

}  // namespace osj

#define QZT_TRACK_DEFINE(NAME, R)                            \
  extern "C" QZT_TRACK_SIGNATURE(NAME, R) {                  \
    osj::track<R>(*n, sv, *x, *gs, *sweep, *nrot, *channel); \
  }
QZT_TRACK_ENTRIES(QZT_TRACK_DEFINE)
