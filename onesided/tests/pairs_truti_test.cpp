// Fused-update column-pair transformation, every precision.
#include <gtest/gtest.h>

#include <limits>

#include "gram.h"
#include "ljt2.h"
#include "pair_util.h"
#include "pairs_fixture.h"
#include "qzt/testing/types.h"
#include "trnsf.h"
#include "truti.h"

namespace {

using osj::cplx;
using osj::real_t;

template <class W> class Truti : public ::testing::Test {};
TYPED_TEST_SUITE(Truti, qt::SolverTypesOf<cplx>);

template <class W>
void call_truti(fx::Set<W> &a, int p, int q, W &tol, int &info) {
  osj::truti<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, p, q, tol, a.ix.data(), a.work.data(),
                a.work2.data(), info);
}
template <class W>
void call_trnsf(fx::Set<W> &a, int p, int q, W &tol, int &info) {
  osj::trnsf<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                a.gmax, a.gs, p, q, tol, a.ix.data(), a.work.data(), info);
}

// From the reset state (c = 1, w = 0) with Q < N the pair comes out as from
// the plain transformation in its fast mode; the column at P stays in G and
// its change is held in w = C*(S*G(:,Q)) and c = C.
TYPED_TEST(Truti, ResetStateMatchesPlainTransformation) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 1}) {
    fx::Set<W> a(6, 4, 41 + kind);
    if (kind) {
      for (int i = 0; i < a.m; ++i) a.col(3)[i] = fx::eighth(a.col(3)[i]);
      a.refresh_norms();
    }
    fx::Set<W> b = a;
    const int p = 1, q = 3;
    std::vector<W> gp0(a.col(p), a.col(p) + a.m), gq0(a.col(q), a.col(q) + a.m);
    W ta = fx::real_w<W>(R(1e-20f)), tb = ta;
    int ia = kind, ib = kind;
    call_truti(a, p, q, ta, ia);
    call_trnsf(b, p, q, tb, ib);
    ASSERT_EQ(ia, 2);
    EXPECT_EQ(ib, 2);
    EXPECT_TRUE(qt::same(ta, tb));
    for (int i = 0; i < a.m; ++i) {
      EXPECT_TRUE(qt::same(a.col(q)[i], b.col(q)[i]));
      EXPECT_TRUE(qt::same(a.col(p)[i], gp0[i]));  // not written back
    }
    for (std::size_t i = 0; i < a.v.size(); ++i) EXPECT_TRUE(qt::same(a.v[i], b.v[i]));
    EXPECT_EQ(a.sv, b.sv);
    const R c = osj::pu::re(b.wk(p, q));
    const W s = b.wk(q, p);
    EXPECT_TRUE(qt::same(a.work2[p - 1], c));
    qt::Op<R> op;
    for (int i = 0; i < a.m; ++i) {
      W e;
      if constexpr (osj::is_complex_v<W>) {
        e.re = op.mul(c, op.fma(gq0[i].re, s.re, op.fma(-gq0[i].im, s.im, R(0))));
        e.im = op.mul(c, op.fma(gq0[i].re, s.im, op.fma(gq0[i].im, s.re, R(0))));
      } else {
        e = op.mul(c, op.mul(gq0[i], s));
      }
      EXPECT_TRUE(qt::same(a.work[i + (p - 1) * a.m], e)) << i;
    }
  }
}

// A whole pivot row (P, 2..N) ends with the column written back: the pair
// columns agree with the plain transformations to rounding, and SV(P) is
// the norm of the written column.
TYPED_TEST(Truti, PivotRowWritesBack) {
  using W = TypeParam;
  using R = real_t<W>;
  const double eps = static_cast<double>(osj::rtraits<R>::eps());
  fx::Set<W> a(8, 5, 77);
  fx::Set<W> b = a;
  for (int q = 2; q <= a.n; ++q) {
    W ta = fx::real_w<W>(R(1e-20f)), tb = ta;
    int ia = 0, ib = 0;
    call_truti(a, 1, q, ta, ia);
    call_trnsf(b, 1, q, tb, ib);
    ASSERT_EQ(ia, ib);
    EXPECT_EQ(ia, 2);
  }
  for (int k = 1; k <= a.n; ++k) {
    for (int i = 0; i < a.m; ++i) {
      const W x = a.col(k)[i], y = b.col(k)[i];
      if constexpr (osj::is_complex_v<W>) {
        EXPECT_NEAR(static_cast<double>(x.re), static_cast<double>(y.re), 200 * eps);
        EXPECT_NEAR(static_cast<double>(x.im), static_cast<double>(y.im), 200 * eps);
      } else {
        EXPECT_NEAR(static_cast<double>(x), static_cast<double>(y), 200 * eps);
      }
    }
    EXPECT_NEAR(static_cast<double>(a.sv[k - 1] / osj::nrmf<W>(a.m, a.col(k))), 1.0,
                200 * eps);
  }
}

