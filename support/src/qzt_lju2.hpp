// qzt_lju2.hpp: the one body of the 2x2 Jacobi rotation and eigen kernels
// qzt_?lju2 and qzt_?ljev2, over the real type T, real or complex a21.
#ifndef QZT_LJU2_HPP
#define QZT_LJU2_HPP

#include "qzt_ktraits.hpp"

namespace qzt::kern {

// Rotation kernel when Eig is false (tn written), eigen kernel when true
// (l1, l2 written).  ZeroFails: a21 zero after scaling ends the call with -9
// (the complex binary128 rotation kernel alone).
template <class T, bool Cplx, bool Eig, bool ZeroFails = false>
inline int lju2(const T *pa11, const T *pa22, const T *pa21r, const T *pa21i,
                T *cs, T *snr, T *sni, T *tn, T *l1, T *l2, int *es) {
  using K = traits<T>;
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
  const bool nz11 = (a11 != T(0)), nz22 = (a22 != T(0));
  const bool nzr = (ar != T(0)), nzi = Cplx && (ai != T(0));
  const bool p = nz11 || nz22 || nzr || nzi;
  if (!p) {
    *es = 0;
  } else {
    T big = K::fmax(K::fmax(K::abs(a11), K::abs(a22)), K::fmax(K::abs(ar), K::tiny));
    if constexpr (Cplx) big = K::fmax(big, K::abs(ai));
    const int s = K::C - K::expo(big);
    a11 = K::scale(a11, s);
    a22 = K::scale(a22, s);
    ar = K::scale(ar, s);
    if constexpr (Cplx) ai = K::scale(ai, s);
    *es = -s;
    // 4. A nonzero input that fell below the normal range.
    if ((nz11 && K::abs(a11) < K::norm) || (nz22 && K::abs(a22) < K::norm) ||
        (nzr && K::abs(ar) < K::norm) || (nzi && K::abs(ai) < K::norm))
      info |= 2;
  }

  // 5. Magnitude and phase of a21.
  T alpha, rr = T(1), ri = T(0);
  if constexpr (Cplx) {
    alpha = K::hypot(K::abs(ar), K::abs(ai));
    // 0/0 is NaN and the minimum returns 1, so a zero a21 gives rr = +-1.
    rr = K::copysign(K::fmin(K::abs(ar) / alpha, T(1)), ar);
    ri = ai / K::fmax(alpha, K::tiny);
    if constexpr (ZeroFails) {
      if (alpha == T(0)) {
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
  const T t = tan2 / (K::hypot(tan2, T(1)) + T(1));
  const T h = K::hypot(t, T(1));
  const T c = T(1) / h;

  // 9. Sine-like entry.
  const T sigma = tmode ? t : t / h;
  T sr, si = T(0);
  if constexpr (Cplx) {
    sr = rr * sigma;
    si = ri * sigma;
  } else {
    sr = K::signbit(ar) ? -sigma : sigma;
  }

  *cs = c;
  *snr = sr;
  if constexpr (Cplx) *sni = si;

  // 12. Status bits for the sine-like entries.
  if (ar != T(0) && K::abs(sr) < K::norm) info |= 4;
  if constexpr (Cplx) {
    if (ai != T(0) && K::abs(si) < K::norm) info |= 8;
  }

  if constexpr (Eig) {
    // 11. Eigenvalues, one rounding each.
    const T e1 = K::fma(t, alpha, a11);
    const T e2 = K::fma(-t, alpha, a22);
    *l1 = e1;
    *l2 = e2;
      if (p && (K::abs(e1) < K::norm || K::abs(e2) < K::norm)) info |= (Cplx ? 16 : 8);
  } else {
    // 10. The tangent, without the phase.
    *tn = t;
  }
  return info;
}

}  // namespace qzt::kern

#endif  // QZT_LJU2_HPP
