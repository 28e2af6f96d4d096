// Tests of the 2x2 Jacobi rotation, eigen and hyperbolic kernels in all
// eight element types.  Expected values come from the worked examples and
// edge cases, hand-derived values, and an MPFR evaluation of every step
// rounded to the kernel's own type (qt::Num), which fixes every output bit.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>

#include "qzt/testing/oracle.h"
#include "qzt/testing/types.h"
#include "qzt_kernels.h"
#include "qzt_lju2.hpp"
#include "qzt_ljv2.hpp"

using namespace qt;

namespace {

enum Kind { Rot, Eig, Hyp };
const char *kind_name(Kind k) { return k == Rot ? "lju2" : k == Eig ? "ljev2" : "ljv2"; }

// The real and complex kernels of each real type, and their letters.
template <class T> struct Api;
#define QZT_API(T, ROT, CROT, EIG, CEIG, HYP, CHYP, LETTERS) \
  template <> struct Api<T> {                                \
    static constexpr auto rot = ROT;                         \
    static constexpr auto crot = CROT;                       \
    static constexpr auto eig = EIG;                         \
    static constexpr auto ceig = CEIG;                       \
    static constexpr auto hyp = HYP;                         \
    static constexpr auto chyp = CHYP;                       \
    static constexpr const char *letters = LETTERS;          \
  };
QZT_API(float, qzt_slju2, qzt_clju2, qzt_sljev2, qzt_cljev2, qzt_sljv2, qzt_cljv2, "sc")
QZT_API(double, qzt_dlju2, qzt_zlju2, qzt_dljev2, qzt_zljev2, qzt_dljv2, qzt_zljv2, "dz")
QZT_API(long double, qzt_elju2, qzt_klju2, qzt_eljev2, qzt_kljev2, qzt_eljv2, qzt_kljv2, "ek")
QZT_API(__float128, qzt_xlju2, qzt_wlju2, qzt_xljev2, qzt_wljev2, qzt_xljv2, qzt_wljv2, "xw")

template <class T> struct In {
  T a11, a22, ar, ai;
  bool cplx;
  int mode;
  T bound;  // hyperbolic kernels: the bound passed in th
};

// The outputs in fixed slots: 0 cs/ch, 1 sn/snr/sh/shr, 2 sni/shi,
// 3 tn/l1/th, 4 l2.  Slots a kernel does not write keep their contents.
template <class T> struct Out {
  int info;
  int es;
  T o[5];
};

template <class T> Out<T> sentinel(const In<T> &in, Kind k) {
  Out<T> r;
  r.info = INT_MIN;
  r.es = in.mode;
  for (auto &v : r.o) v = T(12345);
  if (k == Hyp) r.o[3] = in.bound;
  return r;
}

// Only the bytes that belong to the value: the x87 type leaves padding.
template <class T> T clean(T x) { return from_bits<T>(bits(x)); }

template <class T> Out<T> call(Kind k, const In<T> &in) {
  Out<T> r = sentinel(in, k);
  using A = Api<T>;
  const T a11 = in.a11, a22 = in.a22, ar = in.ar, ai = in.ai;
  T *o = r.o;
  switch (k) {
    case Rot:
      r.info = in.cplx ? A::crot(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2], &o[3], &r.es)
                       : A::rot(&a11, &a22, &ar, &o[0], &o[1], &o[3], &r.es);
      break;
    case Eig:
      r.info = in.cplx ? A::ceig(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2], &o[3], &o[4], &r.es)
                       : A::eig(&a11, &a22, &ar, &o[0], &o[1], &o[3], &o[4], &r.es);
      break;
    case Hyp:
      r.info = in.cplx ? A::chyp(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2], &o[3], &r.es)
                       : A::hyp(&a11, &a22, &ar, &o[0], &o[1], &o[3], &r.es);
      break;
  }
  for (auto &v : r.o) v = clean(v);
  return r;
}

// ---------------------------------------------------------------------------
// Step-by-step reference in MPFR, rounded to T after every operation.

// The operands of the phase of (ar, ai) of magnitude alpha: when alpha is
// nonzero and subnormal, the parts times 2^P and their magnitude anew.
template <class T> void phase_operands(Num<T> &ar, Num<T> &ai, Num<T> &alpha) {
  if (!alpha.zero() && below_normal(alpha)) {
    ar = scale(ar, Fmt<T>::P);
    ai = scale(ai, Fmt<T>::P);
    alpha = hypot(abs(ar), abs(ai));
  }
}

