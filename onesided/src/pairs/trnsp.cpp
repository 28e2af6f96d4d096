// xTRNSP: one pair of a parallel step.  See trnsp.h.  The numerical steps are
// those of the column-pair transformation (trnsf): scaled dot product,
// negligibility, Gram entries, 2x2 wrapper, rotation of V then G, norm
// update; there is no rescaling, and the maximum of the rotated G columns is
// returned in GMAX so that the driver rescales once per step.
#include "trnsp.h"

#include <cstdint>
#include <string>

#include "gram.h"
#include "ljt2.h"
#include "nrmf.h"
#include "osj_drv.h"
#include "rt.h"
#include "rot_core.h"
#include "pair_util.h"
#include "sdp.h"
#include "sdp_core.h"

namespace osj {

namespace {

// A unit or step number held as a real, truncated toward zero; a value
// outside the 32-bit range (or NaN) gives `dflt`.
template <class R>
int trunc_int(R x, int dflt) {
  if (!(fabs_(x) < R(2147483647))) return dflt;
  if constexpr (std::is_same_v<R, crq::q128>)
    return static_cast<int>(static_cast<__float128>(x));  // through the platform's type
  else
    return static_cast<int>(x);
}

// One diagnostic line: label, then the fields in 11 characters, comma-separated.
void diag(int unit, const char *label, std::initializer_list<std::int64_t> fields) {
  if (unit != 0 && unit != 6 && unit >= 0) return;  // 5 and unused units: nothing
  std::string line(label);
  bool first = true;
  for (std::int64_t f : fields) {
    if (!first) line += ',';
    line += rt::fmt_I(f, 11);
    first = false;
  }
  rt::write_line(unit, line);
}

}  // namespace

// The transformation; `pre`, when given, is the pair's scaled dot product
// already formed (trnsp_dots), bit for bit what sdp would return.
template <class W>
void trnsp_core(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
                real_t<W> *SV, real_t<W> &GMAX, const int &P, const int &Q, W &TOL,
                const int *IX, W *WORK, int &INFO, const W *pre) {
  using R = real_t<W>;
  constexpr bool cx = is_complex_v<W>;
  const int kind = INFO;
  // Argument checks: the code of smallest absolute value wins.
  int err = 0;
  if (static_cast<unsigned>(kind) > 3u) err = -14;
  if (drv::re(TOL) < R(0)) err = -11;
  if (Q < 1 || Q > N) err = -10;
  if (P < 1 || P > N) err = -9;
  if (LDV < N) err = -6;
  if (LDG < M) err = -4;
  if (N < 0) err = -2;
  if (M < 0) err = -1;
  if (err != 0) {
    INFO = err;
    return;
  }
  const int unit = trunc_int(GMAX, 5);
  int step = 0;
  if constexpr (cx) step = trunc_int(TOL.im, 0);
  const bool hyp = (kind & 1) != 0, accurate = (kind & 2) != 0;

  auto line = [&](const char *label, std::int64_t last) {
    if (unit == 5) return;
    if constexpr (cx)
      diag(unit, label, {step, P, Q, last});
    else
      diag(unit, label, {P, Q, last});
  };

  const std::size_t ldg = static_cast<std::size_t>(LDG), ldv = static_cast<std::size_t>(LDV),
                    ldw = static_cast<std::size_t>(M);
  W *gp = G + static_cast<std::size_t>(IX[P - 1] - 1) * ldg;
  W *gq = G + static_cast<std::size_t>(IX[Q - 1] - 1) * ldg;
  W *vp = V + static_cast<std::size_t>(IX[P - 1] - 1) * ldv;
  W *vq = V + static_cast<std::size_t>(IX[Q - 1] - 1) * ldv;
  W &wpq = WORK[static_cast<std::size_t>(P - 1) + static_cast<std::size_t>(Q - 1) * ldw];
  W &wqp = WORK[static_cast<std::size_t>(Q - 1) + static_cast<std::size_t>(P - 1) * ldw];

  // Scaled dot product: column Q (conjugated) with column P.
  pu::Retry<W> retry;
  int mode = accurate ? 0 : 1;
  const W s = pre ? *pre : sdp<W>(M, gq, gp, SV[Q - 1], SV[P - 1], mode);
  if (mode < 0) {
    line("SDP:", mode);
    INFO = -3;
    return;
  }
  // |S|, the negligibility test, the Gram entries, the 2x2 kernel and the
  // fast mode's norms by formula; a failure is tried once more with both
  // norms afresh (pu::Retry), and only a second failure is reported.
  pu::Decision<W> d;
  const int kd = pu::decide_pair<W>(hyp, !accurate, M, gp, gq, SV[P - 1], SV[Q - 1], s,
                                    drv::re(TOL), retry, d,
                                    [&] { return sdp<W>(M, gq, gp, SV[Q - 1], SV[P - 1], mode); });
  const R as = d.as, c = d.c;
  const W t = d.t, a21 = d.a21;
  const int w = d.w;
  if (kd == pu::kNotFinite) {
    line("SDP!", mode);
    INFO = -12;
    return;
  }

  GMAX = R(0);
  auto store_work = [&]() {
    wpq = drv::make<W>(c, as);
    wqp = t;
  };

  // Negligible pair: orthogonal to the tolerance.
  if (kd == pu::kNegligible) {
    TOL = drv::make<W>(R(0), R(0));
    INFO = 0;
    store_work();
    return;
  }
  if (kd == pu::kGramFailed) {
    line("GRAM:", d.es);
    INFO = -7;
    return;
  }
  if (w < 0) {
    TOL = a21;
    line(hyp ? "LJTV2:" : "LJTU2:", w);
    INFO = -8;
    store_work();
    return;
  }

  if (w > 0) {
    // V and G in one pass, G's new maximum raised into GMAX.  The rotations
    // fail only for a negative length, which the checks have excluded, so
    // the "RTT(V):", "RTH(V):", "RTT(G):" and "RTH(G):" failures (-5, -13)
    // cannot arise here.
    core::rot2<W>(M, gp, gq, c, t, core::ufac(t, hyp), true, GMAX, N, vp, vq);
  }
  TOL = a21;
  if (w == 0) {
    INFO = 1;
    store_work();
    return;
  }

  // Norms of the two transformed columns.
  if (accurate) {
    SV[P - 1] = nrmf<W>(M, gp);
    SV[Q - 1] = nrmf<W>(M, gq);
  } else {
    // A norm whose formula cancels is taken afresh from its column.
    SV[P - 1] = (d.fresh & pu::kFreshP) ? nrmf<W>(M, gp) : d.np;
    SV[Q - 1] = (d.fresh & pu::kFreshQ) ? nrmf<W>(M, gq) : d.nq;
  }
  INFO = w + 1;
  store_work();
}

template <class W>
void trnsp(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
           real_t<W> *SV, real_t<W> &GMAX, const int &P, const int &Q, W &TOL, const int *IX,
           W *WORK, int &INFO) {
  trnsp_core<W>(M, N, G, LDG, V, LDV, SV, GMAX, P, Q, TOL, IX, WORK, INFO, nullptr);
}

template <class W>
void trnsp_pre(const int &M, const int &N, W *G, const int &LDG, W *V, const int &LDV,
               real_t<W> *SV, real_t<W> &GMAX, const int &P, const int &Q, W &TOL,
               const int *IX, W *WORK, int &INFO, const W *pre) {
  trnsp_core<W>(M, N, G, LDG, V, LDV, SV, GMAX, P, Q, TOL, IX, WORK, INFO, pre);
}

template <class W>
void trnsp_dots(int M, int N, const W *G, int LDG, const real_t<W> *SV, const int *IX, int k,
                const int *P, const int *Q, bool accurate, W *dots, bool *ok) {
  using R = real_t<W>;
  constexpr int K = trnsp_group<W>;
  const W *xs[K], *ys[K];
  R nx[K], ny[K];
  int slot[K], cnt = 0;
  const bool args = M >= 0 && N >= 0 && LDG >= M;
  for (int j = 0; j < k && j < K; ++j) {
    const int p = P[j], q = Q[j];
    bool good = args && p >= 1 && p <= N && q >= 1 && q <= N && p != q;
    // sdp's own conditions on the norms (a failing pair takes the ordinary path)
    if (good) good = SV[q - 1] > R(0) && SV[p - 1] > R(0);
    // disjoint from every pair before it in the group, since those are
    // transformed first
    for (int i = 0; good && i < j; ++i)
      if (p == P[i] || p == Q[i] || q == P[i] || q == Q[i]) good = false;
    ok[j] = good;
    if (!good) continue;
    xs[cnt] = G + at(0, IX[q - 1] - 1, LDG);
    ys[cnt] = G + at(0, IX[p - 1] - 1, LDG);
    nx[cnt] = SV[q - 1];
    ny[cnt] = SV[p - 1];
    slot[cnt++] = j;
  }
  if (cnt == 0) return;
  W val[K];
  if constexpr (std::is_same_v<W, double>) {
    dot::many_xy_d(cnt, M, xs, ys, nx, ny, val, !accurate);
  } else {
    for (int b = 0; b < cnt; b += 4) {
      const int kk = cnt - b < 4 ? cnt - b : 4;
      dot::many_k<W>(kk, M, xs + b, ys + b, nx + b, ny + b, val + b, !accurate);
    }
  }
  for (int i = 0; i < cnt; ++i) dots[slot[i]] = val[i];
}

#define QZT_TRNSP_INSTANTIATE(NAME, W)                                                       \
  template void trnsp<W>(const int &, const int &, W *, const int &, W *, const int &,       \
                         real_t<W> *, real_t<W> &, const int &, const int &, W &,            \
                         const int *, W *, int &);                                           \
  template void trnsp_pre<W>(const int &, const int &, W *, const int &, W *, const int &,   \
                             real_t<W> *, real_t<W> &, const int &, const int &, W &,        \
                             const int *, W *, int &, const W *);                            \
  template void trnsp_dots<W>(int, int, const W *, int, const real_t<W> *, const int *, int, \
                              const int *, const int *, bool, W *, bool *);
QZT_TRNSP_ENTRIES(QZT_TRNSP_INSTANTIATE)

}  // namespace osj

#define QZT_TRNSP_DEFINE(NAME, W)                                                      \
  extern "C" QZT_TRNSP_SIGNATURE(NAME, W) {                                            \
    osj::trnsp<W>(*M, *N, G, *LDG, V, *LDV, SV, *GMAX, *P, *Q, *TOL, IX, WORK, *INFO); \
  }
QZT_TRNSP_ENTRIES(QZT_TRNSP_DEFINE)
