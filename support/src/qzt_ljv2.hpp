// qzt_ljv2.hpp: the one body of the 2x2 hyperbolic rotation kernels
// qzt_?ljv2, over the real type T, real or complex a21.
#ifndef QZT_LJV2_HPP
#define QZT_LJV2_HPP

#include "qzt/fp.h"
#include "qzt_kern_body.h"

namespace qzt::kern {

template <class T, bool Cplx>
inline int ljv2(const T *pa11, const T *pa22, const T *pa21r, const T *pa21i,
                T *ch, T *shr, T *shi, T *th, int *es) {
  using K = fp<T>;
  constexpr int C = K::max_exp - 2;  // the scaling target
  // 1. Finiteness, in argument order; nothing written on failure.
  if (!K::finite(pa11)) return -1;
  if (!K::finite(pa22)) return -2;
  if (!K::finite(pa21r)) return -3;
  if constexpr (Cplx) {
    if (!K::finite(pa21i)) return -4;
  }
  // 2. Mode: 0 sinh, 1 sinh clamped, -1 tanh clamped, -2 tanh.
  const int m = *es;
  if (m < -2 || m > 1) return Cplx ? -8 : -6;
  const bool sinh_out = (m >= 0);
  const bool clamp = (m == 1 || m == -1);
  const T b = clamp ? *th : T(0);  // the bound, read only where it is used
  T a11 = *pa11, a22 = *pa22, ar = *pa21r, ai = T(0);
  if constexpr (Cplx) ai = *pa21i;
  int info = (m < 0) ? 1 : 0;

  T t = T(0), c = T(1);   // tanh and cosh of the zero-a21 cases
  T rr = ar, ri = ai;     // there the phase is a21 itself: signed zeros
  bool rotate = (ar != T(0)) || (Cplx && ai != T(0));
  int e = 0;
  if (rotate) {
    // 4. Scaling: the diagonal enters signed, so a nonpositive diagonal
    //    entry never determines the shift; a21 enters by magnitude.
    const bool nz11 = (a11 != T(0)), nz22 = (a22 != T(0));
    const bool nzr = (ar != T(0)), nzi = Cplx && (ai != T(0));
    T big = K::fmax(K::fmax(a11, a22), K::fmax(K::abs(ar), K::tiny));
    if constexpr (Cplx) big = K::fmax(big, K::abs(ai));
    const int s = C - K::expo(big);
    a11 = K::scale(a11, s);
    a22 = K::scale(a22, s);
    ar = K::scale(ar, s);
    if constexpr (Cplx) ai = K::scale(ai, s);
    e = -s;
    rr = ar;
    ri = ai;
    rotate = (ar != T(0)) || (Cplx && ai != T(0));
    if (rotate) {
      // 5. Below the normal range after scaling, or a negative diagonal.
      if ((nz11 && a11 < K::norm) || (nz22 && a22 < K::norm) ||
          (nzr && K::abs(ar) < K::norm) || (nzi && K::abs(ai) < K::norm))
        info |= 4;
      // 6. Magnitude and phase.
      T alpha;
      if constexpr (Cplx) {
        alpha = K::hypot(K::abs(ar), K::abs(ai));
        T pr = ar, pi = ai, pa = alpha;
        phase_operands(pr, pi, pa);
        rr = pr / pa;
        ri = pi / pa;
      } else {
        alpha = K::abs(ar);
      }
      // 7. Hyperbolic tangent; th2 = 1 when no hyperbolic rotation exists.
      const T two_alpha = alpha + alpha;
      const T sum = a11 + a22;
      const T th2 = (two_alpha < sum) ? two_alpha / sum : T(1);
      const T r = K::fma(-th2, th2, T(1));
      t = -th2 / (T(1) + K::sqrt(r));
      // 8. Clamping to the bound.
      if (clamp && K::abs(t) > b) {
        t = K::copysign(b, t);
        info |= 2;
      }
      if (K::abs(t) < K::norm) info |= 8;
      // 9. Hyperbolic cosine.
      c = K::rsqrt(K::fma(-t, t, T(1)));
    }
  }
  *es = e;

  // 10. Sine-like entry.
  const T sigma = sinh_out ? t * c : t;
  T sr, si = T(0);
  if constexpr (Cplx) {
    sr = rr * sigma;
    si = ri * sigma;
  } else {
    // A sign change only (the zero-a21 cases multiply by a signed zero).
    sr = rotate ? K::flipsign(sigma, ar) : rr * sigma;
  }
  *ch = c;
  *shr = sr;
  if constexpr (Cplx) *shi = si;
  *th = t;

  // 11. Status bits of the sine-like entries.
  if (rotate) {
    if (ar != T(0) && K::abs(sr) < K::norm) info |= 16;
    if constexpr (Cplx) {
      if (ai != T(0) && K::abs(si) < K::norm) info |= 32;
    }
  }
  return info;
}

}  // namespace qzt::kern

#endif  // QZT_LJV2_HPP