template <class T> Out<T> ref_lju2(Kind k, const In<T> &in) {
  Scope<T> sc;
  using N = Num<T>;
  Out<T> r = sentinel(in, k);
  const bool cx = in.cplx;
  const bool zero_fails = cx && k == Rot && std::is_same_v<T, __float128>;
  N v[4] = {N(in.a11), N(in.a22), N(in.ar), N(cx ? in.ai : T(0))};
  const int nv = cx ? 4 : 3;
  const bool tm = in.mode != 0;
  int info = tm ? 1 : 0;
  bool nz[4] = {false, false, false, false}, p = false;
  for (int i = 0; i < nv; ++i) p |= (nz[i] = !v[i].zero());
  r.es = 0;
  if (p) {
    long e = LONG_MIN;
    for (int i = 0; i < nv; ++i) e = std::max(e, expo(maxv(abs(v[i]), tiny<T>())));
    const long s = -Fmt<T>::EMIN - e;
    for (int i = 0; i < nv; ++i) v[i] = scale(v[i], s);
    r.es = static_cast<int>(-s);
    for (int i = 0; i < nv; ++i)
      if (nz[i] && below_normal(v[i])) info |= 2;
  }
  const N one(T(1)), a11 = v[0], a22 = v[1], ar = v[2], ai = v[3];
  N alpha, rr(T(1)), ri(T(0));
  if (cx) {
    alpha = hypot(abs(ar), abs(ai));
    N pr = ar, pi = ai, pa = alpha;
    phase_operands(pr, pi, pa);
    N q = div(abs(pr), pa);
    rr = copysign(q.nan() ? one : minv(q, one), pr);
    ri = div(pi, maxv(pa, tiny<T>()));
    if (zero_fails && alpha.zero()) {
      r.o[0] = alpha.get();
      r.info = -9;
      return r;
    }
  } else {
    alpha = abs(ar);
  }
  const N d = sub(a11, a22);
  N q = div(add(alpha, alpha), abs(d));
  if (q.nan()) q = N(T(0));
  if (q.inf()) q = huge<T>();
  const N tan2 = copysign(q, d);
  const N t = div(tan2, add(hypot(tan2, one), one));
  const N h = hypot(t, one);
  const N sig = tm ? t : div(t, h);
  N sr, si;
  if (cx) {
    sr = mul(rr, sig);
    si = mul(ri, sig);
  } else {
    sr = ar.neg() ? neg(sig) : sig;
  }
  r.o[0] = div(one, h).get();
  r.o[1] = sr.get();
  if (cx) r.o[2] = si.get();
  if (!ar.zero() && below_normal(sr)) info |= 4;
  if (cx && !ai.zero() && below_normal(si)) info |= 8;
  if (k == Eig) {
    const N l1 = fma(t, alpha, a11), l2 = fma(neg(t), alpha, a22);
    r.o[3] = l1.get();
    r.o[4] = l2.get();
    if (p && (below_normal(l1) || below_normal(l2))) info |= cx ? 16 : 8;
  } else {
    r.o[3] = t.get();
  }
  r.info = info;
  for (auto &x : r.o) x = clean(x);
  return r;
}

template <class T> Out<T> ref_ljv2(const In<T> &in) {
  Scope<T> sc;
  using N = Num<T>;
  Out<T> r = sentinel(in, Hyp);
  const bool cx = in.cplx;
  const int m = in.mode;
  if (m < -2 || m > 1) {
    r.info = cx ? -8 : -6;
    return r;
  }
  int info = m < 0 ? 1 : 0;
  N v[4] = {N(in.a11), N(in.a22), N(in.ar), N(cx ? in.ai : T(0))};
  const int nv = cx ? 4 : 3;
  const N one(T(1));
  N t(T(0)), c(one), rr = v[2], ri = v[3];
  bool rot = !v[2].zero() || !v[3].zero();
  r.es = 0;
  if (rot) {
    bool nz[4] = {false, false, false, false};
    for (int i = 0; i < nv; ++i) nz[i] = !v[i].zero();
    long e = LONG_MIN;
    for (int i = 0; i < nv; ++i) {
      const N w = i < 2 ? v[i] : abs(v[i]);  // the diagonal enters signed
      e = std::max(e, expo(maxv(w, tiny<T>())));
    }
    const long s = -Fmt<T>::EMIN - e;
    for (int i = 0; i < nv; ++i) v[i] = scale(v[i], s);
    r.es = static_cast<int>(-s);
    rr = v[2];
    ri = v[3];
    rot = !v[2].zero() || !v[3].zero();
    if (rot) {
      const N a11 = v[0], a22 = v[1], ar = v[2], ai = v[3];
      if ((nz[0] && lt(a11, norm<T>())) || (nz[1] && lt(a22, norm<T>())) ||
          (nz[2] && below_normal(ar)) || (nz[3] && below_normal(ai)))
        info |= 4;
      N alpha;
      if (cx) {
        alpha = hypot(abs(ar), abs(ai));
        N pr = ar, pi = ai, pa = alpha;
        phase_operands(pr, pi, pa);
        rr = div(pr, pa);
        ri = div(pi, pa);
      } else {
        alpha = abs(ar);
        rr = ar.neg() ? neg(one) : one;
      }
      const N two = add(alpha, alpha), sum = add(a11, a22);
      const N th2 = lt(two, sum) ? div(two, sum) : one;
      const N rad = fma(neg(th2), th2, one);
      t = neg(div(th2, add(one, sqrt(rad))));
      const N b(in.bound);
      if ((m == 1 || m == -1) && lt(b, abs(t))) {
        t = copysign(b, t);
        info |= 2;
      }
      if (below_normal(t)) info |= 8;
      c = rsqrt(fma(neg(t), t, one));
    }
  }
  const N sig = m >= 0 ? mul(t, c) : t;
  const N sr = mul(rr, sig), si = mul(ri, sig);
  r.o[0] = c.get();
  r.o[1] = sr.get();
  if (cx) r.o[2] = si.get();
  r.o[3] = t.get();
  if (rot) {
    if (!v[2].zero() && below_normal(sr)) info |= 16;
    if (cx && !v[3].zero() && below_normal(si)) info |= 32;
  }
  r.info = info;
  for (auto &x : r.o) x = clean(x);
  return r;
}

template <class T> Out<T> ref(Kind k, const In<T> &in) {
  return k == Hyp ? ref_ljv2(in) : ref_lju2(k, in);
}

