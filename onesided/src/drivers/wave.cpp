// The pivot rows of a sequential sweep in flight together.  See wave.h.
#include "wave.h"

#include <cfenv>
#include <new>

#include "lanes.h"
#include "nrmf.h"
#include "pair_util.h"
#include "osj_drv.h"
#include "pass.h"
#include "rot_core.h"
#include "scalg.h"
#include "vrot.h"

namespace osj::wave {

namespace {

constexpr int kMaxBand = kBandRows;
constexpr int kRowsInFlight = 16;  // rows that take part in one pass
static_assert(kRowsInFlight <= pass::kMaxTasks);

}  // namespace

template <class W> struct Sweeper<W>::Row {
  int p = 0, qa = 0, qb = 0;  // pivot position and partner range
  int q = 0;                  // the partner of the pair in hand
  int done_q = 0;             // the last partner finished
  bool done = false;
  bool have = false;  // DOT is the scaled dot product of the pair in hand
  W dot{};
  // The pivot search of the next row, folded as this row finishes partners,
  // and the next row's pivot when it was taken before this row ended.
  drv::PivotSearch<R> search;
  int spec = 0;
  // This step: a pair finished its 2x2 step (KERN), with a rotation (ROT).
  bool kern = false, rot = false;
  R c = 1;
  W t{}, u{};
  int task = -1, next = 0;
  // Fused transformation: the factor and additive part of the deferred
  // column, and the row's own deferred-column buffer.
  R cdef = 1;
  W *w = nullptr, *ph = nullptr;
};

template <class W>
Sweeper<W>::Sweeper(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, R *SV, int *IX,
                    W *WORK, R *WORK2, bool fused, bool accurate)
    : M_(M), N_(N), LDG_(LDG), LDV_(LDV), JPOS_(JPOS), G_(G), V_(V), WORK_(WORK), SV_(SV),
      WORK2_(WORK2), IX_(IX), fused_(fused), accurate_(accurate), renorm_(accurate && !fused) {
  if (M < 1 || N < 2) return;
  int elim = 0;
  limit_ = scalg_limit<W>(M, true, elim);
  const std::size_t cols = static_cast<std::size_t>(N) + (fused ? kMaxBand : 0);
  // The copy a band is undone from holds up to all of G: large problems
  // take their pairs one at a time rather than a second gigabyte.
  if (static_cast<double>(M) * static_cast<double>(cols) * sizeof(W) > 0x1p30) return;
  try {
    snap_.resize(static_cast<std::size_t>(M) * cols);
    snap_cols_.resize(N);
    snap_sv_.resize(N);
    snap_ix_.resize(N);
    snap_w2_.resize(N);
    if (fused) ph_.resize(static_cast<std::size_t>(M) * kRowsInFlight);
    vrow_.resize(kMaxBand);
    for (auto &v : vrow_) v.reserve(N);
    vlog_.reserve(static_cast<std::size_t>(N) * 4);
  } catch (const std::bad_alloc &) {
    return;  // the caller takes the pairs one at a time
  }
  ok_ = true;
}

template <class W>
void Sweeper<W>::save(Stage st, int p0, int p1) {
  const int N = N_;
  int nc = 0;
  auto take = [&](int a, int b) {
    for (int k = a; k <= b; ++k) snap_cols_[nc++] = IX_[k - 1] - 1;
  };
  if (st == Stage::pos) {
    take(p0, JPOS_);
  } else if (st == Stage::mix) {
    take(p0, p1 - 1);
    take(JPOS_ + 1, N);
  } else {
    take(p0, N);
  }
  snap_cols_.resize(nc);
  const std::size_t m = static_cast<std::size_t>(M_);
  for (int k = 0; k < nc; ++k) {
    const W *src = G_ + at(0, snap_cols_[k], LDG_);
    std::copy(src, src + m, snap_.data() + k * m);
  }
  if (fused_)
    for (int p = p0; p < p1; ++p) {
      const W *src = WORK_ + at(0, p - 1, M_);
      std::copy(src, src + m, snap_.data() + (nc + p - p0) * m);
    }
  std::copy(SV_, SV_ + N, snap_sv_.data());
  std::copy(IX_, IX_ + N, snap_ix_.data());
  if (fused_) std::copy(WORK2_, WORK2_ + N, snap_w2_.data());
}

template <class W>
void Sweeper<W>::restore(int p0, int p1) {
  const int nc = static_cast<int>(snap_cols_.size());
  const std::size_t m = static_cast<std::size_t>(M_);
  for (int k = 0; k < nc; ++k)
    std::copy(snap_.data() + k * m, snap_.data() + (k + 1) * m, G_ + at(0, snap_cols_[k], LDG_));
  if (fused_)
    for (int p = p0; p < p1; ++p)
      std::copy(snap_.data() + (nc + p - p0) * m, snap_.data() + (nc + p - p0 + 1) * m,
                WORK_ + at(0, p - 1, M_));
  std::copy(snap_sv_.begin(), snap_sv_.end(), SV_);
  std::copy(snap_ix_.begin(), snap_ix_.end(), IX_);
  if (fused_) std::copy(snap_w2_.begin(), snap_w2_.end(), WORK2_);
  snap_cols_.resize(N_);
}

template <class W>
bool Sweeper<W>::band(Stage st, int p0, int p1, const W &tolin, R &gmax, std::int64_t &changes,
                      std::int64_t &nrot, R &hmax) {
  const int N = N_, M = M_, JPOS = JPOS_;
  const int nrows = p1 - p0;
  if (!ok_ || nrows < 1 || nrows > kMaxBand) return false;
  const R tol = pu::re(tolin);
  // The pair routines' own checks of these fail every pair: left to them.
  if (tol < 0 || gmax < 0) return false;
  const int e = (st == Stage::pos) ? JPOS : N;  // last position of the pivot search
  auto has_pivot = [&](int p) { return st == Stage::neg || (st == Stage::pos && p >= 2); };
  auto col = [&](int pos) { return G_ + at(0, IX_[pos - 1] - 1, LDG_); };

  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  save(st, p0, p1);
  for (int r = 0; r < nrows; ++r) vrow_[r].clear();
  std::int64_t lc = 0, lr = 0;
  R lh = hmax, bmax = gmax;
  auto abort = [&]() {
    restore(p0, p1);
    for (int r = 0; r < nrows; ++r) vrow_[r].clear();
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return false;
  };
  auto exchange = [&](int p, int r) {
    drv::exchange_positions(p, r, SV_, IX_);
    ++lc;
  };

  Row rows[kMaxBand];
  for (int r = 0; r < nrows; ++r) {
    Row &w = rows[r];
    w.p = p0 + r;
    w.qa = (st == Stage::mix) ? JPOS + 1 : w.p + 1;
    w.qb = e;
    w.q = w.qa;
    w.done_q = w.qa - 1;
  }
  auto start = [&](int r) {
    Row &w = rows[r];
    if (fused_) {
      w.cdef = WORK2_[w.p - 1];
      w.w = WORK_ + at(0, w.p - 1, M);
      w.ph = ph_.data() + static_cast<std::size_t>(r % kRowsInFlight) * static_cast<std::size_t>(M);
    }
  };

  // The first row's pivot, as the plain order takes it.
  if (has_pivot(p0)) {
    const int bp = drv::pivot_position(p0, e, SV_);
    if (bp > p0) exchange(p0, bp);
  }
  start(0);

  // The next row's pivot search takes the norm at the partner row r has
  // just finished, final for row r; at the row's end it checks the pivot
  // taken early.
  auto fold = [&](int r) -> bool {
    Row &w = rows[r];
    const int p = w.p, q = w.q;
    if (r + 1 < nrows && has_pivot(p + 1)) {
      w.search.fold(q, SV_[q - 1]);
      if (q == w.qb && w.spec != 0 && w.spec != (w.search.pos > p + 1 ? w.search.pos : p + 1))
        return false;
    }
    return true;
  };

  // The 2x2 step of the pair in hand of row r, from its dot product.
  auto kernel = [&](int r) -> bool {
    Row &w = rows[r];
    const int p = w.p, q = w.q;
    const bool hyp = p <= JPOS && JPOS < q;
    pu::Decision<W> d;
    const int k = pu::decide<W>(hyp, !renorm_, SV_[p - 1], SV_[q - 1], w.dot, tol, d);
    // A dot product, Gram entry or kernel that fails is left to the pairs
    // one at a time, which take the two norms afresh and try again
    // (pu::Retry) or stop.
    if (k == pu::kNotFinite || k == pu::kGramFailed) return false;
    // A norm whose formula cancels is taken afresh from its rotated column,
    // which the pairs one at a time do.
    if (d.fresh != 0) return false;
    W tout = pu::make<W>(0, 0);
    int status = 0;
    if (k == pu::kKernel) {
      tout = d.a21;
      if (d.w < 0) return false;
      const R cn = w.cdef * d.c;
      if (d.w > 0) {
        status = d.w + 1;
        if (!renorm_) {
          SV_[p - 1] = d.np;
          SV_[q - 1] = d.nq;
        }
        w.rot = true;
        w.c = d.c;
        w.t = d.t;
        w.u = core::ufac(d.t, hyp);
        if (fused_) w.cdef = cn;
        vrow_[r].push_back({IX_[p - 1] - 1, IX_[q - 1] - 1, d.c, d.t, w.u});
      } else {
        status = 1;
      }
    }
    if (status >= 2) {
      ++lc;
      ++lr;
    }
    if (hyp) {
      const R ta = fabs_(pu::re(tout));
      lh = lh > ta ? lh : ta;
    }
    w.kern = true;
    w.done_q = q;
    return renorm_ || fold(r);
  };

  pass::Task<W> tasks[kRowsInFlight];
  int lo = 0, next = 1;
  for (;;) {
    bool moved = false;
    for (int r = lo; r < next; ++r) {
      Row &w = rows[r];
      w.kern = w.rot = false;
      if (w.have) {
        if (!kernel(r)) return abort();
        moved = true;
      }
    }
    // The tasks of the pass, row by row.
    int nt = 0;
    // WHAT: 1 the column work, 2 the next dot product, 3 both.
    auto add_task = [&](int r, int what) -> bool {
      Row &w = rows[r];
      pass::Task<W> t;
      int f = 0;
      W *gp = col(w.p);
      if (w.kern && (what & 1)) {
        if (w.rot) {
          f |= fused_ ? pass::TUPD : pass::ROT;
          t.x = fused_ ? w.w : gp;
          t.y = col(w.q);
          t.h = fused_ ? w.ph : nullptr;
          t.c = w.c;
          t.t = w.t;
          t.u = w.u;
        }
        if (fused_ && w.q == N) {
          f |= pass::WB;
          t.x = w.w;
          t.p = gp;
          t.cn = w.cdef;
        }
      }
      const int nq = w.kern ? w.q + 1 : w.q;
      const bool ready = r == 0 || rows[r - 1].done_q >= nq;
      w.next = 0;
      if ((what & 2) && nq <= w.qb && ready) {
        if (!(SV_[nq - 1] > 0) || !(SV_[w.p - 1] > 0)) return false;
        f |= pass::CHAIN;
        t.z = col(nq);
        // The dividing mode divides by the norms, the other multiplies by
        // their reciprocals.
        t.rz = accurate_ ? SV_[nq - 1] : R(1) / SV_[nq - 1];
        t.rx = accurate_ ? SV_[w.p - 1] : R(1) / SV_[w.p - 1];
        if (fused_) {
          f |= pass::FORM;
          t.x = w.w;
          t.p = gp;
          t.h = w.ph;
          t.cn = w.cdef;
        } else {
          t.x = gp;
        }
        w.next = nq;
      }
      w.task = -1;
      if (f != 0) {
        t.flags = f;
        tasks[nt] = t;
        w.task = nt++;
      }
      return true;
    };
    // With the norms taken afresh after every rotation (the accurate mode
    // of xTRNSF) the rotations go in a pass of their own, then the norms of
    // the rotated columns, then the dot products in a second pass.
    auto run_tasks = [&]() -> bool {
      if (nt == 0) return true;
      bool nan = false;
      const R mx = pass::run<W>(M, tasks, nt, nan, accurate_);
      // A NaN, or an entry above the limit (the plain order would rescale
      // G right after the pair that wrote it): undone.
      if (nan || mx > limit_) return false;
      if (mx > bmax) bmax = mx;
      moved = true;
      return true;
    };
    if (renorm_) {
      for (int r = lo; r < next; ++r)
        if (!add_task(r, 1)) return abort();
      if (!run_tasks()) return abort();
      nt = 0;
      const W *cols[2 * kRowsInFlight];
      int pos[2 * kRowsInFlight], nc = 0;
      for (int r = lo; r < next; ++r)
        if (rows[r].rot)
          for (int x : {rows[r].p, rows[r].q}) {
            pos[nc] = x;
            cols[nc++] = col(x);
          }
      R nrm[2 * kRowsInFlight];
      nrmf_cols<W>(M, nc, cols, nrm);
      for (int j = 0; j < nc; ++j) SV_[pos[j] - 1] = nrm[j];
      for (int r = lo; r < next; ++r)
        if (rows[r].kern && !fold(r)) return abort();
    }
    // Every column is taken before the next row's pivot exchange below, which
    // may name a column that a pair of this pass rotates by its old position.
    const int what = renorm_ ? 2 : 3;
    for (int r = lo; r < next; ++r)
      if (!add_task(r, what)) return abort();
    // The next row starts once the row before is done with its first
    // partner (and, in the block order, its pivot is known or taken).
    if (next < nrows && next - lo < kRowsInFlight) {
      Row &pr = rows[next - 1], &nw = rows[next];
      if (pr.done_q >= nw.qa) {
        bool go = true;
        int target = nw.p;
        if (has_pivot(nw.p)) {
          if (pr.search.pos > nw.p) target = pr.search.pos;
          if (pr.done_q < pr.qb) {
            // Taken early only when the best of the final norms is above
            // every norm still to change (quiet comparisons: no flag).
            go = pr.search.pos > 0;
            for (int i = pr.done_q + 1; go && i <= e; ++i)
              go = __builtin_isless(SV_[i - 1], pr.search.best);
            if (go) pr.spec = target;
          }
        }
        if (go) {
          if (target > nw.p) exchange(nw.p, target);
          start(next);
          if (!add_task(next, what)) return abort();
          ++next;
          moved = true;
        }
      }
    }
    if (!run_tasks()) return abort();
    for (int r = lo; r < next; ++r) {
      Row &w = rows[r];
      if (w.kern && w.q == w.qb) w.done = true;
      if (w.next != 0) {
        w.q = w.next;
        w.dot = tasks[w.task].dot;
        w.have = true;
      } else {
        if (w.kern) ++w.q;
        w.have = false;
      }
    }
    while (lo < nrows && rows[lo].done) ++lo;
    if (lo == nrows) break;
    if (!moved) return abort();  // cannot happen: a row always can go on
  }

  // V's rotations, row after row of the band (the plain order).
  vlog_.clear();
  for (int r = 0; r < nrows; ++r)
    vlog_.insert(vlog_.end(), vrow_[r].begin(), vrow_[r].end());
  drv::apply_vrots<W>(N, V_, LDV_, vlog_);
  for (int r = 0; r < nrows; ++r) vrow_[r].clear();
  if (fused_)
    for (int r = 0; r < nrows; ++r) WORK2_[rows[r].p - 1] = rows[r].cdef;
  snap_cols_.resize(N);
  gmax = bmax;
  changes += lc;
  nrot += lr;
  hmax = lh;
  return true;
}

template class Sweeper<float>;
template class Sweeper<double>;
template class Sweeper<cplx<float>>;
template class Sweeper<cplx<double>>;

}  // namespace osj::wave
