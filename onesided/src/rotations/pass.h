// pass.h: one pass over the rows of several independent column tasks
// (internal to the one-sided solvers).  A task is the column work of one
// pair of a pivot row, as the pair transformations define it:
//   ROT    X = c*upd(X, Y, t), Y = c*upd(Y, X, u)          (xTRNSF's rotation)
//   TUPD   W = c*upd(W, Y, t), Y = c*upd(Y, H, u)          (xTRUTI's update,
//          H the deferred column of the pair)
//   FORM   H = defer(P, cn, W)                             (the next deferred column)
//   CHAIN  S accumulates conj(Z(i)*rz) * (X(i)*rx), or with H in place of X
//          (FORM, or a fused task), in index order        (the next dot product)
//   WB     P = defer(P, cn, W)                             (xTRUTI's write-back)
// each row i's right-hand sides taken before its entries are written, in
// the order listed.  The pass goes over the rows a chunk at a time and does
// the tasks in their order within every chunk, so the strictly ordered
// accumulations of all tasks are in flight together, and a task may read a
// column that an earlier task of the pass writes (it sees the new values,
// row by row).  Every value written by ROT, TUPD and WB raises the task's
// maximum magnitude (complex: the larger part); a NaN written is noted
// instead.
#ifndef OSJ_PASS_H
#define OSJ_PASS_H

#include "lanes.h"
#include "rot_core.h"
#include "sdp_core.h"

