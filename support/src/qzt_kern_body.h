// qzt_kern_body.h: the type the 2x2 kernels compute in for each entry type.
// The binary128 entries keep their __float128 arguments and run the body on
// crmath's value type crq::q128: the same bits and the same results, in
// integer arithmetic instead of the platform's soft-float routines.  The
// arguments are read and written through q128 pointers (q128 may alias any
// object).  Also the phase operands that the complex kernels share.
#ifndef QZT_KERN_BODY_H
#define QZT_KERN_BODY_H

#include "q128.h"
#include "qzt/fp.h"

namespace qzt::kern {

// The operands of the phase a21/|a21| of a complex entry (ar, ai) of
// magnitude alpha: the entry itself, or, when alpha is subnormal and so has
// lost digits, the entry scaled up exactly into the normal range with its
// magnitude formed again, so that the phase has modulus 1 to rounding.
template <class T> inline void phase_operands(T &ar, T &ai, T &alpha) {
  using K = fp<T>;
  if (K::nz(alpha) && K::subnormal(alpha)) {
    ar = K::scale(ar, K::digits);
    ai = K::scale(ai, K::digits);
    alpha = K::hypot(K::abs(ar), K::abs(ai));
  }
}

template <class T> struct body {
  using type = T;
  static const type *in(const T *p) { return p; }
  static type *out(T *p) { return p; }
};
template <> struct body<__float128> {
  using type = crq::q128;
  static const type *in(const __float128 *p) { return reinterpret_cast<const type *>(p); }
  static type *out(__float128 *p) { return reinterpret_cast<type *>(p); }
};

}  // namespace qzt::kern

#endif  // QZT_KERN_BODY_H
