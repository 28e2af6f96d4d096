// qzt_kern_body.h: the type the 2x2 kernels compute in for each entry type.
// The binary128 entries keep their __float128 arguments and run the body on
// crmath's value type crq::q128: the same bits and the same results, in
// integer arithmetic instead of the platform's soft-float routines.  The
// arguments are read and written through q128 pointers (q128 may alias any
// object).
#ifndef QZT_KERN_BODY_H
#define QZT_KERN_BODY_H

#include "q128.h"

namespace qzt::kern {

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