template <class T> std::string describe(Kind k, const In<T> &in) {
  std::string s = std::string("qzt_") + Api<T>::letters[in.cplx ? 1 : 0] + kind_name(k) +
                  "(a11=" + show(in.a11) + ", a22=" + show(in.a22) + ", a21=" + show(in.ar);
  if (in.cplx) s += " + i*" + show(in.ai);
  s += ", mode=" + std::to_string(in.mode);
  if (k == Hyp) s += ", bound=" + show(in.bound);
  return s + ")";
}

template <class T> void expect_same(const Out<T> &got, const Out<T> &want, const std::string &what) {
  EXPECT_EQ(got.info, want.info) << what;
  EXPECT_EQ(got.es, want.es) << what;
  static const char *slot[5] = {"cs/ch", "sn/sh", "sni/shi", "tn/l1/th", "l2"};
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(same(got.o[i], want.o[i]))
        << what << ": " << slot[i] << " = " << show(got.o[i]) << ", expected " << show(want.o[i]);
}

template <class T> In<T> mk(T a11, T a22, T ar, T ai, bool cplx, int mode, T bound = T(0.8)) {
  return In<T>{a11, a22, ar, ai, cplx, mode, bound};
}

template <class T> class Kernels : public ::testing::Test {};
TYPED_TEST_SUITE(Kernels, RealTypes);

// ---------------------------------------------------------------------------
// Random inputs over the whole exponent range: every output bit, es and the
// status agree with the step-by-step MPFR evaluation.

template <class T> In<T> random_input(Rng &g, Kind k, bool cplx) {
  const long lo = Rng::elo<T>(), hi = Rng::ehi<T>();
  const long widths[4] = {0, 3, 60, hi - lo};
  const long w = widths[g.uni(0, 3)];
  const long base = g.uni(lo, hi);
  T v[4];
  for (int i = 0; i < 4; ++i) {
    const bool neg = (k == Hyp && i < 2) ? g.uni(0, 7) == 0 : g.uni(0, 1) == 1;
    v[i] = g.uni(0, 11) == 0 ? (neg ? -T(0) : T(0)) : g.template value<T>(g.template near<T>(base, w), neg);
  }
  const int modes_rot[2] = {0, 1}, modes_hyp[4] = {-2, -1, 0, 1};
  const int mode = k == Hyp ? modes_hyp[g.uni(0, 3)] : modes_rot[g.uni(0, 1)];
  T bound = T(0.8);
  if (k == Hyp && g.uni(0, 3) == 0) bound = g.template value<T>(g.uni(-30, 0), false);
  return mk<T>(v[0], v[1], v[2], v[3], cplx, mode, bound);
}

TYPED_TEST(Kernels, RandomInputsMatchStepwiseMpfr) {
  using T = TypeParam;
  Rng g(0x5eed0101u + sizeof(T));
  for (Kind k : {Rot, Eig, Hyp})
    for (bool cx : {false, true})
      for (int n = 0; n < 3000; ++n) {
        const In<T> in = random_input<T>(g, k, cx);
        expect_same(call(k, in), ref(k, in), describe(k, in));
        if (this->HasFailure()) return;
      }
}

// The binary128 entries run their body on crmath's value type: the same
// body on the platform's __float128 operators gives the same bits, es,
// status and IEEE flags.
Out<__float128> platform_body(Kind k, const In<__float128> &in) {
  using Q = __float128;
  using qzt::kern::lju2;
  using qzt::kern::ljv2;
  Out<Q> r = sentinel(in, k);
  const Q a11 = in.a11, a22 = in.a22, ar = in.ar, ai = in.ai;
  Q *o = r.o;
  switch (k) {
    case Rot:
      r.info = in.cplx ? lju2<Q, true, false, true>(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2],
                                                    &o[3], nullptr, nullptr, &r.es)
                       : lju2<Q, false, false>(&a11, &a22, &ar, nullptr, &o[0], &o[1], nullptr,
                                               &o[3], nullptr, nullptr, &r.es);
      break;
    case Eig:
      r.info = in.cplx ? lju2<Q, true, true>(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2], nullptr,
                                             &o[3], &o[4], &r.es)
                       : lju2<Q, false, true>(&a11, &a22, &ar, nullptr, &o[0], &o[1], nullptr,
                                              nullptr, &o[3], &o[4], &r.es);
      break;
    case Hyp:
      r.info = in.cplx ? ljv2<Q, true>(&a11, &a22, &ar, &ai, &o[0], &o[1], &o[2], &o[3], &r.es)
                       : ljv2<Q, false>(&a11, &a22, &ar, nullptr, &o[0], &o[1], nullptr, &o[3],
                                        &r.es);
      break;
  }
  for (auto &v : r.o) v = clean(v);
  return r;
}

TEST(KernelsBinary128, EntriesMatchThePlatformBody) {
  constexpr int flags = FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
  Rng g(0x9128u);
  for (Kind k : {Rot, Eig, Hyp})
    for (bool cx : {false, true})
      for (int n = 0; n < 3000; ++n) {
        const In<__float128> in = random_input<__float128>(g, k, cx);
        std::feclearexcept(FE_ALL_EXCEPT);
        const Out<__float128> got = call(k, in);
        const int got_flags = std::fetestexcept(flags);
        std::feclearexcept(FE_ALL_EXCEPT);
        const Out<__float128> want = platform_body(k, in);
        const int want_flags = std::fetestexcept(flags);
        expect_same(got, want, describe(k, in));
        EXPECT_EQ(got_flags, want_flags) << describe(k, in);
        if (::testing::Test::HasFailure()) return;
      }
}

