// cx.h: the complex element of every layer: the real part followed by the
// imaginary part, as in the binary data sets.  Arithmetic is not defined
// here: each family forms complex products and sums in the order its
// routines prescribe (with or without fused multiply-adds).
#ifndef QZT_CX_H
#define QZT_CX_H

namespace qzt {

template <class R>
struct cx {
  R re, im;
};

}  // namespace qzt

#endif  // QZT_CX_H
