// The steps of a step-parallel sweep in the fast mode.  See steps.h.
#include "steps.h"

#include <new>
#include <utility>

#include "lanes.h"
#include "nrmf.h"
#include "pair_util.h"
#include "pass.h"
#include "rot_core.h"

namespace osj::steps {

namespace {
constexpr int kRotsPerPass = 16;  // rotations of G in one pass
constexpr int kStepsLogged = 16;  // steps of V's rotations applied together
}

template <class W>
Stepper<W>::Stepper(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, R *SV,
                    const int *IX, int nsteps, int npairs, const int *TABLE, bool accurate)
    : M_(M), N_(N), LDG_(LDG), LDV_(LDV), JPOS_(JPOS), nsteps_(nsteps), npairs_(npairs), G_(G),
      V_(V), SV_(SV), IX_(IX), TABLE_(TABLE), accurate_(accurate) {
  if (M < 1 || N < 2 || nsteps < 1 || npairs < 1 || npairs > N / 2) return;
  // Every step of the table: positions in 1..N, no position twice.
  try {
    std::vector<int> seen(N + 1, 0);
    for (int s = 1; s <= nsteps; ++s)
      for (int i = 0; i < npairs; ++i) {
        const int *pq = TABLE + 2 * (static_cast<std::size_t>(s - 1) * npairs + i);
        for (int e = 0; e < 2; ++e) {
          if (pq[e] < 1 || pq[e] > N || seen[pq[e]] == s) return;
          seen[pq[e]] = s;
        }
      }
    pre_.resize(npairs);
    // A V beyond the second-level cache: its rotations of several steps
    // are applied together, a block of its rows at a time (vrot.h).
    defer_v_ = static_cast<double>(N) * N * sizeof(W) > 0x1p21;
    if (defer_v_) vlog_.reserve(static_cast<std::size_t>(npairs) * kStepsLogged);
  } catch (const std::bad_alloc &) {
    return;
  }
  ok_ = true;
}

// The scaled dot products of the NPAIRS pairs PQ (P then Q) in one pass;
// false, with nothing formed, when a norm is not positive (the pair path
// reports it).
template <class W>
bool Stepper<W>::dots(const int *pq, W *out) {
  const int np = npairs_;
  for (int i = 0; i < np; ++i)
    if (!(SV_[pq[2 * i + 1] - 1] > 0) || !(SV_[pq[2 * i] - 1] > 0)) return false;
  pass::Task<W> tasks[pass::kMaxTasks];
  for (int i0 = 0; i0 < np; i0 += pass::kMaxTasks) {
    const int nt = np - i0 < pass::kMaxTasks ? np - i0 : pass::kMaxTasks;
    for (int j = 0; j < nt; ++j) {
      const int p = pq[2 * (i0 + j)], q = pq[2 * (i0 + j) + 1];
      pass::Task<W> &t = tasks[j];
      t = pass::Task<W>();
      t.flags = pass::CHAIN;
      t.z = G_ + at(0, IX_[q - 1] - 1, LDG_);
      t.x = G_ + at(0, IX_[p - 1] - 1, LDG_);
      t.rz = accurate_ ? SV_[q - 1] : R(1) / SV_[q - 1];
      t.rx = accurate_ ? SV_[p - 1] : R(1) / SV_[p - 1];
    }
    bool nan = false;
    pass::run<W>(M_, tasks, nt, nan, accurate_);
    for (int j = 0; j < nt; ++j) out[i0 + j] = tasks[j].dot;
  }
  return true;
}

template <class W>
bool Stepper<W>::step(int k, int nk, int *PAIRS, R *WORK2, R tol0, R rchannel, R &hmax,
                      R &stepmax, std::int64_t &rots) {
  const int np = npairs_, JPOS = JPOS_;
  if (!ok_) return false;
  if (!have_ && !dots(PAIRS, pre_.data())) return false;
  have_ = false;
  // Every pair's 2x2 step first, without a side effect: a failure leaves
  // the step to the pair path.
  std::vector<pu::Decision<W>> dec(np);
  std::vector<int> kind(np);
  for (int i = 0; i < np; ++i) {
    const int p = PAIRS[2 * i], q = PAIRS[2 * i + 1];
    const bool hyp = p <= JPOS && JPOS < q;
    kind[i] = pu::decide<W>(hyp, !accurate_, SV_[p - 1], SV_[q - 1], pre_[i], tol0, dec[i]);
    // A failing pair goes to the pair path, which takes its two norms
    // afresh and tries again (pu::Retry) or reports the failure.
    if (kind[i] == pu::kNotFinite || kind[i] == pu::kGramFailed) return false;
    if (kind[i] == pu::kKernel && dec[i].w < 0) return false;
    // A norm whose formula cancels is taken afresh from its rotated column
    // by the pair path.
    if (kind[i] == pu::kKernel && dec[i].fresh != 0) return false;
  }

  // The pairs as the driver and xTRNSP take them; the rotations of G in
  // batches, and the next step's dot products in the pass that rotates the
  // later of their two columns.
  std::vector<pass::Task<W>> rot;
  std::vector<std::pair<int, int>> rotpos;  // their positions
  std::vector<int> batch(N_ + 1, -1);  // by position: the batch that rotates it
  R hm = hmax;
  std::int64_t nr = 0;
  for (int i = 0; i < np; ++i) {
    const int p = PAIRS[2 * i], q = PAIRS[2 * i + 1];
    const bool hyp = p <= JPOS && JPOS < q;
    const pu::Decision<W> &d = dec[i];
    W tol = pu::make<W>(0, 0);
    int s = 0;
    if (kind[i] == pu::kKernel) {
      tol = d.a21;
      s = d.w == 0 ? 1 : d.w + 1;
    }
    WORK2[i] = 0;
    if (s >= 2) {
      if (!accurate_) {
        SV_[p - 1] = d.np;
        SV_[q - 1] = d.nq;
      }
      pass::Task<W> t;
      t.flags = pass::ROT;
      t.x = G_ + at(0, IX_[p - 1] - 1, LDG_);
      t.y = G_ + at(0, IX_[q - 1] - 1, LDG_);
      t.c = d.c;
      t.t = d.t;
      t.u = core::ufac(d.t, hyp);
      batch[p] = batch[q] = static_cast<int>(rot.size()) / kRotsPerPass;
      rot.push_back(t);
      rotpos.emplace_back(p, q);
      // The pair's V columns: at once (no two pairs of a step share one),
      // or logged when V is too large for the cache.
      if (defer_v_)
        vlog_.push_back({IX_[p - 1] - 1, IX_[q - 1] - 1, d.c, d.t, t.u});
      else
        drv::rot_cols<W>(N_, V_ + at(0, IX_[p - 1] - 1, LDV_), V_ + at(0, IX_[q - 1] - 1, LDV_),
                         d.c, d.t, t.u);
      ++nr;
    }
    const R th = fabs_(pu::re(tol));
    WORK2[np + i] = th;
    if (hyp) hm = hm > th ? hm : th;
    PAIRS[2 * i] = s >= 2 ? -(i + 1) : 0;
    PAIRS[2 * i + 1] = s;
  }

  // The next step's pairs, by the batch after which they can be formed.
  const int nb = (static_cast<int>(rot.size()) + kRotsPerPass - 1) / kRotsPerPass;
  std::vector<std::vector<int>> ready(nb > 0 ? nb : 1);
  const int *next = nullptr;
  if (k < nk && !accurate_) {
    next = TABLE_ + 2 * static_cast<std::size_t>(k % nsteps_) * np;
    bool pos = true;
    for (int i = 0; i < np && pos; ++i)
      pos = SV_[next[2 * i + 1] - 1] > 0 && SV_[next[2 * i] - 1] > 0;
    if (!pos) next = nullptr;
  }
  if (next != nullptr)
    for (int i = 0; i < np; ++i) {
      const int b = batch[next[2 * i]] > batch[next[2 * i + 1]] ? batch[next[2 * i]]
                                                                 : batch[next[2 * i + 1]];
      ready[b < 0 ? 0 : b].push_back(i);
    }

  R mx = 0;
  bool nan = false;
  pass::Task<W> tasks[pass::kMaxTasks];
  int owner[pass::kMaxTasks];
  std::vector<int> waiting;
  for (int b = 0; b < nb || !waiting.empty() || (b == 0 && next != nullptr); ++b) {
    int nt = 0;
    if (b < nb)
      for (std::size_t j = static_cast<std::size_t>(b) * kRotsPerPass;
           j < rot.size() && nt < kRotsPerPass; ++j) {
        owner[nt] = -1;
        tasks[nt++] = rot[j];
      }
    if (next != nullptr && b < static_cast<int>(ready.size()))
      waiting.insert(waiting.end(), ready[b].begin(), ready[b].end());
    std::size_t used = 0;
    for (; used < waiting.size() && nt < pass::kMaxTasks; ++used) {
      const int i = waiting[used], p = next[2 * i], q = next[2 * i + 1];
      pass::Task<W> t;
      t.flags = pass::CHAIN;
      t.z = G_ + at(0, IX_[q - 1] - 1, LDG_);
      t.x = G_ + at(0, IX_[p - 1] - 1, LDG_);
      t.rz = R(1) / SV_[q - 1];
      t.rx = R(1) / SV_[p - 1];
      owner[nt] = i;
      tasks[nt++] = t;
    }
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(used));
    if (nt == 0) break;
    bool bn = false;
    const R m = pass::run<W>(M_, tasks, nt, bn);
    nan = nan || bn;
    if (m > mx) mx = m;
    for (int j = 0; j < nt; ++j)
      if (owner[j] >= 0) pre_[owner[j]] = tasks[j].dot;
  }
  have_ = next != nullptr;
  // The accurate mode's norms of the transformed columns, afresh.
  if (accurate_ && !rot.empty()) {
    std::vector<const W *> cols;
    std::vector<R> nrm(2 * rot.size());
    for (const pass::Task<W> &t : rot) {
      cols.push_back(t.x);
      cols.push_back(t.y);
    }
    nrmf_cols<W>(M_, static_cast<int>(cols.size()), cols.data(), nrm.data());
    for (std::size_t j = 0; j < rot.size(); ++j) {
      SV_[rotpos[j].first - 1] = nrm[2 * j];
      SV_[rotpos[j].second - 1] = nrm[2 * j + 1];
    }
  }

  // The step's largest new magnitude as the pairs one at a time take it:
  // their maxima, each from 0 over its two new columns, combined in order.
  // Without NaN or infinity that is the largest of all.
  if (nan || !(mx <= rtraits<R>::huge())) {
    mx = 0;
    std::size_t j = 0;
    for (int i = 0; i < np; ++i) {
      R pm = 0;
      if (PAIRS[2 * i] < 0) {
        core::seqmax2(M_, rot[j].x, rot[j].y, pm);
        ++j;
      }
      mx = mx > pm ? mx : pm;
    }
  }
  for (int i = 0; i < np; ++i)
    if (PAIRS[2 * i] < 0) WORK2[i] = mx;
  stepmax = mx;
  hmax = hm;
  rots = nr;
  if (vlog_.size() >= static_cast<std::size_t>(np) * kStepsLogged) flush();
  return true;
}

template <class W>
void Stepper<W>::flush() {
  if (vlog_.empty()) return;
  drv::apply_vrots<W>(N_, V_, LDV_, vlog_);
  vlog_.clear();
}

template class Stepper<float>;
template class Stepper<double>;
template class Stepper<cplx<float>>;
template class Stepper<cplx<double>>;

}  // namespace osj::steps