// The rotated matrix is diagonal to a few ulps of its norm, the eigenvalues
// are the diagonal, and the hyperbolic transformation is J-unitary.
TYPED_TEST(Kernels, RotatedMatrixIsDiagonal) {
  using T = TypeParam;
  const double ulp = std::ldexp(1.0, 1 - Fmt<T>::P);
  Rng g(0xd1a6u + sizeof(T));
  for (bool cx : {false, true})
    for (int n = 0; n < 1500; ++n) {
      In<T> in = random_input<T>(g, Eig, cx);
      in.mode = 0;
      const Out<T> o = call(Eig, in);
      ASSERT_GE(o.info, 0);
      // U = [cs, -conj(s); s, cs] on the scaled A (exact, unrounded scaling).
      Hi2 A, U;
      A.m[0][0] = Hi(in.a11, T(0)).scaled(-o.es);
      A.m[1][1] = Hi(in.a22, T(0)).scaled(-o.es);
      A.m[1][0] = Hi(in.ar, cx ? in.ai : T(0)).scaled(-o.es);
      A.m[0][1] = A.m[1][0].conj();
      const Hi s(o.o[1], cx ? o.o[2] : T(0));
      U.m[0][0] = U.m[1][1] = Hi(o.o[0], T(0));
      U.m[1][0] = s;
      U.m[0][1] = Hi(T(0), T(0)) - s.conj();
      const Hi2 B = U.h() * A * U;
      const double nA = log2fro(A);
      if (std::isinf(nA)) continue;  // the zero matrix
      const double tol = std::log2(16 * ulp);
      // Entries below the normal range carry an absolute error of an ulp of
      // the smallest normal (scaling rounds them).
      const double floor = Fmt<T>::MPFR_EMIN + Fmt<T>::P + 1 - Fmt<T>::P;
      const double lim = std::max(nA + tol, floor + 4.0);
      EXPECT_LE(B.m[1][0].log2abs(), lim) << describe(Eig, in);
      EXPECT_LE((B.m[0][0] - Hi(o.o[3], T(0))).log2abs(), lim) << describe(Eig, in);
      EXPECT_LE((B.m[1][1] - Hi(o.o[4], T(0))).log2abs(), lim) << describe(Eig, in);
      if (this->HasFailure()) return;
    }
  for (bool cx : {false, true})
    for (int n = 0; n < 1500; ++n) {
      In<T> in = random_input<T>(g, Hyp, cx);
      in.mode = 0;
      const Out<T> o = call(Hyp, in);
      ASSERT_GE(o.info, 0);
      if (!(o.o[3] > T(-0.99))) continue;  // no hyperbolic rotation exists
      // V = [ch, conj(s); s, ch]; V^H J V = J and V^H A V diagonal.
      Hi2 A, V, J;
      A.m[0][0] = Hi(in.a11, T(0)).scaled(-o.es);
      A.m[1][1] = Hi(in.a22, T(0)).scaled(-o.es);
      A.m[1][0] = Hi(in.ar, cx ? in.ai : T(0)).scaled(-o.es);
      A.m[0][1] = A.m[1][0].conj();
      const Hi s(o.o[1], cx ? o.o[2] : T(0));
      V.m[0][0] = V.m[1][1] = Hi(o.o[0], T(0));
      V.m[1][0] = s;
      V.m[0][1] = s.conj();
      J.m[0][0] = Hi(T(1), T(0));
      J.m[1][1] = Hi(T(-1), T(0));
      const Hi2 B = V.h() * A * V, D = V.h() * J * V;
      const double nA = log2fro(A), ch2 = 2 * std::log2(static_cast<double>(o.o[0]));
      const double tol = std::log2(64 * ulp) + ch2;
      const double floor = Fmt<T>::MPFR_EMIN + 1;
      EXPECT_LE(B.m[1][0].log2abs(), std::max(nA + tol, floor + ch2 + 4)) << describe(Hyp, in);
      EXPECT_LE(D.m[1][0].log2abs(), tol) << describe(Hyp, in);
      EXPECT_LE((D.m[0][0] - J.m[0][0]).log2abs(), tol) << describe(Hyp, in);
      if (this->HasFailure()) return;
    }
}

// Inputs times 2^k change es by k and nothing else.
TYPED_TEST(Kernels, ScaleInvariance) {
  using T = TypeParam;
  Rng g(0x5ca1eu + sizeof(T));
  const long r = Fmt<T>::P < 30 ? 30 : 200;
  for (Kind k : {Rot, Eig, Hyp})
    for (bool cx : {false, true})
      for (int n = 0; n < 400; ++n) {
        const long base = g.uni(-r, r);
        T v[4];
        for (int i = 0; i < 4; ++i)
          v[i] = g.uni(0, 7) == 0 ? T(0) : g.template value<T>(base + g.uni(-8, 8), k != Hyp && g.uni(0, 1));
        const int kk = static_cast<int>(g.uni(-r / 2, r / 2));
        const In<T> a = mk<T>(v[0], v[1], v[2], v[3], cx, k == Hyp ? -1 : int(g.uni(0, 1)));
        const T f = T(std::ldexp(1.0L, kk));
        In<T> b = a;
        b.a11 = a.a11 * f;
        b.a22 = a.a22 * f;
        b.ar = a.ar * f;
        b.ai = a.ai * f;
        const Out<T> oa = call(k, a), ob = call(k, b);
        const bool moved = k == Hyp ? (a.ar != T(0) || (cx && a.ai != T(0)))
                                    : (a.a11 != T(0) || a.a22 != T(0) || a.ar != T(0) || (cx && a.ai != T(0)));
        Out<T> want = oa;
        if (moved) want.es += kk;
        expect_same(ob, want, describe(k, b) + " scaled by 2^" + std::to_string(kk));
        if (this->HasFailure()) return;
      }
}

