// qzt_lju2.hpp: the one body of the 2x2 Jacobi rotation and eigen kernels
// qzt_?lju2 and qzt_?ljev2, over the real type T, real or complex a21.
#ifndef QZT_LJU2_HPP
#define QZT_LJU2_HPP

#include "qzt/fp.h"
#include "qzt_kern_body.h"

namespace qzt::kern {

// Rotation kernel when Eig is false (tn written), eigen kernel when true
// (l1, l2 written).  ZeroFails: a21 zero after scaling ends the call with -9
// (the complex binary128 rotation kernel alone).
template <class T, bool Cplx, bool Eig, bool ZeroFails = false>
inline int lju2(const T *pa11, const T *pa22, const T *pa21r, const T *pa21i,
                T *cs, T *snr, T *sni, T *tn, T *l1, T *l2, int *es) {
  using K = fp<T>;
  constexpr int C = K::max_exp - 2;  // the scaling target
  // 1. Finiteness, in argument order; nothing written on failure.
  if (!K::finite(pa11)) return -1;
  if (!K::finite(pa22)) return -2;
  if (!K::finite(pa21r)) return -3;
  if constexpr (Cplx) {
    if (!K::finite(pa21i)) return -4;
  }
  T a11 = *pa11, a22 = *pa22, ar = *pa21r, ai = T(0);
  if constexpr (Cplx) ai = *pa21i;

  // 2. Mode.
  const bool tmode = (*es != 0);
  int info = tmode ? 1 : 0;

  // 3. Zero pattern and scaling: the largest magnitude goes to [2^(C-1), 2^C),
  //    so 2|a21|, |a11 - a22| and the eigenvalues cannot overflow.  The
  //    largest frexp exponent over the inputs is that of the largest
  //    magnitude (floored at the smallest subnormal).
  const bool nz11 = K::nz(a11), nz22 = K::nz(a22);
  const bool nzr = K::nz(ar), nzi = Cplx && K::nz(ai);
  const bool p = nz11 || nz22 || nzr || nzi;
  if (!p) {
    *es = 0;
  } else {
    T big = K::maxmag(K::maxmag(a11, a22), K::maxmag(ar, K::tiny));
    if constexpr (Cplx) big = K::maxmag(big, ai);
    const int s = C - K::expo(big);
    a11 = K::scale(a11, s);
    a22 = K::scale(a22, s);
    ar = K::scale(ar, s);
    if constexpr (Cplx) ai = K::scale(ai, s);
    *es = -s;
    // 4. A nonzero input that fell below the normal range.
    if ((nz11 && K::subnormal(a11)) || (nz22 && K::subnormal(a22)) ||
        (nzr && K::subnormal(ar)) || (nzi && K::subnormal(ai)))
      info |= 2;
  }

  // 5. Magnitude and phase of a21.
  T alpha, rr = T(1), ri = T(0);
  if constexpr (Cplx) {
    alpha = K::hypot(K::abs(ar), K::abs(ai));
    T pr = ar, pi = ai, pa = alpha;
    phase_operands(pr, pi, pa);
    // 0/0 is NaN and the minimum returns 1, so a zero a21 gives rr = +-1.
    rr = K::copysign(K::fmin(K::abs(pr) / pa, T(1)), pr);
    ri = pi / K::maxmag(pa, K::tiny);
    if constexpr (ZeroFails) {
      if (!K::nz(alpha)) {
        *cs = alpha;
        return -9;
      }
    }
  } else {
    alpha = K::abs(ar);
  }

  // 6. Tangent of the double angle, 2|a21|/|a11 - a22| with the sign of the
  //    difference; 0/0 gives 0 and x/0 the largest finite value.
  const T d = a11 - a22;
  T q = (alpha + alpha) / K::abs(d);
  q = K::fmin(K::fmax(q, T(0)), K::huge);
  const T tan2 = K::copysign(q, d);

  // 7. Half-angle tangent, |t| <= 1.  8. Cosine.
  const T t = tan2 / (K::hypot1(tan2) + T(1));
  const T h = K::hypot1(t);
  const T c = T(1) / h;

  // 9. Sine-like entry.
  const T sigma = tmode ? t : t / h;
  T sr, si = T(0);
  if constexpr (Cplx) {
    sr = rr * sigma;
    si = ri * sigma;
  } else {
    sr = K::flipsign(sigma, ar);
  }

  *cs = c;
  *snr = sr;
  if constexpr (Cplx) *sni = si;

  // 12. Status bits for the sine-like entries.
  if (K::nz(ar) && K::subnormal(sr)) info |= 4;
  if constexpr (Cplx) {
    if (K::nz(ai) && K::subnormal(si)) info |= 8;
  }

  if constexpr (Eig) {
    // 11. Eigenvalues, one rounding each.
    const T e1 = K::fma(t, alpha, a11);
    const T e2 = K::fma(-t, alpha, a22);
    *l1 = e1;
    *l2 = e2;
      if (p && (K::subnormal(e1) || K::subnormal(e2))) info |= (Cplx ? 16 : 8);
  } else {
    // 10. The tangent, without the phase.
    *tn = t;
  }
  return info;
}

}  // namespace qzt::kern

#endif  // QZT_LJU2_HPP