TYPED_TEST(Truti, WriteBackOfNegligiblePairAndRescale) {
  using W = TypeParam;
  using R = real_t<W>;
  using T = osj::rtraits<R>;
  fx::Set<W> a(3, 3, 5);
  // A live deferred state at P = 1: c = 0.5, w = G(:,1)/64.
  a.work2[0] = R(0.5);
  for (int i = 0; i < a.m; ++i) a.work[i] = fx::eighth(fx::eighth(a.col(1)[i]));
  std::vector<W> g0(a.col(1), a.col(1) + a.m), w0(a.work.begin(), a.work.begin() + a.m);
  W tol = fx::real_w<W>(R(1e9f));  // everything negligible
  int info = 0;
  call_truti(a, 1, 3, tol, info);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(qt::same(tol, W{}));
  qt::Op<R> op;
  for (int i = 0; i < a.m; ++i) {
    if constexpr (osj::is_complex_v<W>) {
      EXPECT_TRUE(qt::same(a.col(1)[i].re, op.fma(g0[i].re, R(0.5), w0[i].re)));
      EXPECT_TRUE(qt::same(a.col(1)[i].im, op.fma(g0[i].im, R(0.5), w0[i].im)));
    } else {
      EXPECT_TRUE(qt::same(a.col(1)[i], op.fma(g0[i], R(0.5), w0[i])));
    }
  }
  // The write-back alone crosses the limit: status 4 (negligible) or 5
  // (identity), G, SV and WORK(:,1:N-1) halved, GS lowered.
  for (int want : {4, 5}) {
    fx::Set<W> b(2, 2, 7);
    const int el = T::emax - (osj::is_complex_v<W> ? 4 : 3);
    for (auto &e : b.g) e = W{};
    const R big = osj::scal2(R(0.75), el);
    b.col(1)[0] = fx::real_w<W>(big);
    b.col(2)[1] = fx::real_w<W>(R(1));
    b.refresh_norms();
    b.gmax = big;
    b.work2[0] = R(1);
    b.work[0] = fx::real_w<W>(big / 2);  // p = 1.5 * big after write-back
    const R sv1 = b.sv[0];
    tol = fx::real_w<W>(want == 4 ? R(0.5) : R(0));
    info = 0;
    call_truti(b, 1, 2, tol, info);
    if (std::is_same_v<W, cplx<crq::q128>> && want == 5) {
      EXPECT_EQ(info, -5);  // that kernel rejects the zero off-diagonal
      continue;
    }
    EXPECT_EQ(info, want);
    EXPECT_EQ(b.gs, -1);
    EXPECT_TRUE(qt::same(b.sv[0], sv1 / 2));
    EXPECT_TRUE(qt::same(b.work[0], fx::real_w<W>(big / 4)));
    EXPECT_TRUE(qt::same(b.col(1)[0], fx::real_w<W>(big * R(0.75))));
  }
}