// Tangent mode changes only the sine-like entry, which becomes the phase
// times tn, and sets bit 1.
TYPED_TEST(Kernels, TangentModeChangesOnlyTheSine) {
  using T = TypeParam;
  Rng g(0x7a6u + sizeof(T));
  for (bool cx : {false, true})
    for (int n = 0; n < 300; ++n) {
      In<T> in = random_input<T>(g, Rot, cx);
      in.mode = 0;
      const Out<T> s = call(Rot, in);
      in.mode = 1;
      const Out<T> t = call(Rot, in);
      if (s.info < 0) continue;  // qzt_wlju2 with a vanished a21
      // Bits 4 and 8 test the sine-like entry itself, which differs.
      EXPECT_EQ(t.info & ~12, (s.info & ~12) | 1) << describe(Rot, in);
      EXPECT_EQ(t.es, s.es);
      EXPECT_TRUE(same(t.o[0], s.o[0]) && same(t.o[3], s.o[3])) << describe(Rot, in);
      if (!cx) {
        const T tn = t.o[3];
        EXPECT_TRUE(same(t.o[1], std::signbit(static_cast<long double>(in.ar)) ? T(-tn) : tn))
            << describe(Rot, in);
      }
    }
}

// ---------------------------------------------------------------------------
// Failures: the first non-finite input in argument order; nothing written.

TYPED_TEST(Kernels, NonFiniteInputsWriteNothing) {
  using T = TypeParam;
  const T inf = T(INFINITY);
  const T nan = T(NAN);
  struct Case { int pos; bool cplx; T a[4]; int want; };
  const Case cases[] = {
      {2, false, {T(1), nan, T(1), T(0)}, -2},
      {1, false, {nan, inf, T(1), T(0)}, -1},
      {3, false, {T(1), T(2), -inf, T(0)}, -3},
      {3, true, {T(1), T(2), nan, inf}, -3},
      {4, true, {T(1), T(2), T(0), -inf}, -4},
      {2, true, {T(0), inf, nan, nan}, -2},
  };
  for (const Case &c : cases)
    for (Kind k : {Rot, Eig, Hyp})
      for (int mode : {0, 1, -1, 5}) {
        if (k != Hyp && mode < 0) continue;
        const In<T> in = mk<T>(c.a[0], c.a[1], c.a[2], c.a[3], c.cplx, mode, T(0.5));
        const Out<T> got = call(k, in);
        Out<T> want = sentinel(in, k);
        want.info = c.want;
        for (auto &x : want.o) x = clean(x);
        expect_same(got, want, describe(k, in));
      }
}

// ---------------------------------------------------------------------------
// Edge cases of the rotation and eigen kernels.

TYPED_TEST(Kernels, ZeroMatrix) {
  using T = TypeParam;
  for (Kind k : {Rot, Eig})
    for (bool cx : {false, true})
      for (int mode : {0, 1, -7}) {
        const In<T> in = mk<T>(T(0), T(0), T(0), T(0), cx, mode);
        const Out<T> o = call(k, in);
        Out<T> want = sentinel(in, k);
        for (auto &x : want.o) x = clean(x);
        want.es = 0;
        if (cx && k == Rot && std::is_same_v<T, __float128>) {
          want.info = -9;  // qzt_wlju2 alone
          want.o[0] = T(0);
        } else {
          want.info = mode != 0 ? 1 : 0;
          want.o[0] = T(1);
          want.o[1] = T(0);
          if (cx) want.o[2] = T(0);
          want.o[3] = T(0);
          if (k == Eig) want.o[4] = T(0);
        }
        expect_same(o, want, describe(k, in));
      }
}

TYPED_TEST(Kernels, EqualDiagonalGivesQuarterTurn) {
  using T = TypeParam;
  Scope<T> sc;
  // a11 = a22 = 3, a21 = 1: shift C - 2, t = 1, cs = 1/hypot(1, 1),
  // l1 = (3 + 1)*2^s = 2^C, l2 = (3 - 1)*2^s = 2^(C-1).
  const T cs = div(Num<T>(T(1)), hypot(Num<T>(T(1)), Num<T>(T(1)))).get();
  const int C = -Fmt<T>::EMIN;
  for (bool cx : {false, true}) {
    const In<T> in = mk<T>(T(3), T(3), cx ? T(0) : T(1), cx ? T(-1) : T(0), cx, 0);
    const Out<T> o = call(Eig, in);
    EXPECT_EQ(o.info, 0) << describe(Eig, in);
    EXPECT_EQ(o.es, 2 - C);
    EXPECT_TRUE(same(o.o[0], cs));
    EXPECT_TRUE(same(o.o[1], cx ? T(0) : cs));          // sin = t/h = cs
    if (cx) {
      EXPECT_TRUE(same(o.o[2], T(-cs)));  // phase -i
    }
    EXPECT_TRUE(same(o.o[3], scale(Num<T>(T(1)), C).get()));
    EXPECT_TRUE(same(o.o[4], scale(Num<T>(T(1)), C - 1).get()));
    const Out<T> r = call(Rot, mk<T>(T(3), T(3), T(1), T(0), false, 1));
    EXPECT_EQ(r.info, 1);
    EXPECT_TRUE(same(r.o[3], T(1)));   // tn
    EXPECT_TRUE(same(r.o[1], T(1)));   // tangent mode: phase * tn
    EXPECT_TRUE(same(r.o[0], cs));     // cs as in sine mode
  }
}

