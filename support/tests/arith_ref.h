// arith_ref.h: MPFR references for the accurate arithmetic tests.
#ifndef QZT_ARITH_REF_H
#define QZT_ARITH_REF_H

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <quadmath.h>

// libmpfr is built with binary128 support, but its header offers these only
// to C code that names _Float128.
extern "C" int mpfr_set_float128(mpfr_ptr, __float128, mpfr_rnd_t);
extern "C" __float128 mpfr_get_float128(mpfr_srcptr, mpfr_rnd_t);

namespace aref {

// An MPFR number, freed on scope exit.
struct Mp {
  mpfr_t v;
  explicit Mp(mpfr_prec_t prec = 400) { mpfr_init2(v, prec); }
  template <class T> Mp(T x, mpfr_prec_t prec) : Mp(prec) { set(x); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp &) = delete;
  Mp &operator=(const Mp &) = delete;
  void set(__float128 x) { mpfr_set_float128(v, x, MPFR_RNDN); }
};

template <class T> constexpr int digits() { return sizeof(T) == 4 ? 24 : sizeof(T) == 8 ? 53 : 113; }

// a*d - b*c, exact products, difference rounded to 400 bits.
template <class T> void det(Mp &r, T a, T b, T c, T d)
{
  Mp A(a, 113), B(b, 113), C(c, 113), D(d, 113), p(240), q(240);
  mpfr_mul(p.v, A.v, D.v, MPFR_RNDN);
  mpfr_mul(q.v, B.v, C.v, MPFR_RNDN);
  mpfr_sub(r.v, p.v, q.v, MPFR_RNDN);
}

// |m*2^e - ref| / |ref| in units of 2^-digits (0 when both are zero,
// infinity when only one is).
template <class T> double ulps(T m, int e, const Mp &ref)
{
  Mp x(m, 113);
  mpfr_mul_2si(x.v, x.v, e, MPFR_RNDN);
  if (mpfr_zero_p(ref.v))
    return mpfr_zero_p(x.v) ? 0.0 : INFINITY;
  Mp d;
  mpfr_sub(d.v, x.v, ref.v, MPFR_RNDN);
  mpfr_div(d.v, d.v, ref.v, MPFR_RNDN);
  mpfr_mul_2si(d.v, d.v, digits<T>(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(d.v, MPFR_RNDN));
}

// A value f*2^k with a random fraction f, 0.5 <= |f| < 1, of the type's
// precision and a random exponent k in [lo, hi]; exact, never subnormal
// unless the exponent asks for it.
template <class T> T rnd(std::mt19937_64 &g, int lo, int hi)
{
  std::uniform_int_distribution<int> ek(lo, hi);
  const std::uint64_t h = g(), l = g();
  __float128 f = __float128(h >> 11) * 0x1p-53Q + __float128(l >> 11) * 0x1p-106Q;
  f = 0.5Q + 0.5Q * f;  // [0.5, 1)
  T t = T(f);           // round to the type
  if (!(std::fabs(double(t)) < 1.0))
    t = T(0.5);
  if (h & 1)
    t = -t;
  return T(scalbnq(__float128(t), ek(g)));
}

}  // namespace aref

#endif  // QZT_ARITH_REF_H