TEST(Truti, KindAndWrapperFailures) {
  std::vector<double> g = {1, 0, 0, 0, 1, 0}, v = {1, 0, 0, 1}, sv = {1, 1}, work(6, 0.0),
                      w2 = {1, 7};
  int ix[2] = {1, 2}, gs = 0, info = 4;
  const int m = 3, n = 2, p = 1, q = 2;
  double gmax = 1, tol = 0.1;
  DTRUTI(&m, &n, g.data(), &m, v.data(), &n, sv.data(), &gmax, &gs, &p, &q, &tol,
         ix, work.data(), w2.data(), &info);
  EXPECT_EQ(info, -16);
  EXPECT_EQ(w2[1], 7);
  // A zero norm: -3, with the deferred column already formed in WORK(:,N).
  std::vector<double> sv0 = {0, 1}, wk = {0.5, 0.25, 0, 9, 9, 9}, w20 = {2, 7};
  info = 0;
  DTRUTI(&m, &n, g.data(), &m, v.data(), &n, sv0.data(), &gmax, &gs, &p, &q, &tol,
         ix, wk.data(), w20.data(), &info);
  EXPECT_EQ(info, -3);
  EXPECT_EQ(wk[3], 2.5);   // fma(1, 2, 0.5)
  EXPECT_EQ(wk[4], 0.25);
  EXPECT_EQ(wk[5], 0.0);
  EXPECT_EQ(w20[0], 2);
  // The binary128 complex kernel rejects a zero off-diagonal: -5, with the
  // deferred state, G and SV as they were.
  using Z = cplx<crq::q128>;
  std::vector<Z> zg = {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}},
                 zv = {{1, 0}, {0, 0}, {0, 0}, {1, 0}}, zw(6, Z{});
  std::vector<crq::q128> zsv = {1, 1}, zw2 = {1, 1};
  crq::q128 zmax = 1;
  Z ztol{0, 0};
  info = 0;
  WTRUTI(&m, &n, zg.data(), &m, zv.data(), &n, zsv.data(), &zmax, &gs, &p, &q,
         &ztol, ix, zw.data(), zw2.data(), &info);
  EXPECT_EQ(info, -5);
  EXPECT_TRUE(zsv[0] == 1 && zsv[1] == 1 && zw2[0] == 1);
  EXPECT_TRUE(zg[0].re == 1 && zg[4].re == 1);
}

}  // namespace

namespace {

// A pivot row at once gives the results of the separate calls bit for bit,
// the write-back at Q = N included; rows split at JPOS as the block order
// splits them, several sweeps, both modes, with G rescaled on the way.
TYPED_TEST(Truti, PivotRowEqualsSeparateCalls) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 1, 2}) {
    for (int jpos : {0, 3, 7}) {
      fx::Set<W> a = fx::pivot_row_set<W>(500 + kind + jpos);
      fx::Set<W> b = a;
      const W tol0 = fx::real_w<W>(R(1e-7f));
      std::int64_t ca = 0, ra = 0, cb = 0, rb = 0;
      R ha = 0, hb = 0;
      for (int sweep = 0; sweep < 3; ++sweep) {
        for (fx::Set<W> *s : {&a, &b}) {
          s->refresh_norms();
          for (auto &e : s->work) e = W{};
          for (int k = 0; k < s->n - 1; ++k) s->work2[k] = R(1);
        }
        // Rows in two segments: (p, p+1..JPOS) and (p, max(JPOS, p)+1..N).
        for (int p = 1; p < a.n; ++p) {
          const int cut = jpos > p ? jpos : p;
          for (int seg = 0; seg < 2; ++seg) {
            const int q0 = seg == 0 ? p + 1 : cut + 1, q1 = seg == 0 ? cut : a.n;
            if (q0 > q1) continue;
            int ia = 0;
            osj::truti_row<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv,
                              a.sv.data(), a.gmax, a.gs, p, q0, q1, tol0, kind,
                              jpos, a.ix.data(), a.work.data(), a.work2.data(), ca,
                              ra, ha, ia);
            int fail = 0;
            for (int q = q0; q <= q1; ++q) {
              W tol = tol0;
              const bool hyp = p <= jpos && jpos < q;
              int ib = kind + (hyp ? 1 : 0);
              osj::truti<W>(b.m, b.n, b.g.data(), b.ldg, b.v.data(), b.ldv,
                            b.sv.data(), b.gmax, b.gs, p, q, tol, b.ix.data(),
                            b.work.data(), b.work2.data(), ib);
              if (ib < 0 || ib > 7) {
                fail = ib;
                break;
              }
              if (ib >= 2) {
                ++cb;
                if (ib != 4 && ib != 5) ++rb;
              }
              if (hyp) {
                const R t = osj::fabs_(osj::pu::re(tol));
                hb = hb > t ? hb : t;
              }
            }
            ASSERT_EQ(ia, fail);
            ASSERT_EQ(ia, 0);
            for (std::size_t i = 0; i < a.g.size(); ++i) ASSERT_TRUE(qt::same(a.g[i], b.g[i]));
            for (std::size_t i = 0; i < a.v.size(); ++i) ASSERT_TRUE(qt::same(a.v[i], b.v[i]));
            for (std::size_t i = 0; i < a.work.size(); ++i)
              ASSERT_TRUE(qt::same(a.work[i], b.work[i])) << i;
            for (int k = 0; k < a.n; ++k) {
              ASSERT_TRUE(qt::same(a.sv[k], b.sv[k]));
              ASSERT_TRUE(qt::same(a.work2[k], b.work2[k]));
            }
            ASSERT_TRUE(qt::same(a.gmax, b.gmax));
            ASSERT_EQ(a.gs, b.gs);
          }
        }
      }
      EXPECT_EQ(ca, cb);
      EXPECT_EQ(ra, rb);
      EXPECT_TRUE(qt::same(ha, hb));
      EXPECT_GT(ra, 0);
      if (kind != 1) {
        EXPECT_LT(a.gs, 0);  // kind 1: only hyperbolic pairs
      }
    }
  }
}

}  // namespace