// A subnormal a21 after the scaling (diagonal entries at the scaling
// target): the phase is formed from a21 scaled up exactly, so its modulus
// is 1 to rounding where it shows.  Between equal diagonal entries the
// rotation turns by 45 degrees (cs^2 + |sn|^2 = 1, and in tangent mode
// |sn| = 1); between a11 = -a22 the hyperbolic tangent of mode -2 is the
// phase itself (|sh| = 1), while the rotation and eigen kernels' t
// underflows (cs = 1, sn = 0).  Every bit as in the stepwise reference.
TYPED_TEST(Kernels, SubnormalOffDiagonalHasAUnitPhase) {
  using T = TypeParam;
  Scope<T> sc;
  const T t = tiny<T>().get(), d = scale(Num<T>(T(1)), -Fmt<T>::EMIN - 1).get();
  const T edge = scale(Num<T>(T(3)), Fmt<T>::EMIN - 3).get();  // 3/8 of the smallest normal
  const T parts[][2] = {{3 * t, t}, {t, t}, {-t, 2 * t}, {7 * t, -3 * t}, {-t, -t}, {edge, t}};
  const quad tol = ldexpq(8, -Fmt<T>::P);
  const struct {
    Kind k;
    int mode;
  } calls[] = {{Rot, 0}, {Rot, 1}, {Eig, 0}, {Hyp, -2}};
  for (const auto &a21 : parts)
    for (const bool equal : {true, false})
      for (const auto &cl : calls) {
        const In<T> in = mk<T>(d, equal ? d : -d, a21[0], a21[1], true, cl.mode);
        const Out<T> o = call(cl.k, in);
        expect_same(o, ref(cl.k, in), describe(cl.k, in));
        const quad c = o.o[0], sn2 = quad(o.o[1]) * quad(o.o[1]) + quad(o.o[2]) * quad(o.o[2]);
        if (cl.k == Hyp && equal) {
          EXPECT_TRUE(o.o[1] == T(0) && o.o[2] == T(0)) << describe(cl.k, in);
        } else if (cl.k == Hyp || (equal && cl.mode == 1)) {
          EXPECT_LE(fabsq(sn2 - 1), tol) << describe(cl.k, in);  // the phase itself
        } else if (equal) {
          EXPECT_LE(fabsq(c * c + sn2 - 1), tol) << describe(cl.k, in);
        } else {
          EXPECT_TRUE(o.o[0] == T(1) && o.o[1] == T(0) && o.o[2] == T(0)) << describe(cl.k, in);
        }
      }
}

TYPED_TEST(Kernels, ZeroOffDiagonal) {
  using T = TypeParam;
  const int C = -Fmt<T>::EMIN;
  Scope<T> sc;
  // a11 = 1, a22 = 2, a21 = 0: shift C-2; d < 0, so t = -0 and the sine is -0.
  for (bool cx : {false, true}) {
    const In<T> in = mk<T>(T(1), T(2), T(0), T(0), cx, 0);
    const Out<T> o = call(Eig, in);
    EXPECT_EQ(o.info, 0);
    EXPECT_EQ(o.es, 2 - C);
    EXPECT_TRUE(same(o.o[0], T(1)));
    EXPECT_TRUE(same(o.o[1], T(-0.0)));
    EXPECT_TRUE(same(o.o[3], scale(Num<T>(T(1)), C - 2).get()));
    EXPECT_TRUE(same(o.o[4], scale(Num<T>(T(1)), C - 1).get()));
  }
  // The worked example: a11 = 1, a22 = a21 = 0 gives l2 = 0 and the
  // eigenvalue bit (8 real, 16 complex).
  for (bool cx : {false, true}) {
    const Out<T> o = call(Eig, mk<T>(T(1), T(0), T(0), T(0), cx, 0));
    EXPECT_EQ(o.info, cx ? 16 : 8);
    EXPECT_EQ(o.es, 1 - C);
    EXPECT_TRUE(same(o.o[0], T(1)));
    EXPECT_TRUE(same(o.o[1], T(0)));
    EXPECT_TRUE(same(o.o[3], scale(Num<T>(T(1)), C - 1).get()));
    EXPECT_TRUE(same(o.o[4], T(0)));
  }
  // a21 = -0 has the phase -1: the sine is -0 where it would be +0.
  const Out<T> o = call(Rot, mk<T>(T(2), T(1), T(-0.0), T(0), false, 0));
  EXPECT_TRUE(same(o.o[1], T(-0.0)));
  EXPECT_TRUE(same(o.o[3], T(0)));
}

