// One pass over the rows of several column tasks (pass.h) against the
// operations written out one element at a time from their definitions:
// every written entry, every dot product and the largest magnitude, bit for
// bit, for every mix of operations, lengths with and without a partial last
// chunk, and a task that reads a column an earlier task of the pass writes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "pass.h"
#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"

namespace {

using osj::cplx;
using osj::real_t;
namespace ps = osj::pass;

// The definitions, scalar fused multiply-adds in their order.
template <class R> R upd(R a, R b, R t) { return std::fma(b, t, a); }
template <class R> cplx<R> upd(cplx<R> a, cplx<R> b, cplx<R> t) {
  return {std::fma(b.re, t.re, std::fma(-b.im, t.im, a.re)),
          std::fma(b.re, t.im, std::fma(b.im, t.re, a.im))};
}
template <class R> R cm(R c, R v) { return c * v; }
template <class R> cplx<R> cm(R c, cplx<R> v) { return {c * v.re, c * v.im}; }
template <class R> R dfr(R g, R c, R w) { return std::fma(g, c, w); }
template <class R> cplx<R> dfr(cplx<R> g, R c, cplx<R> w) {
  return {std::fma(g.re, c, w.re), std::fma(g.im, c, w.im)};
}
template <class R> void acc(R &s, R x, R y) { s = std::fma(x, y, s); }
template <class R> void acc(cplx<R> &s, cplx<R> x, cplx<R> y) {
  s.re = std::fma(x.re, y.re, std::fma(x.im, y.im, s.re));
  s.im = std::fma(x.re, y.im, std::fma(-x.im, y.re, s.im));
}
template <class R> R sc(R v, R r) { return v * r; }
template <class R> cplx<R> sc(cplx<R> v, R r) { return {v.re * r, v.im * r}; }
template <class R> R mg(R v) { return std::fabs(v); }
template <class R> R mg(cplx<R> v) { return std::fmax(std::fabs(v.re), std::fabs(v.im)); }

// Task k in the reference, over all rows (the tasks' dependencies go from
// earlier to later tasks only, so task after task is the pass's result).
template <class W> void reference(int m, ps::Task<W> &k, real_t<W> &mx) {
  W s{};
  for (int i = 0; i < m; ++i) {
    W piv{}, wv{};
    auto note = [&](W v) { mx = std::fmax(mx, mg(v)); };
    if (k.flags & ps::ROT) {
      const W a = k.x[i], b = k.y[i];
      k.x[i] = cm(k.c, upd(a, b, k.t));
      k.y[i] = cm(k.c, upd(b, a, k.u));
      note(k.x[i]);
      note(k.y[i]);
      piv = k.x[i];
    }
    if (k.flags & ps::TUPD) {
      const W a = k.x[i], b = k.y[i], h = k.h[i];
      k.x[i] = cm(k.c, upd(a, b, k.t));
      k.y[i] = cm(k.c, upd(b, h, k.u));
      note(k.x[i]);
      note(k.y[i]);
    }
    if (k.flags & (ps::FORM | ps::WB)) wv = k.x[i];
    if (k.flags & ps::FORM) {
      k.h[i] = dfr(k.p[i], k.cn, wv);
      piv = k.h[i];
    } else if ((k.flags & ps::CHAIN) && !(k.flags & ps::ROT)) {
      piv = k.x[i];
    }
    if (k.flags & ps::CHAIN) acc(s, sc(k.z[i], k.rz), sc(piv, k.rx));
    if (k.flags & ps::WB) {
      k.p[i] = dfr(k.p[i], k.cn, wv);
      note(k.p[i]);
    }
  }
  k.dot = s;
}

template <class W> class Pass : public ::testing::Test {};
using HwTypes = ::testing::Types<float, double, cplx<float>, cplx<double>>;
TYPED_TEST_SUITE(Pass, HwTypes);

TYPED_TEST(Pass, EveryMixOfOperationsAgainstTheDefinitions) {
  using W = TypeParam;
  using R = real_t<W>;
  const int mixes[] = {ps::ROT, ps::ROT | ps::CHAIN, ps::CHAIN, ps::TUPD,
                       ps::TUPD | ps::FORM | ps::CHAIN, ps::FORM | ps::CHAIN, ps::WB,
                       ps::TUPD | ps::WB};
  std::mt19937_64 rng(2718);
  for (int m : {1, 7, 33, 101, 333}) {
    for (int nt : {1, 3, 9, 21}) {
      // Five columns a task (x, y, h, p, z), all distinct, except that task
      // k+1 reads as Z the Y that task k writes, and task k reads as Z the
      // Y that a task of the next group of lanes writes after it.
      std::vector<W> cols(static_cast<std::size_t>(m) * 5 * nt);
      for (auto &e : cols) e = qt::random_in<W>(rng, -3, 3);
      std::vector<W> ref = cols;
      std::vector<ps::Task<W>> got(nt), want(nt);
      for (int k = 0; k < nt; ++k) {
        auto make = [&](std::vector<W> &c, ps::Task<W> &t) {
          W *b = c.data() + static_cast<std::size_t>(m) * 5 * k;
          t.flags = mixes[(k + m) % 8];
          t.x = b;
          t.y = b + m;
          t.h = (t.flags & (ps::TUPD | ps::FORM)) ? b + 2 * m : nullptr;
          t.p = b + 3 * m;
          constexpr int T = osj::lanes::L<W>::T;
          if (k > 0 && k % 2 == 1)
            t.z = c.data() + static_cast<std::size_t>(m) * 5 * (k - 1) + m;
          else if (k % 4 == 2 && k + T < nt)
            t.z = c.data() + static_cast<std::size_t>(m) * 5 * (k + T) + m;
          else
            t.z = b + 4 * m;
          t.c = R(0.8);
          t.cn = R(0.6);
          t.rz = R(1) / R(3);
          t.rx = R(1) / R(5);
        };
        make(cols, got[k]);
        make(ref, want[k]);
        const W tt = qt::random_in<W>(rng, -2, 0), uu = qt::random_in<W>(rng, -2, 0);
        got[k].t = want[k].t = tt;
        got[k].u = want[k].u = uu;
      }
      bool nan = false;
      const R mx = ps::run<W>(m, got.data(), nt, nan);
      R wmx = 0;
      for (int k = 0; k < nt; ++k) reference<W>(m, want[k], wmx);
      EXPECT_FALSE(nan);
      EXPECT_TRUE(qt::same(mx, wmx)) << m << " " << nt;
      for (int k = 0; k < nt; ++k) {
        if (got[k].flags & ps::CHAIN) {
          EXPECT_TRUE(qt::same(got[k].dot, want[k].dot)) << m << " " << nt << " task " << k;
        }
      }
      for (std::size_t i = 0; i < cols.size(); ++i)
        ASSERT_TRUE(qt::same(cols[i], ref[i])) << m << " " << nt << " entry " << i;
    }
  }
}

}  // namespace