namespace {

// A row whose calls fail their argument checks gives the separate calls'
// result and leaves the workspaces as they do: nothing is formed ahead into
// WORK(:,N).
TEST(TrutiRow, FailedChecksFormNothingAhead) {
  struct Case { double tol, gmax; int kind, info; };
  const Case cases[] = {{-1, 16, 0, -12}, {1e-9, -1, 0, -8}, {1e-9, 16, 4, -16}};
  for (const Case &c : cases) {
    fx::Set<double> a(6, 5, 61), b = a;
    for (auto &e : a.work) e = 9;
    b.work = a.work;
    a.gmax = b.gmax = c.gmax;
    std::int64_t ch = 0, nr = 0;
    double hm = 0;
    int ia = 0, ib = c.kind;
    osj::truti_row<double>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(),
                           a.gmax, a.gs, 1, 2, a.n, c.tol, c.kind, 0, a.ix.data(),
                           a.work.data(), a.work2.data(), ch, nr, hm, ia);
    double t = c.tol;
    call_truti(b, 1, 2, t, ib);
    EXPECT_EQ(ia, c.info);
    EXPECT_EQ(ib, c.info);
    EXPECT_EQ(a.work, b.work) << c.info;
    EXPECT_EQ(ch, 0);
  }
}

}  // namespace

