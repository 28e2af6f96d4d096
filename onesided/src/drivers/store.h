// store.h: the sweep drivers' own copies of G, V and WORK (internal), and
// the entry that both drivers share.
//
// A caller's arrays have the leading dimensions it chose and the alignment
// of its allocator: a column may straddle cache lines at every vector
// access, and a leading dimension that is a multiple of a large power of two
// maps every column to the same few cache sets.  The drivers therefore copy
// G in once (V and WORK are not read on entry), run their sweeps on columns
// that start on a 64-byte boundary, with a leading dimension of an odd
// number of cache lines for G and V (WORK keeps its leading dimension M),
// and copy the three out once, whatever the outcome.  No value changes:
// the copies move bytes.  When the space cannot be had the caller's arrays
// are used as they are.
#ifndef OSJ_STORE_H
#define OSJ_STORE_H

#include <algorithm>
#include <cstddef>
#include <new>

#include "osj_drv.h"
#include "osj_types.h"

namespace osj::drv {

template <class W> class Store {
 public:
  Store(int M, int N, W *G, int LDG, W *V, int LDV, W *WORK)
      : M_(M), N_(N), G_(G), V_(V), W_(WORK), ldg_(LDG), ldv_(LDV), g_(G), v_(V), w_(WORK),
        lg_(LDG), lv_(LDV) {
    if (M < 1 || N < 1) return;
    const long long lg = ld_for(M), lv = ld_for(N);
    // Large problems keep the caller's arrays: no second gigabyte per array.
    constexpr long long cap = 1LL << 30;
    if (lg > 0x7fffffff || lv > 0x7fffffff ||
        lg * N * static_cast<long long>(sizeof(W)) > cap ||
        lv * N * static_cast<long long>(sizeof(W)) > cap)
      return;
    W *g = alloc(static_cast<std::size_t>(lg) * static_cast<std::size_t>(N));
    W *v = g ? alloc(static_cast<std::size_t>(lv) * static_cast<std::size_t>(N)) : nullptr;
    W *w = v ? alloc(static_cast<std::size_t>(M) * static_cast<std::size_t>(N)) : nullptr;
    if (w == nullptr) {
      release(g);
      release(v);
      return;
    }
    own_ = true;
    g_ = g;
    v_ = v;
    w_ = w;
    lg_ = static_cast<int>(lg);
    lv_ = static_cast<int>(lv);
    for (int j = 0; j < N; ++j) std::copy_n(G + at(0, j, LDG), M, g_ + at(0, j, lg_));
  }
  ~Store() {
    if (!own_) return;
    release(g_);
    release(v_);
    release(w_);
  }
  Store(const Store &) = delete;
  Store &operator=(const Store &) = delete;

  W *g() const { return g_; }
  W *v() const { return v_; }
  W *work() const { return w_; }
  int ldg() const { return lg_; }
  int ldv() const { return lv_; }

  // The three arrays back into the caller's (rows 1..M of G, 1..N of V).
  void out() {
    if (!own_) return;
    for (int j = 0; j < N_; ++j) {
      std::copy_n(g_ + at(0, j, lg_), M_, G_ + at(0, j, ldg_));
      std::copy_n(v_ + at(0, j, lv_), N_, V_ + at(0, j, ldv_));
    }
    std::copy_n(w_, static_cast<std::size_t>(M_) * static_cast<std::size_t>(N_), W_);
  }

 private:
  // An odd number of 64-byte lines holding at least n elements.
  static long long ld_for(int n) {
    constexpr long long line = 64 / sizeof(W);
    long long lines = (n + line - 1) / line;
    if (lines % 2 == 0) ++lines;
    return lines * line;
  }
  static W *alloc(std::size_t n) {
    return static_cast<W *>(::operator new(n * sizeof(W), std::align_val_t(64), std::nothrow));
  }
  static void release(W *p) {
    if (p != nullptr) ::operator delete(p, std::align_val_t(64), std::nothrow);
  }

  int M_, N_;
  W *G_, *V_, *W_;
  int ldg_, ldv_;
  W *g_, *v_, *w_;
  int lg_, lv_;
  bool own_ = false;
};

// BODY(G, LDG, V, LDV, WORK) on the drivers' own copies, which are then
// copied out; its result.
template <class W, class Body>
int on_copies(int M, int N, W *G, int LDG, W *V, int LDV, W *WORK, Body &&body) {
  Store<W> st(M, N, G, LDG, V, LDV, WORK);
  const int info = body(st.g(), st.ldg(), st.v(), st.ldv(), st.work());
  st.out();
  return info;
}

// The entry of both sweep drivers: the shared argument checks (check_args)
// over INFO, the outcome of the driver's own check of its option (the
// option itself when it passes); a failing check is returned.  Then NSWEEP,
// the sweep limit, becomes the sweep count (0), and N = 0 returns 0, as
// does LATE when nonzero (a check that counts from N >= 1 on).  Otherwise
// SWEEPS(G, LDG, V, LDV, WORK, NSWEEPMAX) runs on the drivers' copies
// (on_copies) and gives INFO.
template <class W, class Sweeps>
int enter(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, int &NSWEEP, W *WORK, int info,
          int late, Sweeps &&sweeps) {
  info = check_args(M, N, LDG, LDV, JPOS, NSWEEP, info);
  if (info < 0) return info;
  const int nsweepmax = NSWEEP;
  NSWEEP = 0;  // GS from here on
  if (N == 0) return 0;
  if (late != 0) return late;
  return on_copies(M, N, G, LDG, V, LDV, WORK, [&](W *g, int ldg, W *v, int ldv, W *work) {
    return sweeps(g, ldg, v, ldv, work, nsweepmax);
  });
}

}  // namespace osj::drv

#endif  // OSJ_STORE_H
