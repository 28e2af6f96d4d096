// pair_util.h: small helpers shared by the pair transformations (internal).
#ifndef OSJ_PAIR_UTIL_H
#define OSJ_PAIR_UTIL_H

#include <cfenv>
#include <cstdint>
#include <cstring>

#include "gram.h"
#include "ljt2.h"
#include "nrmf.h"
#include "osj_types.h"

namespace osj {
namespace pu {

// Real part (the tolerance of the complex members is complex).
template <class R> inline R re(R x) { return x; }
template <class R> inline R re(cplx<R> x) { return x.re; }

// |s|: absolute value, or the correctly rounded modulus.
template <class R> inline R modulus(R x) { return fabs_(x); }
template <class R> inline R modulus(cplx<R> x) {
  return rtraits<R>::hypot(x.re, x.im);
}

// A working-type value with the given real part and imaginary part.
template <class W> inline W make(real_t<W> r, real_t<W> i) {
  if constexpr (is_complex_v<W>) {
    return W{r, i};
  } else {
    (void)i;
    return r;
  }
}

// The pair's record: WORK(P,Q) = the cosine (complex: (cosine, |s|)),
// WORK(Q,P) = the signed tangent; leading dimension M.
template <class W>
inline void record(W *work, int m, int p, int q, real_t<W> c, real_t<W> as,
                   W s) {
  work[at(p - 1, q - 1, m)] = make<W>(c, as);
  work[at(q - 1, p - 1, m)] = s;
}

// New norms by formula from the old ones (each the product of two square
// roots): SV(P)^2 + t*|s|*SV(P)*SV(Q) and SV(Q)^2 -+ t*|s|*SV(P)*SV(Q).
// The sum under the root that varies, x = fma(...), is the new norm squared
// over the old one.  For nearly parallel columns it cancels: it can come out
// zero or negative, or positive with no correct digit, and one such norm
// derails the pairs that follow.  A norm whose x is not positive (or NaN),
// or has lost about half the digits of the type (x below the old norm by
// at least 2^-(digits/2) in binary exponent, frexp(old) - frexp(x) >=
// digits/2, i.e. the norm shrank by about the fourth root of the unit
// roundoff), is therefore not formed here but left 0, and the result says
// which norms the caller must take afresh from the transformed columns
// (kFreshP, kFreshQ), as the accurate mode does.
enum : int { kFreshP = 1, kFreshQ = 2 };
template <class R> inline bool formula_holds(R x, R old) {
  using F = qzt::fp<R>;
  return x > 0 && F::expo(old) - F::expo(x) < F::digits / 2;
}
template <class R>
inline int norm_update(R &svp, R &svq, R as, R t, bool hyp) {
  using T = rtraits<R>;
  const R a = as * svq;
  const R b = as * svp;
  const R u = hyp ? t : -t;
  const R xp = T::fma(t, a, svp);
  const R xq = T::fma(u, b, svq);
  int fresh = 0;
  R np = 0, nq = 0;
  if (formula_holds(xp, svp)) {
    np = T::sqrt(svp) * T::sqrt(xp);
  } else {
    fresh |= kFreshP;
  }
  if (formula_holds(xq, svq)) {
    nq = T::sqrt(xq) * T::sqrt(svq);
  } else {
    fresh |= kFreshQ;
  }
  svp = np;
  svq = nq;
  return fresh;
}

// The stored norms of a pair shown to be wrong: both taken afresh.
//
// Where a norm is carried from pair to pair by the update formula (the fast
// modes, and xTRUTI always), the roundings of many updates of nearly
// dependent columns (a numerically rank-deficient matrix) add up, and over a
// sweep the stored norms can drift far from the columns' (by a factor, not
// in the last digits; the guard of norm_update sees one update at a time).
// The scaled dot product S formed with such norms is no cosine: |S| > 1.
// While |S|*2^ES stays finite the pair still goes on (and the refresh at the
// next sweep start puts the norms right); once it overflows, the Gram entry
// is infinite and the 2x2 kernel refuses it.  So a pair whose S is not
// finite, or whose Gram entries or 2x2 kernel fail, while both its columns
// have finite positive norms, takes both norms afresh with xNRMF, forms S
// again and goes on; it fails only if it fails with the fresh norms too.  A
// pair that does not fail is not retried, whatever |S| is, so the runs that
// never failed keep every byte.
//
// Made at the start of a pair (after its argument checks); it keeps the
// IEEE flags as they were then, so that the failed first try leaves none.
template <class W> class Retry {
 public:
  using R = real_t<W>;
  Retry() { std::fegetexceptflag(&flags_, FE_ALL_EXCEPT); }
  // At a failure of the pair whose columns are XP (at P) and XQ (at Q), of
  // length M: true when SVP and SVQ now hold the columns' norms (the first
  // try's flags dropped) and the caller is to form S again; false, with
  // nothing changed, for a second failure or when a column's norm is not
  // finite and positive (the data, not the norms, are at fault).
  bool fresh(int m, const W *xp, const W *xq, R &svp, R &svq) {
    if (tried_) return false;
    tried_ = true;
    std::fexcept_t failed;
    std::fegetexceptflag(&failed, FE_ALL_EXCEPT);
    std::fesetexceptflag(&flags_, FE_ALL_EXCEPT);
    const R np = nrmf<W>(m, xp), nq = nrmf<W>(m, xq);
    const R big = rtraits<R>::huge();
    if (!(np > 0 && np <= big && nq > 0 && nq <= big)) {
      std::fesetexceptflag(&failed, FE_ALL_EXCEPT);
      return false;
    }
    oldp_ = svp;
    oldq_ = svq;
    svp = np;
    svq = nq;
    replaced_ = true;
    return true;
  }
  // The pair fails for good: SVP and SVQ as they came in.
  void give_up(R &svp, R &svq) const {
    if (!replaced_) return;
    svp = oldp_;
    svq = oldq_;
  }

 private:
  std::fexcept_t flags_;
  bool tried_ = false, replaced_ = false;
  R oldp_ = 0, oldq_ = 0;  // the stored norms before fresh() replaced them
};

// Whether two values of the real type have the same bits.
template <class R> inline bool same_bits(const R &a, const R &b) {
  return std::memcmp(&a, &b, sizeof(R)) == 0;
}

// The 2x2 step every pair transformation takes from its scaled dot product
// S: |S| (the modulus for complex data), the negligibility test against the
// tolerance, the Gram entries and the kernel wrapper (ljt2), and in the
// fast mode the new norms by formula from the old ones.
template <class W> struct Decision {
  using R = real_t<W>;
  R as = 0;      // |S|
  R c = 1;       // cosine (hyperbolic cosine)
  W t{};         // signed tangent (hyperbolic tangent) for the rotation
  W a21{};       // the kernel's tangent (complex: and its status), for TOL
  R np = 0, nq = 0;  // the new norms (fast mode, w > 0)
  int fresh = 0;     // kFreshP, kFreshQ: norms norm_update left to the caller
  int es = 0;    // the Gram exponent
  int w = 0;     // the wrapper status
};
enum : int { kNotFinite = -1, kGramFailed = -2, kNegligible = 0, kKernel = 1 };

// Returns kNotFinite (|S| infinite or NaN), kNegligible (|S| < TOL), then
// kGramFailed, or kKernel with the wrapper's status in D.w; D.np and D.nq
// are the formula norms when FORMULA and w > 0 (else SVP and SVQ), D.fresh
// the norms that the formula left to be taken afresh.
template <class W>
inline int decide(bool hyp, bool formula, real_t<W> svp, real_t<W> svq, const W &s,
                  real_t<W> tol, Decision<W> &d) {
  using R = real_t<W>;
  d.as = modulus(s);
  if (!(d.as <= rtraits<R>::huge())) return kNotFinite;
  d.c = 1;
  d.t = make<W>(0, 0);
  if (d.as < tol) return kNegligible;
  R a11, a22;
  d.es = 0;
  gram<W>(svp, svq, s, a11, a22, d.a21, d.es);
  if (d.es <= gram_bad_np) return kGramFailed;
  d.w = 0;
  ljt2<W>(hyp, a11, a22, d.a21, d.c, d.t, d.w);
  d.np = svp;
  d.nq = svq;
  d.fresh = 0;
  if (d.w > 0 && formula) d.fresh = norm_update(d.np, d.nq, d.as, re(d.a21), hyp);
  return kKernel;
}

// decide() for the pair transformations, with the retry of Retry: a failure
// (S not finite, the Gram entries or the kernel failing) is tried once more
// with SVP and SVQ taken afresh from the columns XP and XQ (length M) and S
// formed again by AGAIN(); the result and D are those of the last try, and
// a failure that stands leaves SVP and SVQ as they came in.
template <class W, class Again>
inline int decide_pair(bool hyp, bool formula, int m, const W *xp, const W *xq, real_t<W> &svp,
                       real_t<W> &svq, W s, real_t<W> tol, Retry<W> &retry, Decision<W> &d,
                       Again &&again) {
  for (;;) {
    const int k = decide<W>(hyp, formula, svp, svq, s, tol, d);
    if (k == kNegligible || (k == kKernel && d.w >= 0)) return k;
    if (!retry.fresh(m, xp, xq, svp, svq)) {
      retry.give_up(svp, svq);
      return k;
    }
    s = again();
  }
}

// Argument checks shared by the pair transformations: the code of smallest
// absolute value among the failing ones, 0 when all pass.
template <class W>
inline int check_pair(int m, int n, int ldg, int ldv, real_t<W> gmax, int p,
                      int q, const W &tol, int kind, int kind_code) {
  int st = 0;
  if (static_cast<unsigned>(kind) > 3u) st = kind_code;
  if (re(tol) < 0) st = -12;
  if (q < 1 || q > n) st = -11;
  if (p < 1 || p > n) st = -10;
  if (gmax < 0) st = -8;
  if (ldv < n) st = -6;
  if (ldg < m) st = -4;
  if (n < 0) st = -2;
  if (m < 0) st = -1;
  return st;
}


// The next pair's dot product of a pivot row, formed in the pass that
// transforms the current pair (fast mode of trnsf_row and truti_row).
template <class W> struct Ahead {
  int qn = 0;         // in: the next position, 0 for none
  bool have = false;  // out: d holds the next pair's dot product
  W d{};
};

// Whether a pivot row may run in the fast mode: kind 0 only (kind 1 would
// make a pair that straddles JPOS kind 2, the dividing mode), and a row whose
// every call passes the argument checks (none of them changes along the row),
// so that nothing is formed ahead that the separate calls would not form;
// the two comparisons are the ones the first call makes anyway.  NMIN is the
// least N the row's routine accepts for it.
template <class W>
inline bool row_fast(int m, int n, int nmin, int ldg, int ldv, int p, int q0, int q1,
                     const W &tolin, int kind, real_t<W> gmax) {
  return q0 <= q1 && kind == 0 && m >= 0 && n >= nmin && ldg >= m && ldv >= n && p >= 1 &&
         p <= n && q0 >= 1 && q1 <= n && q0 > p && !(re(tolin) < 0) && !(gmax < 0);
}

// The pivot-row loop of trnsf_row and truti_row: the pairs (P, Q),
// Q = Q0..Q1, each with tolerance TOLIN and kind KIND (+1 where P <= JPOS <
// Q), stopping at the first status outside 0..7 (INFO); CHANGES, NROT and
// HMAX gather as in the drivers.  In the fast mode the dot products of up to
// K pairs are formed in one pass, FORM(q, k, pre) for (P, q..q+k-1), when
// every norm involved is > 0; they stay valid until a pair is transformed,
// after which only the one formed in the rotation (AHEAD) is.
// ONE(q, tol, st, dp, ah) transforms pair (P, q), st in: its kind, out: its
// status; dp is its dot product formed ahead or null, ah null outside the
// fast mode.
template <class W, int K, class Form, class One>
inline void pivot_row(int p, int q0, int q1, const W &tolin, int kind, int jpos,
                      const real_t<W> *sv, bool fast, std::int64_t &changes,
                      std::int64_t &nrot, real_t<W> &hmax, int &info, Form &&form, One &&one) {
  using R = real_t<W>;
  info = 0;
  W pre[K];                // dot products of the pairs (P, base..base+K-1)
  int base = 0, have = 0;  // pre[j] valid for base + j < base + have
  for (int q = q0; q <= q1; ++q) {
    W tol = tolin;
    int st = kind + ((p <= jpos && jpos < q) ? 1 : 0);
    const W *dp = nullptr;
    Ahead<W> ah;
    if (fast) {
      if (!(q >= base && q < base + have)) {
        const int k = q1 - q + 1 < K ? q1 - q + 1 : K;
        bool ok = sv[p - 1] > 0;
        for (int j = 0; j < k && ok; ++j) ok = sv[q + j - 1] > 0;
        have = 0;
        if (ok) {
          form(q, k, pre);
          base = q;
          have = k;
        }
      }
      if (q >= base && q < base + have) dp = &pre[q - base];
      ah.qn = q < q1 ? q + 1 : 0;
    }
    const R svp = sv[p - 1];
    one(q, tol, st, dp, fast ? &ah : nullptr);
    if (st < 0 || st > 7) {
      info = st;
      return;
    }
    if (st >= 2) {
      ++changes;
      if (st != 4 && st != 5) ++nrot;
    }
    if (st >= 2 || !same_bits(sv[p - 1], svp)) {
      // The column at P (or all of G) changed, or the norm at P was taken
      // afresh (Retry): only the dot product formed in the rotation is
      // still valid.
      have = 0;
      if (ah.have) {
        pre[0] = ah.d;
        base = q + 1;
        have = 1;
      }
    }
    if (p <= jpos && jpos < q) {
      const R ta = fabs_(re(tol));
      hmax = hmax > ta ? hmax : ta;
    }
  }
}

}  // namespace pu
}  // namespace osj

#endif  // OSJ_PAIR_UTIL_H
