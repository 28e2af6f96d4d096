// ?LJAU2: the trigonometric 2x2 wrapper of ?TRANA.  See step.h.  The new
// diagonal entries are the kernel's eigenvalues l1, l2 (the one continuing
// A11 first) times 2^es; the kernel's non-negative status bits are dropped.
#include "kernels.h"
#include "step.h"

namespace tsj {

template <class W>
void ljau2(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> &cs, W &sn, int &info) {
  using R = real_t<W>;
  int es = info & 1;
  R l1 = 0, l2 = 0;
  const int r = kern<W>::ev(a11, a22, a21, cs, sn, l1, l2, es);
  if (r < 0) {
    info = r;
    return;
  }
  if (cs == 1 && is_zero(sn)) {
    info |= 4;
    return;
  }
  a11 = scal2(l1, es);
  a22 = scal2(l2, es);
}

#define QZT_LJAU2_INST(W) \
  template void ljau2<W>(real_t<W> &, real_t<W> &, const W &, real_t<W> &, W &, int &);
QZT_TSJ_EACH_W(QZT_LJAU2_INST)

}  // namespace tsj