namespace osj::pass {

enum : int { ROT = 1, TUPD = 2, FORM = 4, CHAIN = 8, WB = 16 };

// The most tasks one pass takes.
inline constexpr int kMaxTasks = 64;

template <class W> struct Task {
  using R = real_t<W>;
  int flags = 0;
  W *x = nullptr;        // ROT: the pivot column; TUPD, FORM, WB: the additive part W
  W *y = nullptr;        // ROT, TUPD: the partner column
  W *h = nullptr;        // TUPD: the deferred column (read); FORM: written; CHAIN reads it
  W *p = nullptr;        // FORM, WB: the stored pivot column (WB writes it)
  const W *z = nullptr;  // CHAIN: the conjugated column
  R c = 1;
  W t{}, u{};
  R cn = 1;  // FORM and WB factor
  R rz = 1, rx = 1;  // CHAIN: the reciprocals of the two norms (with DIV, the norms)
  // out
  W dot{};
};

namespace detail {

// Rows [I0, I1) of a task's column work (all but CHAIN), I1 - I0 a multiple
// of the chunk, with the operations of its flags F; LM is raised by every
// magnitude written.
template <class W, int F>
inline void writes(Task<W> &k, int i0, int i1, typename lanes::L<W>::V &lm) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  constexpr int n = Lw::n;
  W *const x = k.x, *const y = k.y, *const h = k.h, *const p = k.p;
  const V c = Lw::bc(k.c), cn = Lw::bc(k.cn);
  const typename Lw::Tan t = Lw::tan(k.t), u = Lw::tan(k.u);
  V m = lm;
  for (int i = i0; i < i1; i += n) {
    if constexpr ((F & ROT) != 0) {
      const V a = Lw::load(x + i), b = Lw::load(y + i);
      const V nx = Lw::cmul(c, Lw::upd(a, b, t));
      const V ny = Lw::cmul(c, Lw::upd(b, a, u));
      Lw::store(x + i, nx);
      Lw::store(y + i, ny);
      m = Lw::maxv(Lw::maxv(Lw::absv(nx), Lw::absv(ny)), m);
    }
    V wv = Lw::bc(0);
    if constexpr ((F & TUPD) != 0) {
      const V a = Lw::load(x + i), b = Lw::load(y + i), hh = Lw::load(h + i);
      wv = Lw::cmul(c, Lw::upd(a, b, t));
      const V ny = Lw::cmul(c, Lw::upd(b, hh, u));
      Lw::store(x + i, wv);
      Lw::store(y + i, ny);
      m = Lw::maxv(Lw::maxv(Lw::absv(wv), Lw::absv(ny)), m);
    } else if constexpr ((F & (FORM | WB)) != 0) {
      wv = Lw::load(x + i);
    }
    if constexpr ((F & FORM) != 0) Lw::store(h + i, Lw::defer(Lw::load(p + i), cn, wv));
    if constexpr ((F & WB) != 0) {
      const V g = Lw::defer(Lw::load(p + i), cn, wv);
      Lw::store(p + i, g);
      m = Lw::maxv(Lw::absv(g), m);
    }
  }
  lm = m;
}

template <class W>
inline void writes_any(Task<W> &k, int i0, int i1, typename lanes::L<W>::V &lm) {
  switch (k.flags & ~CHAIN) {
    case ROT: writes<W, ROT>(k, i0, i1, lm); break;
    case TUPD: writes<W, TUPD>(k, i0, i1, lm); break;
    case TUPD | FORM: writes<W, TUPD | FORM>(k, i0, i1, lm); break;
    case FORM: writes<W, FORM>(k, i0, i1, lm); break;
    case WB: writes<W, WB>(k, i0, i1, lm); break;
    case TUPD | WB: writes<W, TUPD | WB>(k, i0, i1, lm); break;
    default: break;
  }
}

// Scalar rows (the tail) of one task, the same operations in the same order.
template <class W>
inline void note(real_t<W> &mx, bool &nan, W v) {
  nan = nan || core::isnan_(v);
  const real_t<W> a = core::mag(v);
  if (a > mx) mx = a;
}

template <class W>
inline void rows_scalar(int i0, int m, Task<W> &k, W &acc, real_t<W> &mx, bool &nan,
                        bool div) {
  const int f = k.flags;
  for (int i = i0; i < m; ++i) {
    W piv{}, wv{};
    if (f & ROT) {
      const W a = k.x[i], b = k.y[i];
      const W nx = core::cmul(k.c, core::upd(a, b, k.t)), ny = core::cmul(k.c, core::upd(b, a, k.u));
      k.x[i] = nx;
      k.y[i] = ny;
      note(mx, nan, nx);
      note(mx, nan, ny);
      piv = nx;
    }
    if (f & TUPD) {
      const W a = k.x[i], b = k.y[i], hh = k.h[i];
      wv = core::cmul(k.c, core::upd(a, b, k.t));
      const W ny = core::cmul(k.c, core::upd(b, hh, k.u));
      k.x[i] = wv;
      k.y[i] = ny;
      note(mx, nan, wv);
      note(mx, nan, ny);
    } else if (f & (FORM | WB)) {
      wv = k.x[i];
    }
    if (f & FORM) {
      piv = core::defer(k.p[i], k.cn, wv);
      k.h[i] = piv;
    } else if ((f & CHAIN) && !(f & ROT)) {
      piv = k.x[i];
    }
    if (f & CHAIN) {
      if (div)
        dot::acc(acc, dot::divr(k.z[i], k.rz), dot::divr(piv, k.rx));
      else
        dot::acc(acc, dot::mulr(k.z[i], k.rz), dot::mulr(piv, k.rx));
    }
    if (f & WB) {
      const W g = core::defer(k.p[i], k.cn, wv);
      k.p[i] = g;
      note(mx, nan, g);
    }
  }
}

// The dot products of one group over rows [I0, I1), a chunk at a time
// transposed so that lane j holds task j's accumulator.
template <class W, bool DIV, class G>
inline void chains(const G &l, int i0, int i1, typename lanes::L<W>::AccT &a) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  constexpr int n = Lw::n, T = Lw::T;
  for (int i = i0; i < i1; i += n) {
    V xv[T], zv[T];
    for (int j = 0; j < T; ++j) {
      xv[j] = Lw::load(l.x[j] + i);
      zv[j] = Lw::load(l.z[j] + i);
    }
    Lw::transpose(xv);
    Lw::transpose(zv);
    for (int j = 0; j < T; ++j) {
      xv[j] = DIV ? Lw::divv(xv[j], l.rx) : Lw::scale(xv[j], l.rx);
      zv[j] = DIV ? Lw::divv(zv[j], l.rz) : Lw::scale(zv[j], l.rz);
    }
    Lw::chaint(a, zv, xv);
  }
}

// Two groups' dot products side by side: two independent chains in flight.
template <class W, bool DIV, class G>
inline void chains2(const G &l0, const G &l1, int i0, int i1, typename lanes::L<W>::AccT &a0,
                    typename lanes::L<W>::AccT &a1) {
  using Lw = lanes::L<W>;
  constexpr int n = Lw::n;
  for (int i = i0; i < i1; i += n) {
    chains<W, DIV>(l0, i, i + n, a0);
    chains<W, DIV>(l1, i, i + n, a1);
  }
}

}  // namespace detail

