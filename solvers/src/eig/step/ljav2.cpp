// ?LJAV2: the hyperbolic 2x2 wrapper of ?TRANA.  See step.h.  The kernel
// clamps |tanh| to the bound given in CH (mode 1: sinh, -1: tanh); the new
// diagonal entries are th*|A21| + A11 and th*|A21| + A22, one fused
// multiply-add each, with the kernel's (possibly clamped) tanh th.
#include "kernels.h"
#include "step.h"

namespace tsj {

template <class W>
void ljav2(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> &ch, W &sh, int &info) {
  using R = real_t<W>;
  int mode = info == 0 ? 1 : -1;
  R th = ch;
  const int r = kern<W>::hv(a11, a22, a21, ch, sh, th, mode);
  if (r < 0) {
    info = r;
    return;
  }
  info = r & 3;
  if (ch == 1 && is_zero(sh)) {
    info |= 4;
    return;
  }
  const R m = modulus(a21);
  a11 = fp<R>::fma(th, m, a11);
  a22 = fp<R>::fma(th, m, a22);
}

#define QZT_LJAV2_INST(W) \
  template void ljav2<W>(real_t<W> &, real_t<W> &, const W &, real_t<W> &, W &, int &);
QZT_TSJ_EACH_W(QZT_LJAV2_INST)

}  // namespace tsj
