// qzt_nrmf.cpp: 2-norm by recursive halving with the correctly rounded
// hypotenuse.  qzt_dnrmf(n, x): n reals; qzt_znrmf(n, x): n complex values
// stored as 2n reals (real part first).
//
// n = 1 gives |x1|, n = 2 hypot(x1, x2); a larger n gives the hypotenuse of
// the norms of the first n - floor(n/2) and of the last floor(n/2) entries.
// No scaling is needed: hypot neither overflows nor underflows spuriously.
// -0.0 for a null or zero count, -2.0 for a null vector (a valid call never
// returns a negative value).
#include <cmath>
#include <cstddef>

#include "crmath.h"
#include "qzt_arith.h"

namespace {

double nrm(std::size_t n, const double *x)
{
  if (n == 1)
    return std::fabs(x[0]);
  if (n == 2)
    return cr_hypot(x[0], x[1]);
  const std::size_t h = n / 2, k = n - h;
  return cr_hypot(nrm(k, x), nrm(h, x + k));
}

}  // namespace

extern "C" double qzt_dnrmf(const size_t *n, const double *x)
{
  if (!n || !*n)
    return -0.0;
  if (!x)
    return -2.0;
  return nrm(*n, x);
}

extern "C" double qzt_znrmf(const size_t *n, const double *x)
{
  if (!n)
    return -0.0;
  const size_t m = 2 * *n;  // 64-bit unsigned, may wrap to 0
  if (!m)
    return -0.0;
  if (!x)
    return -2.0;
  return nrm(m, x);
}