TYPED_TEST(Kernels, ImaginaryOffDiagonal) {
  using T = TypeParam;
  Rng g(0x1ea9u);
  for (int n = 0; n < 200; ++n) {
    const T y = g.template value<T>(g.uni(Rng::elo<T>(), Rng::ehi<T>()), g.uni(0, 1));
    const T a11 = g.template value<T>(g.uni(Rng::elo<T>(), Rng::ehi<T>()), g.uni(0, 1));
    for (T zr : {T(0), T(-0.0)}) {
      const In<T> in = mk<T>(a11, T(0), zr, y, true, int(g.uni(0, 1)));
      const Out<T> o = call(Eig, in);
      EXPECT_EQ(o.o[1], T(0)) << describe(Eig, in);     // snr a zero
      EXPECT_EQ(o.info & 4, 0) << describe(Eig, in);    // never bit 4
      // sni = +-sigma: its magnitude is that of the real kernel's sine.
      const Out<T> r = call(Eig, mk<T>(a11, T(0), y, T(0), false, in.mode));
      EXPECT_TRUE(same(T(o.o[2] < T(0) ? -o.o[2] : o.o[2]), T(r.o[1] < T(0) ? -r.o[1] : r.o[1])))
          << describe(Eig, in);
    }
  }
}

TEST(Kernels, FarApartInputsDouble) {
  // a11 = 2^1000, a22 = 0, a21 = 2^-1074: s = 21, a21 scaled to 2^-1053.
  const double a11 = 0x1p1000, a22 = 0, a21 = 0x1p-1074;
  double cs, sn, tn;
  int es = 0;
  const int r = qzt_dlju2(&a11, &a22, &a21, &cs, &sn, &tn, &es);
  EXPECT_EQ(es, -21);
  EXPECT_TRUE(r & 2);
}

TEST(Kernels, ComplexBinary128RefusesZeroOffDiagonal) {
  const __float128 a11 = 1, a22 = 2, z = 0;
  __float128 cs = 7, snr = 7, sni = 7, tn = 7;
  int es = 0;
  EXPECT_EQ(qzt_wlju2(&a11, &a22, &z, &z, &cs, &snr, &sni, &tn, &es), -9);
  EXPECT_TRUE(cs == 0 && !std::signbit(static_cast<long double>(cs)));
  EXPECT_EQ(es, -16380);
  EXPECT_TRUE(snr == 7 && sni == 7 && tn == 7);
  // The double member continues with cs = 1.
  const double b11 = 1, b22 = 2, w = 0;
  double c, sr, si, t;
  es = 0;
  EXPECT_GE(qzt_zlju2(&b11, &b22, &w, &w, &c, &sr, &si, &t, &es), 0);
  EXPECT_EQ(c, 1.0);
  // a21 nonzero but below the range after scaling: 2^16383 next to 2^-16494.
  const __float128 big = 0x1p16383Q, small = 0x1p-16494Q;
  es = 0;
  EXPECT_EQ(qzt_wlju2(&big, &z, &small, &z, &cs, &snr, &sni, &tn, &es), -9);
  EXPECT_EQ(es, 2);
}

// The x87 type: an unnormal (nonzero exponent field, integer bit clear) is
// not finite; a pseudo-denormal (zero exponent field) is accepted.
TEST(Kernels, ExtendedUnnormalsAreRejected) {
  auto make = [](std::uint16_t se, std::uint64_t m) {
    long double x = 0;
    std::memcpy(&x, &m, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &se, 2);
    return x;
  };
  const long double unnormal = make(0x3fff, 0x4000000000000000ull);
  const long double pseudo_inf = make(0x7fff, 0);
  const long double pseudo_den = make(0, 0x8000000000000000ull);
  const long double one = 1, two = 2;
  long double cs = 5, sn = 5, tn = 5, l2 = 5;
  int es = 0;
  EXPECT_EQ(qzt_elju2(&unnormal, &one, &one, &cs, &sn, &tn, &es), -1);
  EXPECT_EQ(qzt_eljev2(&one, &unnormal, &one, &cs, &sn, &tn, &l2, &es), -2);
  EXPECT_EQ(qzt_eljv2(&one, &two, &pseudo_inf, &cs, &sn, &tn, &es), -3);
  EXPECT_EQ(qzt_klju2(&one, &two, &one, &unnormal, &cs, &sn, &l2, &tn, &es), -4);
  EXPECT_EQ(es, 0);
  EXPECT_TRUE(cs == 5 && sn == 5 && tn == 5 && l2 == 5);
  EXPECT_GE(qzt_elju2(&pseudo_den, &one, &one, &cs, &sn, &tn, &es), 0);
}

// ---------------------------------------------------------------------------
// Edge cases of the hyperbolic kernels.

TYPED_TEST(Kernels, HyperbolicWorkedExample) {
  using T = TypeParam;
  Scope<T> sc;
  using N = Num<T>;
  // a11 = a22 = 2, a21 = 1: th2 = 0.5, th = -0.5/(1 + sqrt(0.75)).
  const N one(T(1)), h(T(0.5));
  const N th = neg(div(h, add(one, sqrt(N(T(0.75))))));
  const N ch = rsqrt(fma(neg(th), th, one));
  const Out<T> o = call(Hyp, mk<T>(T(2), T(2), T(1), T(0), false, 0));
  EXPECT_EQ(o.info, 0);
  EXPECT_EQ(o.es, 2 + Fmt<T>::EMIN);
  EXPECT_TRUE(same(o.o[3], th.get()));
  EXPECT_TRUE(same(o.o[0], ch.get()));
  EXPECT_TRUE(same(o.o[1], mul(th, ch).get()));
}

