// oracle.cpp: the parts of the MPFR oracle that are not templates.
#include "qzt/testing/oracle.h"

#include <cstdio>

namespace qt {

// Two zero-padded halves of 16 digits, high one first; the second cast keeps just the low 64 bits.
std::string hex(u128 b) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(b >> 64),
                static_cast<unsigned long long>(b));
  return buf;
}

// MPFR allocates the text, so it is copied and then released with mpfr_free_str, not free.
std::string sci_text(mpfr_srcptr x, int d) {
  char *s = nullptr;
  mpfr_asprintf(&s, "%.*RNe", d, x);
  std::string r(s);
  mpfr_free_str(s);
  return r;
}

// Rebuilds the text with at least e exponent digits, then pads on the left to width w; neither
// step cuts anything. For 1.5 with w=12, d=3, e=3, "1.500e+00" becomes "1.500E+000" after two
// blanks.
std::string es_text(mpfr_srcptr x, int w, int d, int e) {
  const std::string t = sci_text(x, d);  // d.ddde+x
  const std::size_t p = t.find('e');
  std::string ex = t.substr(p + 2);
  while (static_cast<int>(ex.size()) < e) ex = "0" + ex;
  std::string f = t.substr(0, p) + "E" + t[p + 1] + ex;
  while (static_cast<int>(f.size()) < w) f = " " + f;
  return f;
}

std::string show_text(mpfr_srcptr x) {
  if (mpfr_zero_p(x) && mpfr_signbit(x)) return "-0";
  char buf[128];
  mpfr_snprintf(buf, sizeof buf, "%.40Rg", x);
  return buf;
}

// Letters come in a fixed order, so equal flag sets give equal texts: overflow with inexact is
// "OX".
std::string flagstr(int f) {
  std::string s;
  if (f & FE_INVALID) s += "I";
  if (f & FE_DIVBYZERO) s += "Z";
  if (f & FE_OVERFLOW) s += "O";
  if (f & FE_UNDERFLOW) s += "U";
  if (f & FE_INEXACT) s += "X";
  return s.empty() ? "-" : s;
}

// ---------------------------------------------------------------- Hi, Hi2

Hi Hi::conj() const {
  Hi r(*this);
  mpfr_neg(r.im, r.im, MPFR_RNDN);
  return r;
}

Hi Hi::scaled(long k) const {
  Hi r(*this);
  mpfr_mul_2si(r.re, r.re, k, MPFR_RNDN);
  mpfr_mul_2si(r.im, r.im, k, MPFR_RNDN);
  return r;
}

double Hi::absd() const {
  Mp t(PREC);
  mpfr_hypot(t.v, re, im, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);
}

// The logarithm is taken before the conversion to double, so a magnitude outside double's range
// still gives a finite result; zero gives minus infinity.
double Hi::log2abs() const {
  Mp t(PREC);
  mpfr_hypot(t.v, re, im, MPFR_RNDN);
  mpfr_log2(t.v, t.v, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);
}

Hi operator+(const Hi &a, const Hi &b) {
  Hi r;
  mpfr_add(r.re, a.re, b.re, MPFR_RNDN);
  mpfr_add(r.im, a.im, b.im, MPFR_RNDN);
  return r;
}

Hi operator-(const Hi &a, const Hi &b) {
  Hi r;
  mpfr_sub(r.re, a.re, b.re, MPFR_RNDN);
  mpfr_sub(r.im, a.im, b.im, MPFR_RNDN);
  return r;
}

// Works in a fresh r and a temporary, so a and b may be the same object.
Hi operator*(const Hi &a, const Hi &b) {
  Hi r;
  Mp t(Hi::PREC);
  mpfr_mul(r.re, a.re, b.re, MPFR_RNDN);
  mpfr_mul(t.v, a.im, b.im, MPFR_RNDN);
  mpfr_sub(r.re, r.re, t.v, MPFR_RNDN);
  mpfr_mul(r.im, a.re, b.im, MPFR_RNDN);
  mpfr_mul(t.v, a.im, b.re, MPFR_RNDN);
  mpfr_add(r.im, r.im, t.v, MPFR_RNDN);
  return r;
}

// Conjugate transpose: the indices swap and each element is conjugated.
Hi2 Hi2::h() const {
  Hi2 r;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) r.m[i][j] = m[j][i].conj();
  return r;
}

Hi2 operator*(const Hi2 &a, const Hi2 &b) {
  Hi2 r;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
  return r;
}

// Frobenius norm by repeated hypot, which needs no separate sum of squares. With four entries of
// magnitude 1, s runs through 1, sqrt 2, sqrt 3 and 2, and the result is 1.
double log2fro(const Hi2 &a) {
  Mp s(Hi::PREC), t(Hi::PREC);
  mpfr_set_zero(s.v, 1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      mpfr_hypot(t.v, a.m[i][j].re, a.m[i][j].im, MPFR_RNDN);
      mpfr_hypot(s.v, s.v, t.v, MPFR_RNDN);
    }
  mpfr_log2(s.v, s.v, MPFR_RNDN);
  return mpfr_get_d(s.v, MPFR_RNDN);
}

}  // namespace qt
