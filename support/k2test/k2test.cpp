// k2test.cpp: the body of the kernel accuracy tests sk2test, dk2test,
// ck2test and zk2test (k2test.h).
#include "k2test.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "crmath.h"
#include "qzt.h"
#include "qzt/fp.h"
#include "rt.h"

namespace k2 {

namespace {

using quad = __float128;
using Q = qzt::fp<quad>;

// The largest factor of a21: C = 1 - 4 eps (real members) or 1 - 8 eps
// (complex members), eps the machine epsilon of the working type, so that
// the rounded products stay below the geometric mean of the diagonal.
template <class W> typename work<W>::real largest_factor()
{
  using R = typename work<W>::real;
  return R(1) - R(work<W>::cplx ? 8 : 4) * std::numeric_limits<R>::epsilon();
}

// One uniform draw of the run time's generator in the working type.
template <class R> R draw()
{
  if constexpr (sizeof(R) == 4)
    return rt::random_f32();
  else
    return rt::random_f64();
}

// The binary exponent e of a positive x = m 2^e, 0.5 <= m < 1, is odd.
template <class R> bool odd_exponent(R x)
{
  int e = 0;
  (void)std::frexp(x, &e);
  return (e & 1) != 0;
}

// x <= the largest finite value: false for an infinity (and a NaN).
template <class R> bool bounded(R x) { return x <= std::numeric_limits<R>::max(); }

// The working kernel on the work vector: a11 = a[0], a22 = a[1], a21 = a[2]
// (complex: a21r = a[2], a21i = a[3]); ch to a[3], sh to a[4] (complex: ch
// to a[4], shr to a[5], shi to a[6]).
int kernel(float *a, float *th, int *es) { return qzt_sljv2(a, a + 1, a + 2, a + 3, a + 4, th, es); }
int kernel(double *a, double *th, int *es) { return qzt_dljv2(a, a + 1, a + 2, a + 3, a + 4, th, es); }
int kernel_c(float *a, float *th, int *es)
{
  return qzt_cljv2(a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, th, es);
}
int kernel_c(double *a, double *th, int *es)
{
  return qzt_zljv2(a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, th, es);
}

// |x - ref| relative to |ref|; 0 when both are zero, +infinity for a
// nonzero difference from a zero reference.
quad rel_error(quad x, quad ref)
{
  quad d = Q::abs(x - ref);
  if (!(ref == 0 && d == 0))
    d = d / Q::abs(ref);
  return d;
}

}  // namespace

template <class W> bool matrix(typename work<W>::real *a)
{
  using R = typename work<W>::real;
  const R c = largest_factor<W>();
  a[0] = a[0] / a[2];
  if (!bounded(a[0]))
    return false;
  a[1] = a[1] / a[3];
  if (!bounded(a[1]))
    return false;
  const R s = std::sqrt(a[0]) * std::sqrt(a[1]);
  // Part k of a21 (a[2] real, a[3] imaginary) := s min(f, C), negated when
  // the exponent of the divisor drawn in its place is odd.
  const auto part = [&](int k, R f) {
    const bool flip = odd_exponent(a[k]);
    a[k] = s * (f < c ? f : c);
    if (!bounded(a[k]))
      return false;
    if (flip)
      a[k] = -a[k];
    return true;
  };
  if (!part(2, a[4]))
    return false;
  if constexpr (work<W>::cplx) {
    if (!part(3, a[5]))
      return false;
    // Both parts may reach s: shrink them by g until |a21| <= s.
    const R g = a[6] < c ? a[6] : c;
    a[6] = g;
    for (R t = qzt::fp<R>::hypot(a[2], a[3]); t > s; t = qzt::fp<R>::hypot(a[2], a[3])) {
      a[2] = a[2] * g;
      a[3] = a[3] * g;
    }
  }
  return true;
}

template <class W> int k2test()
{
  using R = typename work<W>::real;
  constexpr bool cplx = work<W>::cplx;
  constexpr bool single = sizeof(R) == 4;

  const std::int32_t n = rt::seed_arguments({0, 12}, rt::OrderRead::before_count);
  if (n == std::numeric_limits<std::int32_t>::min())
    rt::error(rt::Err::int_overflow, "N = -2147483648: |N| does not fit a 32-bit integer");
  const std::int32_t tests = n < 0 ? -n : n;
  const R bound = R(0.8);
  std::int32_t count = 0;
  quad mx[4] = {0, 0, 0, 0};
  R a[7];

  for (std::int32_t i = 1; i <= tests; ++i) {
    for (;;) {
      for (int k = 0; k < work<W>::draws; ++k)
        a[k] = draw<R>();
      if (!matrix<W>(a))
        continue;
      int es = 0;
      R th = bound;
      const int r = cplx ? kernel_c(a, &th, &es) : kernel(a, &th, &es);
      if (r < 0) {
        rt::write_line(0, rt::fmt_I(i, 11) + ": error" + rt::fmt_I(r, 3));
        return 0;
      }
      const R ch = cplx ? a[4] : a[3];
      const R shr = cplx ? a[5] : a[4], shi = cplx ? a[6] : R(0);
      const R abs_sh = cplx ? qzt::fp<R>::hypot(shr, shi) : std::fabs(shr);
      if (abs_sh >= bound * ch) {
        ++count;
        if (n < 0)
          continue;  // rejected: the same test draws again
      }

      // The defect of ch^2 - |sh|^2 = 1, in binary128.
      const quad chq = ch, shq_r = shr, shq_i = shi;
      const quad abs_shq = cplx ? cr_hypotq(shq_r, shq_i) : Q::abs(shq_r);
      const quad h = cr_hypotq(abs_shq, 1);
      quad e[4];
      e[0] = Q::abs((chq - h) * (chq + h));

      // The binary128 kernel on the same input, widened exactly.
      const quad q11 = a[0], q22 = a[1], q21r = a[2], q21i = cplx ? a[3] : R(0);
      quad qth = quad(bound), chr = 0, shrr = 0, shri = 0;
      int esr = 0;
      const int rr = cplx ? qzt_wljv2(&q11, &q22, &q21r, &q21i, &chr, &shrr, &shri, &qth, &esr)
                          : qzt_xljv2(&q11, &q22, &q21r, &chr, &shrr, &qth, &esr);
      if (rr < 0) {
        rt::write_line(0, rt::fmt_I(i, 11) + ": ERROR" + rt::fmt_I(rr, 3));
        return 0;
      }
      e[1] = Q::abs(chq - chr) / chr;
      e[2] = rel_error(shq_r, shrr);
      e[3] = rel_error(shq_i, shri);
      // A NaN error becomes the maximum, and the next error replaces it.
      for (int j = 0; j < (cplx ? 4 : 3); ++j)
        mx[j] = mx[j] >= e[j] ? mx[j] : e[j];
      break;
    }
  }

  // The maxima in units of the unit roundoff u = 2^-digits.
  const quad u = quad(std::numeric_limits<R>::epsilon()) / 2;
  std::string line = rt::fmt_I(n < 0 ? -count : count, 11) + "," + rt::fmt_I(tests, 11);
  for (int j = 0; j < (cplx ? 4 : 3); ++j) {
    const R m = R(mx[j] / u);
    line += ',';
    line += single ? rt::fmt_ES(m, 16, 9, 2) : rt::fmt_ES(m, 25, 17, 3);
  }
  rt::write_line(6, line);
  return 0;
}

#define QZT_K2TEST_INSTANTIATE(PROGRAM, W) \
  template bool matrix<W>(typename work<W>::real *); \
  template int k2test<W>();
QZT_K2TEST_PROGRAMS(QZT_K2TEST_INSTANTIATE)
#undef QZT_K2TEST_INSTANTIATE

}  // namespace k2