TYPED_TEST(Kernels, HyperbolicZeroOffDiagonal) {
  using T = TypeParam;
  for (bool cx : {false, true})
    for (int mode : {-2, -1, 0, 1})
      for (T z : {T(0), T(-0.0)})
        for (T a11 : {T(3), T(-5), T(0)}) {
          const In<T> in = mk<T>(a11, T(7), z, cx ? -z : T(0), cx, mode, T(0.8));
          const Out<T> o = call(Hyp, in);
          EXPECT_EQ(o.info, mode < 0 ? 1 : 0) << describe(Hyp, in);
          EXPECT_EQ(o.es, 0);
          EXPECT_TRUE(same(o.o[0], T(1)));
          EXPECT_TRUE(same(o.o[3], T(0))) << "the bound is overwritten with +0";
          EXPECT_TRUE(same(o.o[1], z)) << describe(Hyp, in);
          if (cx) {
            EXPECT_TRUE(same(o.o[2], T(-z))) << describe(Hyp, in);
          }
        }
}

TYPED_TEST(Kernels, HyperbolicInvalidMode) {
  using T = TypeParam;
  for (bool cx : {false, true})
    for (int mode : {2, -3, 1000, INT_MIN}) {
      const In<T> in = mk<T>(T(1), T(2), T(0.5), T(0.25), cx, mode, T(0.8));
      Out<T> want = sentinel(in, Hyp);
      for (auto &x : want.o) x = clean(x);
      want.info = cx ? -8 : -6;
      expect_same(call(Hyp, in), want, describe(Hyp, in));
      In<T> bad = in;
      bad.a11 = T(NAN);
      EXPECT_EQ(call(Hyp, bad).info, -1);
    }
}

TYPED_TEST(Kernels, HyperbolicRotationThatDoesNotExist) {
  using T = TypeParam;
  Scope<T> sc;
  // 2|a21| >= a11 + a22: th = -1, ch = +inf; clamped to the bound 0.8.
  const Out<T> m0 = call(Hyp, mk<T>(T(1), T(1), T(1), T(0), false, 0));
  EXPECT_EQ(m0.info, 0);
  EXPECT_TRUE(same(m0.o[3], T(-1)));
  EXPECT_TRUE(std::isinf(static_cast<long double>(m0.o[0])) && m0.o[0] > 0);
  EXPECT_TRUE(std::isinf(static_cast<long double>(m0.o[1])) && m0.o[1] < 0);
  const Out<T> m2 = call(Hyp, mk<T>(T(1), T(1), T(-1), T(0), false, -2));
  EXPECT_EQ(m2.info, 1);
  EXPECT_TRUE(same(m2.o[1], T(1)));  // -rho with rho = -1
  const T b = T(0.8);
  const T ch = rsqrt(fma(Num<T>(b), Num<T>(T(-b)), Num<T>(T(1)))).get();
  for (int mode : {1, -1}) {
    const Out<T> o = call(Hyp, mk<T>(T(1), T(1), T(1), T(0), false, mode, b));
    EXPECT_EQ(o.info, mode == 1 ? 2 : 3);
    EXPECT_TRUE(same(o.o[3], T(-b)));
    EXPECT_TRUE(same(o.o[0], ch));
    EXPECT_NEAR(static_cast<double>(o.o[0]), 5.0 / 3.0, 1e-6);
  }
}

TEST(Kernels, HyperbolicNegativeDiagonalDouble) {
  // a11 = -2^1000 does not determine the shift (s = 1021) and overflows to
  // -inf after scaling; th2 = 1 and bit 4.
  const double a11 = -0x1p1000, a22 = 1, a21 = 1;
  double ch, sh, th = 0.8;
  int es = 0;
  const int r = qzt_dljv2(&a11, &a22, &a21, &ch, &sh, &th, &es);
  EXPECT_EQ(es, -1021);
  EXPECT_EQ(th, -1.0);
  EXPECT_TRUE(r & 4);
}

TYPED_TEST(Kernels, HyperbolicModesAndSigns) {
  using T = TypeParam;
  Rng g(0x516u);
  for (int n = 0; n < 200; ++n) {
    const long e = g.uni(-20, 20);
    const T a11 = g.template value<T>(e + 2, false), a22 = g.template value<T>(e + 2, false);
    const T a21 = g.template value<T>(e, g.uni(0, 1));
    const Out<T> s = call(Hyp, mk<T>(a11, a22, a21, T(0), false, 0));
    const Out<T> t = call(Hyp, mk<T>(a11, a22, a21, T(0), false, -2));
    EXPECT_TRUE(same(s.o[0], t.o[0]) && same(s.o[3], t.o[3]));
    {
      Scope<T> sc;
      EXPECT_TRUE(same(s.o[1], mul(Num<T>(t.o[1]), Num<T>(s.o[0])).get()));  // sh = th*ch
    }
    EXPECT_LT(s.o[3], T(0));
    EXPECT_EQ(s.o[1] < T(0), a21 > T(0));
  }
  // a21 = i*y: shr a zero, never bit 16.
  for (T y : {T(0.5), T(-2)}) {
    const Out<T> o = call(Hyp, mk<T>(T(2), T(3), T(0), y, true, 0));
    EXPECT_EQ(o.o[1], T(0));
    EXPECT_EQ(o.info & 16, 0);
    EXPECT_EQ(o.o[2] < T(0), y > T(0));
  }
}

}  // namespace
