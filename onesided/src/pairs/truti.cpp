// truti.cpp: fused-update column-pair transformation xTRUTI.
//
// The column at pivot position P is kept deferred as G(:,IX(P))*c + w
// (c = WORK2(P), w = WORK(:,P)) while its pairs (P, Q), Q increasing, are
// processed; the call with Q = N writes it back.
#include "truti.h"

#include "gram.h"
#include "ljt2.h"
#include "nrmf.h"
#include "pair_util.h"
#include "rot_core.h"
#include "scalg.h"
#include "scale2.h"
#include "sdp.h"
#include "sdp_core.h"

namespace osj {

namespace {

using core::defer;

// After a rescale by 2^-k: SV(1..N) and WORK(1:M,1:N-1) follow G.
template <class W>
inline void follow_rescale(int m, int n, real_t<W> *sv, W *work, int k) {
  scale_vec<real_t<W>>(n, sv, -k);
  scale_vec(static_cast<std::ptrdiff_t>(m) * (n - 1), work, -k);
}

// The next pair's dot product of a fused-update pivot row; with it, WORK(:,N)
// holds the deferred column.
template <class W> using Ahead = pu::Ahead<W>;

// One pair.  With DPRE the deferred column is already in WORK(:,N) and DPRE
// is its scaled dot product with the column at Q, as this call would form
// them.
template <class W>
void truti_impl(int m, int n, W *g, int ldg, W *v, int ldv, real_t<W> *sv,
                real_t<W> &gmax, int &gs, int p, int q, W &tol, const int *ix,
                W *work, real_t<W> *work2, int &info, const W *dpre,
                Ahead<W> *ah) {
  using R = real_t<W>;
  if (ah) ah->have = false;
  const int kind = info;
  const int st = pu::check_pair<W>(m, n, ldg, ldv, gmax, p, q, tol, kind, -16);
  if (st != 0) {
    info = st;
    return;
  }
  const bool hyp = (kind & 1) != 0;
  const bool divide = (kind & 2) != 0;
  W *gp = g + at(0, ix[p - 1] - 1, ldg);
  W *gq = g + at(0, ix[q - 1] - 1, ldg);
  W *vp = v + at(0, ix[p - 1] - 1, ldv);
  W *vq = v + at(0, ix[q - 1] - 1, ldv);
  W *wp = work + at(0, p - 1, m);
  W *ph = work + at(0, n - 1, m);  // the deferred column, formed afresh
  R c = work2[p - 1];
  pu::Retry<W> retry;

  // The deferred column p^ = WORK(:,N) is formed and, in the same pass, the
  // scaled dot product of the column at Q (conjugated) with it accumulated
  // in index order, exactly as sdp(M, G(:,IX(Q)), WORK(:,N), SV(Q), SV(P))
  // forms it; both norm checks of sdp are made (they raise the same flags).
  W d = dot::zero<W>();
  const bool ok = dpre != nullptr || ((sv[p - 1] > 0) & (sv[q - 1] > 0));
  if (dpre) {
    d = *dpre;
  } else if (!ok) {
    for (int i = 0; i < m; ++i) ph[i] = defer(gp[i], c, wp[i]);
    info = -3;
    return;
  }
  if (dpre) {
    // formed before
  } else if (divide) {
    const R nq = sv[q - 1], np = sv[p - 1];
    for (int i = 0; i < m; ++i) {
      const W h = defer(gp[i], c, wp[i]);
      ph[i] = h;
      dot::acc(d, dot::divr(gq[i], nq), dot::divr(h, np));
    }
  } else if (!dpre) {
    const R rq = R(1) / sv[q - 1], rp = R(1) / sv[p - 1];
    for (int i = 0; i < m; ++i) {
      const W h = defer(gp[i], c, wp[i]);
      ph[i] = h;
      dot::acc(d, dot::mulr(gq[i], rq), dot::mulr(h, rp));
    }
  }
  // |d|, the negligibility test, the Gram entries, the 2x2 kernel and the
  // norms by formula; a failure is tried once more with both norms afresh
  // (pu::Retry: the norm of the deferred column in WORK(:,N) and of the
  // column at Q), and only a second failure is reported.
  pu::Decision<W> dd;
  const int kd = pu::decide_pair<W>(hyp, true, m, ph, gq, sv[p - 1], sv[q - 1], d, pu::re(tol),
                                    retry, dd, [&] {
                                      int mode = divide ? 0 : 1;
                                      return sdp<W>(m, gq, ph, sv[q - 1], sv[p - 1], mode);
                                    });
  if (kd == pu::kNotFinite) {
    info = -14;
    return;
  }
  if (kd == pu::kGramFailed) {
    info = -7;
    return;
  }
  const W a21 = dd.a21, s = dd.t;
  const R cc = dd.c;
  const int w = dd.w;
  if (kd == pu::kKernel && w < 0) {
    tol = a21;
    info = -5;
    return;
  }

  R mx = gmax;  // raised by every entry written, never lowered
  if (kd == pu::kNegligible) {
    tol = pu::make<W>(0, 0);
    info = 0;
  } else {
    // The new factor and norms depend only on the old ones, |d| and t; a
    // norm whose formula cancels is taken afresh after the update (when that
    // is the norm at P, left 0 here, no dot product is formed ahead).
    R np = dd.np, nq = dd.nq;
    const int fresh = dd.fresh;
    const R cn = c * cc;
    const int qn = ah ? ah->qn : 0;
    if (w > 0 && qn > 0 && !divide && np > 0 && sv[qn - 1] > 0) {
      // w and the column at Q row by row, V in the same pass, and the next
      // deferred column with its dot product against the column at QN.
      const W *gn = g + at(0, ix[qn - 1] - 1, ldg);
      const R rn = R(1) / sv[qn - 1], rp = R(1) / np;
      const W u = core::ufac(s, hyp);
      W dn = dot::zero<W>();
      if constexpr (std::is_same_v<W, double>) {
        double lane = 0;
        const bool nan = core::upd_d_k<true>(m, wp, gq, ph, ph, gp, cc, s, u,
                                             cn, lane, n, vp, vq, gn, rn, rp, dn);
        if (m > 0) {
          if (nan) {
            core::seqmax_wg(m, wp, gq, mx);
          } else {
            core::raise(mx, lane);
          }
        }
      } else {
      R unused = 0;
      core::rot2<W>(n, vp, vq, cc, s, u, false, unused);
      for (int i = 0; i < m; ++i) {
        const W nw = core::cmul(cc, core::upd(wp[i], gq[i], s));
        const W ng = core::cmul(cc, core::upd(gq[i], ph[i], u));
        wp[i] = nw;
        gq[i] = ng;
        core::raise(mx, core::mag(nw));
        core::raise(mx, core::mag(ng));
        const W h = defer(gp[i], cn, nw);
        ph[i] = h;
        dot::acc(dn, dot::mulr(gn[i], rn), dot::mulr(h, rp));
      }
      }
      ah->d = dn;
      ah->have = true;
    } else if (w > 0) {
      // w and the column at Q row by row, with V in the same pass.
      core::upd_wg<W>(m, wp, gq, ph, cc, s, core::ufac(s, hyp), mx, n, vp, vq);
      if (fresh & pu::kFreshP) {
        // The new deferred column into WORK(:,N), and its norm.
        for (int i = 0; i < m; ++i) ph[i] = defer(gp[i], cn, wp[i]);
        np = nrmf<W>(m, ph);
      }
    }
    if (fresh & pu::kFreshQ) nq = nrmf<W>(m, gq);
    tol = a21;
    if (w == 0) {
      info = 1;
    } else {
      c = cn;
      sv[p - 1] = np;
      sv[q - 1] = nq;
      info = w + 1;
      if (mx > gmax) {
        gmax = mx;
        int k = ~w;
        scalg<W>(m, n, g, ldg, gmax, gs, k);
        if (k > 0) {
          follow_rescale(m, n, sv, work, k);
          info |= 4;
        } else if (k < 0) {
          info = -9;
        }
        if (k != 0 && ah) ah->have = false;  // G, SV or WORK changed
      }
    }
  }

  if (q == n) {
    // Write-back of the deferred column.
    for (int i = 0; i < m; ++i) {
      gp[i] = defer(gp[i], c, wp[i]);
      core::raise(mx, core::mag(gp[i]));
    }
    if (mx > gmax) {
      gmax = mx;
      int k = -2;
      scalg<W>(m, n, g, ldg, gmax, gs, k);
      if (k > 0) {
        follow_rescale(m, n, sv, work, k);
        if (info >= 0) info |= 4;
      } else if (k < 0) {
        info = -9;
      }
    }
  }
  work2[p - 1] = c;
}

}  // namespace

template <class W>
void truti(const int &m, const int &n, W *g, const int &ldg, W *v,
           const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
           const int &p, const int &q, W &tol, const int *ix, W *work,
           real_t<W> *work2, int &info) {
  truti_impl<W>(m, n, g, ldg, v, ldv, sv, gmax, gs, p, q, tol, ix, work, work2,
                info, nullptr, nullptr);
}

template <class W>
void truti_row(const int &m, const int &n, W *g, const int &ldg, W *v,
               const int &ldv, real_t<W> *sv, real_t<W> &gmax, int &gs,
               const int &p, const int &q0, const int &q1, const W &tolin,
               const int &kind, const int &jpos, const int *ix, W *work,
               real_t<W> *work2, std::int64_t &changes, std::int64_t &nrot,
               real_t<W> &hmax, int &info) {
  using R = real_t<W>;
  // As trnsf_row: in the fast mode the dot products of several pairs with
  // the deferred column are formed in one pass, valid until a pair is
  // transformed, and a transformed pair forms the next deferred column and
  // its dot product inside its update.  WORK(:,N) then already holds the
  // deferred column the next call would form.
  const bool fast = pu::row_fast<W>(m, n, 1, ldg, ldv, p, q0, q1, tolin, kind, gmax);
  constexpr int K = std::is_same_v<W, double> ? 8 : 4;
  pu::pivot_row<W, K>(
      p, q0, q1, tolin, kind, jpos, sv, fast, changes, nrot, hmax, info,
      [&](int q, int k, W *pre) {
        // The deferred column into WORK(:,N), then the k dot products.
        W *ph = work + at(0, n - 1, m);
        const W *gp = g + at(0, ix[p - 1] - 1, ldg);
        const W *wp = work + at(0, p - 1, m);
        const R c = work2[p - 1];
        for (int i = 0; i < m; ++i) ph[i] = defer(gp[i], c, wp[i]);
        const W *xs[K], *ys[K];
        R nx[K], ny[K];
        for (int j = 0; j < k; ++j) {
          xs[j] = g + at(0, ix[q + j - 1] - 1, ldg);
          ys[j] = ph;
          nx[j] = sv[q + j - 1];
          ny[j] = sv[p - 1];
        }
        if constexpr (std::is_same_v<W, double>) {
          dot::many_y_d(k, m, xs, ph, nx, ny[0], pre);
        } else {
          dot::many_k<W>(k, m, xs, ys, nx, ny, pre, true);
        }
      },
      [&](int q, W &tol, int &st, const W *dp, Ahead<W> *ah) {
        truti_impl<W>(m, n, g, ldg, v, ldv, sv, gmax, gs, p, q, tol, ix, work, work2, st, dp,
                      ah);
      });
}

#define QZT_TRUTI_INSTANTIATE(NAME, W)                                                      \
  template void truti<W>(const int &, const int &, W *, const int &, W *, const int &,      \
                         real_t<W> *, real_t<W> &, int &, const int &, const int &, W &,    \
                         const int *, W *, real_t<W> *, int &);                             \
  template void truti_row<W>(const int &, const int &, W *, const int &, W *, const int &,  \
                             real_t<W> *, real_t<W> &, int &, const int &, const int &,     \
                             const int &, const W &, const int &, const int &, const int *, \
                             W *, real_t<W> *, std::int64_t &, std::int64_t &, real_t<W> &, \
                             int &);
QZT_TRUTI_ENTRIES(QZT_TRUTI_INSTANTIATE)

}  // namespace osj

#define QZT_TRUTI_DEFINE(NAME, W)                                                          \
  extern "C" QZT_TRUTI_SIGNATURE(NAME, W) {                                                \
    osj::truti<W>(*m, *n, g, *ldg, v, *ldv, sv, *gmax, *gs, *p, *q, *tol, ix, work, work2, \
                  *info);                                                                  \
  }
QZT_TRUTI_ENTRIES(QZT_TRUTI_DEFINE)
