// vrot.h: rotations of V logged by the sweep drivers and applied later
// (internal).  V does not feed back into any decision of a sweep, so its
// rotations can wait: applied in their order, every entry of V goes through
// exactly the operations of the plain order,
//   X = c*upd(X, Y, t),  Y = c*upd(Y, X, u)   (rot_core.h)
// on the columns a (X) and b (Y).  They are applied a block of V's rows at a
// time, so that the blocks of all the columns stay in cache while every
// logged rotation passes over them; a run of rotations that share column a
// keeps a's block in registers.
#ifndef OSJ_VROT_H
#define OSJ_VROT_H

#include <vector>

#include "lanes.h"
#include "rot_core.h"

namespace osj::drv {

template <class W> struct VRot {
  int a, b;  // columns of V (0-based)
  real_t<W> c;
  W t, u;
};

// One rotation over N entries of the columns X and Y.
template <class W>
inline void rot_cols(int n, W *x, W *y, real_t<W> c, const W &t, const W &u) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  const V vc = Lw::bc(c);
  const typename Lw::Tan vt = Lw::tan(t), vu = Lw::tan(u);
  int i = 0;
  for (; i + Lw::n <= n; i += Lw::n) {
    const V p = Lw::load(x + i), q = Lw::load(y + i);
    Lw::store(x + i, Lw::cmul(vc, Lw::upd(p, q, vt)));
    Lw::store(y + i, Lw::cmul(vc, Lw::upd(q, p, vu)));
  }
  for (; i < n; ++i) {
    const W p = x[i], q = y[i];
    x[i] = core::cmul(c, core::upd(p, q, t));
    y[i] = core::cmul(c, core::upd(q, p, u));
  }
}

template <class W>
void apply_vrots(int n, W *v, int ldv, const std::vector<VRot<W>> &log) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  constexpr int cn = Lw::n, kc = 4, bw = kc * cn;
  const std::size_t nr = log.size();
  int i0 = 0;
  for (; i0 + bw <= n; i0 += bw) {
    for (std::size_t k = 0; k < nr;) {
      const int a = log[k].a;
      W *xp = v + at(i0, a, ldv);
      V x[kc];
      for (int j = 0; j < kc; ++j) x[j] = Lw::load(xp + j * cn);
      for (; k < nr && log[k].a == a; ++k) {
        const VRot<W> &o = log[k];
        W *yp = v + at(i0, o.b, ldv);
        const V c = Lw::bc(o.c);
        const typename Lw::Tan t = Lw::tan(o.t), u = Lw::tan(o.u);
        for (int j = 0; j < kc; ++j) {
          const V p = x[j], q = Lw::load(yp + j * cn);
          x[j] = Lw::cmul(c, Lw::upd(p, q, t));
          Lw::store(yp + j * cn, Lw::cmul(c, Lw::upd(q, p, u)));
        }
      }
      for (int j = 0; j < kc; ++j) Lw::store(xp + j * cn, x[j]);
    }
  }
  if (i0 < n)
    for (const VRot<W> &o : log)
      rot_cols<W>(n - i0, v + at(i0, o.a, ldv), v + at(i0, o.b, ldv), o.c, o.t, o.u);
}

}  // namespace osj::drv

#endif  // OSJ_VROT_H
