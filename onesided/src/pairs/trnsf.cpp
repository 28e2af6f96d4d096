// trnsf.cpp: column-pair transformation xTRNSF.
#include "trnsf.h"

#include "gram.h"
#include "ljt2.h"
#include "nrmf.h"
#include "pair_util.h"
#include "scalg.h"
#include "rot_core.h"
#include "scale2.h"
#include "sdp.h"
#include "sdp_core.h"

namespace osj {

namespace {

// Hint to bring a column into the second-level cache (no effect on values).
template <class W> inline void prefetch_col(const W *x, int len) {
  const char *b = reinterpret_cast<const char *>(x);
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(len) * sizeof(W);
  for (std::ptrdiff_t o = 0; o < bytes; o += 64) _mm_prefetch(b + o, _MM_HINT_T1);
}

template <class W> using Ahead = pu::Ahead<W>;

// One pair.  DPRE, when given, is the scaled dot product of this pair as
// sdp would form it now (same columns, same norms, fast mode).
template <class W>
void trnsf_impl(int m, int n, W *g, int ldg, W *v, int ldv, real_t<W> *sv,
                real_t<W> &gmax, int &gs, int p, int q, W &tol, const int *ix,
                W *work, int &info, const W *dpre, Ahead<W> *ah) {
  using R = real_t<W>;
  if (ah) ah->have = false;
  const int kind = info;
  const int st = pu::check_pair<W>(m, n, ldg, ldv, gmax, p, q, tol, kind, -15);
  if (st != 0) {
    info = st;
    return;
  }
  const bool hyp = (kind & 1) != 0;
  const bool accurate = (kind & 2) != 0;
  W *gp = g + at(0, ix[p - 1] - 1, ldg);
  W *gq = g + at(0, ix[q - 1] - 1, ldg);
  W *vp = v + at(0, ix[p - 1] - 1, ldv);
  W *vq = v + at(0, ix[q - 1] - 1, ldv);

  // Scaled dot product, column q conjugated.  The V columns are needed only
  // afterwards: ask for the one that comes from further away now.
  pu::Retry<W> retry;
  W s;
  if (!ah) prefetch_col(vq, n);
  if (dpre) {
    s = *dpre;
  } else {
    int mode = accurate ? 0 : 1;
    s = sdp<W>(m, gq, gp, sv[q - 1], sv[p - 1], mode);
    if (mode < 0) {
      info = -3;
      return;
    }
  }
  // |S|, the negligibility test, the Gram entries, the 2x2 kernel and the
  // fast mode's norms by formula; a failure is tried once more with both
  // norms afresh (pu::Retry).
  pu::Decision<W> d;
  const int kd = pu::decide_pair<W>(hyp, !accurate, m, gp, gq, sv[p - 1], sv[q - 1], s,
                                    pu::re(tol), retry, d, [&] {
                                      int mode = accurate ? 0 : 1;
                                      return sdp<W>(m, gq, gp, sv[q - 1], sv[p - 1], mode);
                                    });
  const R as = d.as, c = d.c;
  const W t = d.t, a21 = d.a21;
  const int w = d.w;
  if (kd == pu::kNotFinite) {
    info = -14;
    return;
  }
  if (kd == pu::kNegligible) {
    tol = pu::make<W>(0, 0);
    info = 0;
    pu::record(work, m, p, q, c, as, t);
    return;
  }
  if (kd == pu::kGramFailed) {
    info = -7;
    return;
  }
  if (w < 0) {
    tol = a21;
    info = -8;
    pu::record(work, m, p, q, c, as, t);
    return;
  }

  R gmx = gmax;
  // The fast-mode norms depend only on the old norms, |s| and t, so they can
  // be formed before the rotation; the next pair's dot product then divides
  // by the new SV(P) inside the rotation of the G columns.
  // A norm that the formula cannot give (it cancels) is taken afresh from
  // the rotated column below; when that is the norm at P (left 0 here), no
  // dot product is formed ahead.
  const R np = d.np, nq = d.nq;
  const int fresh = d.fresh;
  const int qn = ah ? ah->qn : 0;
  if (w > 0 && qn > 0 && !accurate && np > 0 && sv[qn - 1] > 0) {
    // V and G in one pass with the next pair's dot product (the columns
    // are disjoint, and n, m >= 0 here, so no rotation can fail).
    const W *gn = g + at(0, ix[qn - 1] - 1, ldg);
    W dn = dot::zero<W>();
    core::rot2_dot<W>(m, gp, gq, c, t, core::ufac(t, hyp), true, gmx, gn,
                      R(1) / sv[qn - 1], R(1) / np, dn, n, vp, vq);
    ah->d = dn;
    ah->have = true;
  } else if (w > 0) {
    // V and G in one pass (n, m >= 0 here, so neither rotation can fail:
    // the failures -5 and -13 of the rotations cannot occur).
    core::rot2<W>(m, gp, gq, c, t, core::ufac(t, hyp), true, gmx, n, vp, vq);
  }
  tol = a21;  // the kernel's tangent (complex: and its status)
  if (w == 0) {
    info = 1;
    pu::record(work, m, p, q, c, as, t);
    return;
  }

  if (accurate) {
    sv[p - 1] = nrmf<W>(m, gp);
    sv[q - 1] = nrmf<W>(m, gq);
  } else {
    sv[p - 1] = (fresh & pu::kFreshP) ? nrmf<W>(m, gp) : np;
    sv[q - 1] = (fresh & pu::kFreshQ) ? nrmf<W>(m, gq) : nq;
  }
  info = w + 1;

  if (gmx > gmax) {
    gmax = gmx;
    int k = ~w;  // -2 or -3: a rescale mode, GMAX taken as given
    scalg<W>(m, n, g, ldg, gmax, gs, k);
    if (k > 0) {
      scale_vec<R>(n, sv, -k);
      info = (w + 1) | 4;
    } else if (k < 0) {
      info = -9;
    }
    if (k != 0 && ah) ah->have = false;  // G or SV changed after the pass
  }
  pu::record(work, m, p, q, c, as, t);
}

}  // namespace

template <class W>
void trnsf(const int &m, const int &n, W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
           const int &p, const int &q, W &tol, const int *ix, W *work,
           int &info) {
  trnsf_impl<W>(m, n, g, ldg, v, ldv, sv, gmax, gs, p, q, tol, ix, work, info,
                nullptr, nullptr);
}

template <class W>
void trnsf_row(const int &m, const int &n, W *g, const int &ldg, W *v,
               const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
               const int &p, const int &q0, const int &q1, const W &tolin,
               const int &kind, const int &jpos, const int *ix, W *work,
               std::int64_t &changes, std::int64_t &nrot, real_t<W> &hmax,
               int &info) {
  using R = real_t<W>;
  // The pairs of the row share the column at P.  In the fast mode a pass
  // that forms one pair's dot product forms the next ones' too (independent
  // chains); a transformed pair forms the next pair's dot product inside its
  // rotation.  When anything looks unusual (an argument or norm the checks
  // would reject) the plain routine runs and reports it.
  const bool fast = pu::row_fast<W>(m, n, 0, ldg, ldv, p, q0, q1, tolin, kind, gmax);
  constexpr int K = std::is_same_v<W, double> ? 8 : 4;
  bool busy = true;  // the last pair was transformed
  pu::pivot_row<W, K>(
      p, q0, q1, tolin, kind, jpos, sv, fast, changes, nrot, hmax, info,
      [&](int q, int k, W *pre) {
        const W *xs[K], *ys[K];
        R nx[K], ny[K];
        for (int j = 0; j < k; ++j) {
          xs[j] = g + at(0, ix[q + j - 1] - 1, ldg);
          ys[j] = g + at(0, ix[p - 1] - 1, ldg);
          nx[j] = sv[q + j - 1];
          ny[j] = sv[p - 1];
        }
        if constexpr (std::is_same_v<W, double>) {
          dot::many_y_d(k, m, xs, ys[0], nx, ny[0], pre);
        } else {
          dot::many_k<W>(k, m, xs, ys, nx, ny, pre, true);
        }
      },
      [&](int q, W &tol, int &st, const W *dp, Ahead<W> *ah) {
        if (fast && q < q1 && busy) {
          // While pairs are being transformed, the next pair's V column will
          // be needed: ask for it now, so that it arrives during this pair.
          prefetch_col(v + at(0, ix[q] - 1, ldv), n);
        }
        trnsf_impl<W>(m, n, g, ldg, v, ldv, sv, gmax, gs, p, q, tol, ix, work, st, dp, ah);
        busy = st >= 2;
      });
}

#define QZT_TRNSF_INSTANTIATE(NAME, W)                                                   \
  template void trnsf<W>(const int &, const int &, W *, const int &, W *, const int &,   \
                         real_t<W> *, real_t<W> &, int &, const int &, const int &, W &, \
                         const int *, W *, int &);                                       \
  template void trnsf_row<W>(const int &, const int &, W *, const int &, W *,            \
                             const int &, real_t<W> *, real_t<W> &, int &, const int &,  \
                             const int &, const int &, const W &, const int &,           \
                             const int &, const int *, W *, std::int64_t &,              \
                             std::int64_t &, real_t<W> &, int &);
QZT_TRNSF_ENTRIES(QZT_TRNSF_INSTANTIATE)

}  // namespace osj

#define QZT_TRNSF_DEFINE(NAME, W)                                                           \
  extern "C" QZT_TRNSF_SIGNATURE(NAME, W) {                                                 \
    osj::trnsf<W>(*m, *n, g, *ldg, v, *ldv, sv, *gmax, *gs, *p, *q, *tol, ix, work, *info); \
  }
QZT_TRNSF_ENTRIES(QZT_TRNSF_DEFINE)
