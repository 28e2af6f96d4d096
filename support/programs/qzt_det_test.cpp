// qzt_det_test (S|D) a b c d: the determinant a*d - b*c by the inline form
// (qzt_sdet, qzt_ddet) and the scaled one (QZT_SDET, QZT_DDET) with its
// fraction and exponent.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "prog_args.h"
#include "qzt.h"

namespace {

// Strict conversions: the value only when the whole text is the number
// (leading blanks allowed); a trailing character, a blank included, or an
// empty text gives 0.  Range errors are not looked at.
template <class T> T strict(const char *s, T (*conv)(const char *, char **))
{
  if (!s || !*s)
    return T(0);
  char *end = nullptr;
  const T x = conv(s, &end);
  return !end || !*end ? x : T(0);
}

float strict_strtof(const char *s) { return strict<float>(s, std::strtof); }
double strict_strtod(const char *s) { return strict<double>(s, std::strtod); }

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 6)
    qzt_prog::usage(argc, argv, "(S|D) a b c d");
  const int letter = std::toupper(static_cast<unsigned char>(argv[1][0]));
  int e = 0;
  if (letter == 'S') {
    const float a = strict_strtof(argv[2]), b = strict_strtof(argv[3]);
    const float c = strict_strtof(argv[4]), d = strict_strtof(argv[5]);
    float f = std::nanf("");  // shows NaN unless the call sets it
    char buf[17];
    std::printf("qzt_sdet=%s\n", qzt_stoa(buf, qzt_sdet(a, b, c, d)));
    const float v = QZT_SDET(&a, &b, &c, &d, &f, &e);
    std::printf("QZT_SDET=%s (", qzt_stoa(buf, v));
    std::printf("%s,%d)\n", qzt_stoa(buf, f), e);
  } else if (letter == 'D') {
    const double a = strict_strtod(argv[2]), b = strict_strtod(argv[3]);
    const double c = strict_strtod(argv[4]), d = strict_strtod(argv[5]);
    double f = std::nan("");
    char buf[26];
    std::printf("qzt_ddet=%s\n", qzt_dtoa(buf, qzt_ddet(a, b, c, d)));
    const double v = QZT_DDET(&a, &b, &c, &d, &f, &e);
    std::printf("QZT_DDET=%s (", qzt_dtoa(buf, v));
    std::printf("%s,%d)\n", qzt_dtoa(buf, f), e);
  } else {
    return 1;
  }
  return 0;
}