namespace {

// One MPFR operation at a time: a + t*b in the fma order of the rotations.
template <class W> W upd_ref(qt::Op<real_t<W>> &op, W a, W b, W t) {
  if constexpr (osj::is_complex_v<W>) {
    return W{op.fma(b.re, t.re, op.fma(-b.im, t.im, a.re)),
             op.fma(b.re, t.im, op.fma(b.im, t.re, a.im))};
  } else {
    return op.fma(b, t, a);
  }
}
template <class W> W cmul_ref(qt::Op<real_t<W>> &op, real_t<W> c, W v) {
  if constexpr (osj::is_complex_v<W>) {
    return W{op.mul(c, v.re), op.mul(c, v.im)};
  } else {
    return op.mul(c, v);
  }
}

// A call with a live deferred state (c /= 1, w /= 0) and Q = N, checked step
// by step against MPFR: the deferred column, the scaled dot product, the
// updates of w, of the column at Q and of V, the factor, the two norms and
// the write-back.  The 2x2 entries come from gram and the wrapper, which
// have their own tests.
TYPED_TEST(Truti, LiveStateAgainstStepwiseReference) {
  using W = TypeParam;
  using R = real_t<W>;
  for (int kind : {0, 1}) {
    fx::Set<W> a(7, 4, 83 + kind);
    const int p = 2, q = 4;
    if (kind) {
      for (int i = 0; i < a.m; ++i) a.col(q)[i] = fx::eighth(a.col(q)[i]);
      a.refresh_norms();
    }
    std::mt19937_64 rng(5 + kind);
    const R c0 = R(0.75);
    a.work2[p - 1] = c0;
    for (int i = 0; i < a.m; ++i) a.wk(i + 1, p) = qt::random_in<W>(rng, -6, -2);
    const fx::Set<W> b = a;
    qt::Op<R> op;
    // The deferred column and the dot product (reciprocal mode).
    std::vector<W> ph(a.m);
    const R rq = op.div(R(1), b.sv[q - 1]), rp = op.div(R(1), b.sv[p - 1]);
    W d{};
    for (int i = 0; i < a.m; ++i) {
      const W g = b.g[(b.ix[p - 1] - 1) * b.ldg + i], w = b.work[(p - 1) * b.m + i];
      const W y = b.g[(b.ix[q - 1] - 1) * b.ldg + i];
      if constexpr (osj::is_complex_v<W>) {
        ph[i] = W{op.fma(g.re, c0, w.re), op.fma(g.im, c0, w.im)};
        const R xr = op.mul(y.re, rq), xi = op.mul(y.im, rq);
        const R yr = op.mul(ph[i].re, rp), yi = op.mul(ph[i].im, rp);
        d.re = op.fma(xr, yr, op.fma(xi, yi, d.re));
        d.im = op.fma(xr, yi, op.fma(-xi, yr, d.im));
      } else {
        ph[i] = op.fma(g, c0, w);
        d = op.fma(op.mul(y, rq), op.mul(ph[i], rp), d);
      }
    }
    R ad;
    if constexpr (osj::is_complex_v<W>) {
      ad = op.hypot(d.re, d.im);
    } else {
      ad = osj::fabs_(d);
    }
    R a11, a22, cc = kind ? osj::rtraits<R>::bound() : R(1);
    W a21, s{};
    int es = 0, wst = 0;
    osj::gram<W>(b.sv[p - 1], b.sv[q - 1], d, a11, a22, a21, es);
    if (kind) {
      osj::ljtv2<W>(a11, a22, a21, cc, s, wst);
    } else {
      osj::ljtu2<W>(a11, a22, a21, cc, s, wst);
    }
    ASSERT_GE(wst, 1);
    W u = s;
    if constexpr (osj::is_complex_v<W>) {
      u = kind ? W{s.re, -s.im} : W{-s.re, s.im};
    } else {
      u = kind ? s : -s;
    }
    const R t = osj::pu::re(a21);

    W tol = fx::real_w<W>(R(1e-20f));
    int info = kind;
    osj::truti<W>(a.m, a.n, a.g.data(), a.ldg, a.v.data(), a.ldv, a.sv.data(), a.gmax,
                  a.gs, p, q, tol, a.ix.data(), a.work.data(), a.work2.data(), info);
    ASSERT_EQ(info, wst + 1);
    EXPECT_TRUE(qt::same(tol, a21));
    const R cn = op.mul(c0, cc);
    EXPECT_TRUE(qt::same(a.work2[p - 1], cn));
    for (int i = 0; i < a.m; ++i) {
      const W w0 = b.work[(p - 1) * b.m + i];
      const W gq0 = b.g[(b.ix[q - 1] - 1) * b.ldg + i];
      const W gp0 = b.g[(b.ix[p - 1] - 1) * b.ldg + i];
      const W nw = cmul_ref<W>(op, cc, upd_ref<W>(op, w0, gq0, s));
      const W nq = cmul_ref<W>(op, cc, upd_ref<W>(op, gq0, ph[i], u));
      EXPECT_TRUE(qt::same(a.wk(i + 1, p), nw)) << i;
      EXPECT_TRUE(qt::same(a.col(q)[i], nq)) << i;
      EXPECT_TRUE(qt::same(a.wk(i + 1, a.n), ph[i])) << i;
      // Q = N: the column at P written back with the new factor.
      W wb;
      if constexpr (osj::is_complex_v<W>) {
        wb = W{op.fma(gp0.re, cn, nw.re), op.fma(gp0.im, cn, nw.im)};
      } else {
        wb = op.fma(gp0, cn, nw);
      }
      EXPECT_TRUE(qt::same(a.col(p)[i], wb)) << i;
    }
    for (int j = 0; j < a.n; ++j) {
      const W vp0 = b.v[(b.ix[p - 1] - 1) * b.ldv + j], vq0 = b.v[(b.ix[q - 1] - 1) * b.ldv + j];
      EXPECT_TRUE(qt::same(a.vcol(p)[j], cmul_ref<W>(op, cc, upd_ref<W>(op, vp0, vq0, s))));
      EXPECT_TRUE(qt::same(a.vcol(q)[j], cmul_ref<W>(op, cc, upd_ref<W>(op, vq0, vp0, u))));
    }
    const R sp = b.sv[p - 1], sq = b.sv[q - 1];
    const R np = op.mul(op.sqrt(sp), op.sqrt(op.fma(t, op.mul(ad, sq), sp)));
    const R nq = op.mul(op.sqrt(op.fma(kind ? t : -t, op.mul(ad, sp), sq)), op.sqrt(sq));
    EXPECT_TRUE(qt::same(a.sv[p - 1], np));
    EXPECT_TRUE(qt::same(a.sv[q - 1], nq));
    EXPECT_EQ(a.gs, 0);
  }
}

}  // namespace