// Runs the NT tasks (at most kMaxTasks) over rows 0..M-1 and returns the
// largest magnitude written (0 when nothing is written); NAN is set when a
// NaN is written in the last rows that do not fill a chunk (in the chunks a
// NaN is not looked for: it can only come from an infinite entry, which
// raises the maximum to infinity).  DOT is a task's accumulation when CHAIN
// is set: its second column is H after FORM (or when H is set), else X
// (after ROT).  The dot products multiply the entries by RZ and RX, or with
// DIV divide them by RZ and RX (the norms themselves).
//
// The tasks go in groups of as many as a vector has lanes.  A block of rows
// at a time, each task of a group does its column work in order, then the
// group's dot products take the block, a chunk at a time transposed so
// that lane j holds task j's accumulator (the lane of a task without one
// repeats another lane's terms, so that no lane computes anything new).
// When no task of the next group writes a column that this group's dot
// products read, the next group's column work goes first and the two
// groups' dot products run side by side (the values they read are the
// same).
template <class W, bool DIV>
real_t<W> run_impl(int m, Task<W> *tasks, int nt, bool &nan) {
  using Lw = lanes::L<W>;
  using V = typename Lw::V;
  using R = real_t<W>;
  constexpr int n = Lw::n, T = Lw::T;
  constexpr int blk = 16 * n;
  const int ng = (nt + T - 1) / T;
  typename Lw::AccT acc[kMaxTasks / T + 1];
  struct Lanes {
    const W *x[T], *z[T];
    V rx, rz;  // lane j: task j's reciprocal
    bool any;
  } gl[kMaxTasks / T + 1];
  for (int g = 0; g < ng; ++g) {
    acc[g] = Lw::acct();
    int first = -1;
    for (int j = 0; j < T && first < 0; ++j) {
      const int k = g * T + j;
      if (k < nt && (tasks[k].flags & CHAIN)) first = k;
    }
    Lanes &l = gl[g];
    l.any = first >= 0;
    if (!l.any) continue;
    alignas(32) R rx[sizeof(V) / sizeof(R)], rz[sizeof(V) / sizeof(R)];
    constexpr int per = static_cast<int>(sizeof(V) / sizeof(R)) / T;  // parts per element
    for (int j = 0; j < T; ++j) {
      int k = g * T + j;
      if (!(k < nt && (tasks[k].flags & CHAIN))) k = first;
      const Task<W> &t = tasks[k];
      l.x[j] = (t.flags & FORM) || t.h != nullptr ? t.h : t.x;
      l.z[j] = t.z;
      for (int e = 0; e < per; ++e) {
        rx[j * per + e] = t.rx;
        rz[j * per + e] = t.rz;
      }
    }
    l.rx = Lw::load(reinterpret_cast<const W *>(rx));
    l.rz = Lw::load(reinterpret_cast<const W *>(rz));
  }
  // Whether group g + 1 may go together with group g: both have dot
  // products, and no task of g + 1 writes a column that g's read.
  bool pair[kMaxTasks / T + 1] = {};
  for (int g = 0; g + 1 < ng; ++g) {
    if (!gl[g].any || !gl[g + 1].any) continue;
    bool clash = false;
    const int kend = (g + 2) * T < nt ? (g + 2) * T : nt;
    for (int k = (g + 1) * T; k < kend && !clash; ++k) {
      const Task<W> &t = tasks[k];
      const int f = t.flags;
      const W *w[4] = {nullptr, nullptr, nullptr, nullptr};
      if (f & (ROT | TUPD)) {
        w[0] = t.x;
        w[1] = t.y;
      }
      if (f & FORM) w[2] = t.h;
      if (f & WB) w[3] = t.p;
      for (const W *c : w)
        if (c != nullptr)
          for (int j = 0; j < T; ++j) clash = clash || c == gl[g].x[j] || c == gl[g].z[j];
    }
    pair[g] = !clash;
  }
  V lm = Lw::bc(0);
  const int mv = m - m % n;
  for (int i0 = 0; i0 < mv; i0 += blk) {
    const int i1 = mv - i0 < blk ? mv : i0 + blk;
    for (int g = 0; g < ng; ++g) {
      const int kend = (g + 1) * T < nt ? (g + 1) * T : nt;
      for (int k = g * T; k < kend; ++k) detail::writes_any<W>(tasks[k], i0, i1, lm);
      if (!gl[g].any) continue;
      if (pair[g]) {
        const int kend2 = (g + 2) * T < nt ? (g + 2) * T : nt;
        for (int k = kend; k < kend2; ++k) detail::writes_any<W>(tasks[k], i0, i1, lm);
        detail::chains2<W, DIV>(gl[g], gl[g + 1], i0, i1, acc[g], acc[g + 1]);
        ++g;
      } else {
        detail::chains<W, DIV>(gl[g], i0, i1, acc[g]);
      }
    }
  }
  R mx = mv > 0 ? Lw::hmax(lm) : R(0);
  nan = false;
  for (int k = 0; k < nt; ++k) {
    Task<W> &t = tasks[k];
    W a = Lw::lane(acc[k / T], k % T);
    if (mv < m) detail::rows_scalar<W>(mv, m, t, a, mx, nan, DIV);
    t.dot = a;
  }
  return mx;
}

template <class W>
real_t<W> run(int m, Task<W> *tasks, int nt, bool &nan, bool div = false) {
  return div ? run_impl<W, true>(m, tasks, nt, nan) : run_impl<W, false>(m, tasks, nt, nan);
}

}  // namespace osj::pass

#endif  // OSJ_PASS_H
