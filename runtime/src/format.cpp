// format.cpp: formatted output (Iw, Iw.m, Fw.d, Ew.dEe, ESw.dEe) and the
// free-form output items.  The decimal digits come from glibc's printf for
// binary32/64/80 and from libquadmath's printf for binary128; both convert
// the exact binary value and round it once to nearest (ties to even), so
// the conversion is correctly rounded.  Everything else (where the point
// goes, exponent fields, asterisks) is done here on those digits.
#include <quadmath.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rt_internal.h"

namespace rt {

namespace detail {

std::string justify(std::string s, int w) {
  if (w <= 0) return s;
  std::size_t uw = static_cast<std::size_t>(w);
  if (s.size() > uw) return std::string(uw, '*');
  if (s.size() < uw) s.insert(0, uw - s.size(), ' ');
  return s;
}

}  // namespace detail

namespace {

using detail::justify;

// ---- the two digit sources, one per representation

bool is_nan(long double v) { return std::isnan(v); }
bool is_nan(quad v) { return isnanq(v); }
bool is_inf(long double v) { return std::isinf(v); }
bool is_inf(quad v) { return isinfq(v); }
bool sign_bit(long double v) { return std::signbit(v); }
bool sign_bit(quad v) { return signbitq(v); }

// printf with %.{prec}{conv} of a non-negative finite v, conv 'e' or 'f'.
// A value that is a binary64 number goes through std::to_chars, which
// writes the same exact digits as printf (C locale) several times faster.
std::string print(long double v, int prec, char conv) {
  const double d = static_cast<double>(v);
  if (static_cast<long double>(d) == v) {
    char buf[512];
    const auto fmt = conv == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
    const auto r = std::to_chars(buf, buf + sizeof buf, d, fmt, prec);
    if (r.ec == std::errc()) return std::string(buf, r.ptr);
  }
  char fmt[8] = {'%', '.', '*', 'L', conv, '\0'};
  char small[128];
  int n = std::snprintf(small, sizeof small, fmt, prec, v);
  if (n < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(n));
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, prec, v);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

std::string print(quad v, int prec, char conv) {
  char fmt[8] = {'%', '.', '*', 'Q', conv, '\0'};
  char small[128];
  int n = quadmath_snprintf(small, sizeof small, fmt, prec, v);
  if (n < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(n));
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  quadmath_snprintf(s.data(), s.size(), fmt, prec, v);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// The digits of v (non-negative, finite) rounded to ndig significant digits,
// and the decimal exponent x of the first one: v ~ d1.d2d3... * 10^x.
template <typename T>
void sig_digits(T v, int ndig, std::string &digits, int &x) {
  std::string s = print(v, ndig - 1, 'e');
  std::size_t epos = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < epos; ++i)
    if (s[i] != '.') digits.push_back(s[i]);
  x = std::atoi(s.c_str() + epos + 1);
}

// Exponent field of the E and ES forms; "" when x does not fit.
std::string exp_field(int x, int e) {
  int ax = x < 0 ? -x : x;
  char sign = x < 0 ? '-' : '+';
  std::string digits = std::to_string(ax);
  if (e > 0) {
    if (static_cast<int>(digits.size()) > e) return {};
    return std::string("E") + sign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
  }
  if (ax <= 99) return std::string("E") + sign + (ax < 10 ? "0" : "") + digits;
  if (ax <= 999) return std::string(1, sign) + digits;
  return {};
}

// Infinity and NaN in a field of w characters (w = 0: the long form).
template <typename T>
std::string inf_nan(T v, int w) {
  if (is_nan(v)) return w > 0 && w < 3 ? std::string(static_cast<std::size_t>(w), '*') : justify("NaN", w);
  bool neg = sign_bit(v);
  std::string lng = neg ? "-Infinity" : "Infinity";
  std::string shrt = neg ? "-Inf" : "Inf";
  if (w == 0 || w >= static_cast<int>(lng.size())) return justify(lng, w);
  return justify(shrt, w);  // asterisks when even the short form does not fit
}

[[noreturn]] void bad_format(const char *item, int w, int d, int e) {
  std::string s = std::string(item) + " with w=" + std::to_string(w);
  if (d != -1) s += " d=" + std::to_string(d);
  if (e != -1) s += " e=" + std::to_string(e);
  error(Err::bad_format, s);
}

template <typename T>
std::string do_F(T v, int w, int d) {
  if (w < 0 || d < 0) bad_format("F", w, d, -1);
  detail::FlagGuard guard;
  if (is_nan(v) || is_inf(v)) return inf_nan(v, w);
  bool neg = sign_bit(v);
  if (neg) v = -v;
  std::string body = print(v, d, 'f');
  if (d == 0) body += '.';
  // The zero before the point is optional: dropped when the field is short.
  std::size_t len = body.size() + (neg ? 1 : 0);
  std::size_t skip = w > 0 && len > static_cast<std::size_t>(w) && d > 0 && body[0] == '0' ? 1 : 0;
  std::string s(neg ? 1 : 0, '-');
  s.append(body, skip, std::string::npos);
  return justify(s, w);
}

template <typename T>
std::string do_E(T v, int w, int d, int e, bool es) {
  if (w < 0 || d < 0 || e < 0 || (!es && d == 0)) bad_format(es ? "ES" : "E", w, d, e);
  detail::FlagGuard guard;
  if (is_nan(v) || is_inf(v)) return inf_nan(v, w);
  bool neg = sign_bit(v);
  if (neg) v = -v;
  std::string digits;
  int x;
  sig_digits(v, es ? d + 1 : d, digits, x);
  int expo = v == 0 ? 0 : (es ? x : x + 1);
  std::string ef = exp_field(expo, e);
  if (ef.empty()) return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*');
  std::string sign = neg ? "-" : "";
  if (es) return justify(sign + digits.substr(0, 1) + "." + digits.substr(1) + ef, w);
  std::string s = sign + "0." + digits + ef;
  if (w > 0 && s.size() > static_cast<std::size_t>(w)) s = sign + "." + digits + ef;
  return justify(s, w);
}

// Free-form real: d significant digits, e exponent digits, field d + e + 5.
// Fixed form (d significant digits, then e + 2 blanks) for 0.1 <= |x| <
// 10^d after rounding and for zero, scientific form d1.d2...dd E+xx
// otherwise, right-justified.
template <typename T>
std::string free_real(T v, int d, int e) {
  int w = d + e + 5;
  int n = e + 2;
  detail::FlagGuard guard;
  if (is_nan(v) || is_inf(v)) return inf_nan(v, w);
  bool neg = sign_bit(v);
  if (neg) v = -v;
  std::string sign = neg ? "-" : "";
  std::string tail(static_cast<std::size_t>(n), ' ');
  if (v == 0) return justify(sign + print(v, d - 1, 'f'), w - n) + tail;
  std::string digits;
  int x;
  sig_digits(v, d, digits, x);
  if (x >= -1 && x <= d - 1) {
    int k = x + 1;  // digits before the point
    std::string s = sign + print(v, d - k, 'f');
    if (d - k == 0) s += '.';
    return justify(s, w - n) + tail;
  }
  return justify(sign + digits.substr(0, 1) + "." + digits.substr(1) + exp_field(x, e), w);
}

std::string trim(const std::string &s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string free_complex(const std::string &re, const std::string &im, int w) {
  std::string s(1, '(');
  s += trim(re);
  s += ',';
  s += trim(im);
  s += ')';
  return justify(s, 2 * w + 3);
}

}  // namespace

std::string fmt_I(std::int64_t v, int w, int m) {
  if (w < 0 || (w > 0 && m > w)) bad_format("I", w, m, -1);
  if (m < 0) m = 1;
  if (v == 0 && m == 0) return std::string(static_cast<std::size_t>(w > 0 ? w : 1), ' ');
  std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(a);
  if (static_cast<int>(digits.size()) < m)
    digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  if (v < 0) digits.insert(0, 1, '-');
  return justify(digits, w);
}

std::string fmt_F(long double v, int w, int d) { return do_F(v, w, d); }
std::string fmt_F(quad v, int w, int d) { return do_F(v, w, d); }
std::string fmt_F(double v, int w, int d) { return do_F(static_cast<long double>(v), w, d); }
std::string fmt_F(float v, int w, int d) { return do_F(static_cast<long double>(v), w, d); }

std::string fmt_E(long double v, int w, int d, int e) { return do_E(v, w, d, e, false); }
std::string fmt_E(quad v, int w, int d, int e) { return do_E(v, w, d, e, false); }
std::string fmt_E(double v, int w, int d, int e) {
  return do_E(static_cast<long double>(v), w, d, e, false);
}
std::string fmt_E(float v, int w, int d, int e) {
  return do_E(static_cast<long double>(v), w, d, e, false);
}

std::string fmt_ES(long double v, int w, int d, int e) { return do_E(v, w, d, e, true); }
std::string fmt_ES(quad v, int w, int d, int e) { return do_E(v, w, d, e, true); }
std::string fmt_ES(double v, int w, int d, int e) {
  return do_E(static_cast<long double>(v), w, d, e, true);
}
std::string fmt_ES(float v, int w, int d, int e) {
  return do_E(static_cast<long double>(v), w, d, e, true);
}

std::string free_item(std::int32_t v) { return justify(std::to_string(v), 11); }
std::string free_item(std::int64_t v) { return justify(std::to_string(v), 20); }
std::string free_item(float v) { return free_real(static_cast<long double>(v), 9, 2); }
std::string free_item(double v) { return free_real(static_cast<long double>(v), 17, 3); }
std::string free_item(long double v) { return free_real(v, 21, 4); }
std::string free_item(quad v) { return free_real(v, 36, 4); }
std::string free_item(cf32 v) { return free_complex(free_item(v.re), free_item(v.im), 16); }
std::string free_item(cf64 v) { return free_complex(free_item(v.re), free_item(v.im), 25); }
std::string free_item(cf128 v) { return free_complex(free_item(v.re), free_item(v.im), 45); }

FreeLine &FreeLine::num(const std::string &item) {
  line_ += ' ';
  line_ += item;
  last_text_ = false;
  return *this;
}

FreeLine &FreeLine::operator<<(std::string_view text) {
  if (line_.empty() || !last_text_) line_ += ' ';
  line_ += text;
  last_text_ = true;
  return *this;
}

std::string free_line(std::string_view text) {
  std::string s(" ");
  s += text;
  return s;
}

}  // namespace rt
