// nrmf.cpp: vector norm xNRMF and column norms xCNRMF.
#include "nrmf.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "crmath_lanes.hpp"
#include "lanes.h"

namespace osj {

namespace {
// Recursive halving: the first half is the longer one when n is odd.
template <class W> real_t<W> nrm(int n, const W *x) {
  using R = real_t<W>;
  using T = rtraits<R>;
  if constexpr (is_complex_v<W>) {
    if (n == 1) return T::hypot(x[0].re, x[0].im);
  } else {
    if (n == 1) return fabs_(x[0]);
    if (n == 2) return T::hypot(x[0], x[1]);
  }
  const int h = n - n / 2;
  return T::hypot(nrm(h, x), nrm(n / 2, x + h));
}

// The same norm with the hypotenuses of the tree taken four at a time.
// The tree of n entries (of 2n parts when complex) as a list of steps in
// the order of their heights, so that the steps of one height are
// independent and follow their operands: step k sets value nin + k to the
// hypotenuse of values a[k] and b[k] (values 0..nin-1 are the parts), or
// to |value a[k]| when b[k] < 0 (a real entry alone).  Every step is the
// correctly rounded hypotenuse of the same two numbers as in the recursion,
// so the value is the recursion's bit for bit.
struct Plan {
  int n = -1;
  bool cx = false;
  int nin = 0;
  std::vector<int> a, b, height;
};

struct Builder {
  bool cx;
  int nin;
  std::vector<int> a, b, h;
  // The value index of the norm of the segment OFF..OFF+N-1, and its height.
  std::pair<int, int> node(int off, int n) {
    auto step = [&](int x, int y, int ht) {
      a.push_back(x);
      b.push_back(y);
      h.push_back(ht);
      return std::pair<int, int>(nin + static_cast<int>(a.size()) - 1, ht);
    };
    if (cx) {
      if (n == 1) return step(2 * off, 2 * off + 1, 0);
    } else {
      if (n == 1) return step(off, -1, 0);
      if (n == 2) return step(off, off + 1, 0);
    }
    const int hn = n - n / 2;
    const auto l = node(off, hn), r = node(off + hn, n / 2);
    return step(l.first, r.first, 1 + (l.second > r.second ? l.second : r.second));
  }
};

Plan make_plan(int n, bool cx) {
  Builder bld{cx, cx ? 2 * n : n, {}, {}, {}};
  bld.node(0, n);
  const int ns = static_cast<int>(bld.a.size());
  // Stable order by height, operands renumbered.
  std::vector<int> order(ns), pos(ns);
  for (int k = 0; k < ns; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](int x, int y) { return bld.h[x] < bld.h[y]; });
  for (int k = 0; k < ns; ++k) pos[order[k]] = k;
  auto ren = [&](int v) { return v < bld.nin ? v : bld.nin + pos[v - bld.nin]; };
  Plan p;
  p.n = n;
  p.cx = cx;
  p.nin = bld.nin;
  p.a.resize(ns);
  p.b.resize(ns);
  p.height.resize(ns);
  for (int k = 0; k < ns; ++k) {
    const int o = order[k];
    p.a[k] = ren(bld.a[o]);
    p.b[k] = bld.b[o] < 0 ? -1 : ren(bld.b[o]);
    p.height[k] = bld.h[o];
  }
  return p;
}

// Four hypotenuses at once, of values A[k] and B[k] (an entry alone when
// B[k] < 0); the lanes crmath leaves go to the scalar function (an entry
// alone to its absolute value).  The operands go into registers directly:
// a vector load of scalars just stored would wait for them.
inline void hyp4(const double *val, const int *a, const int *b, double *out) {
  const __m256d x = _mm256_setr_pd(val[a[0]], val[a[1]], val[a[2]], val[a[3]]);
  const __m256d y = _mm256_setr_pd(b[0] < 0 ? 0.0 : val[b[0]], b[1] < 0 ? 0.0 : val[b[1]],
                                   b[2] < 0 ? 0.0 : val[b[2]], b[3] < 0 ? 0.0 : val[b[3]]);
  __m256d r;
  const int ok = _mm256_movemask_pd(crm::hypot_d4(x, y, r));
  _mm256_storeu_pd(out, r);
  if (ok != 0xF)
    for (int j = 0; j < 4; ++j)
      if (!(ok >> j & 1))
        out[j] = b[j] < 0 ? fabs_(val[a[j]]) : rtraits<double>::hypot(val[a[j]], val[b[j]]);
}
inline void hyp4(const float *val, const int *a, const int *b, float *out) {
  const __m128 x = _mm_setr_ps(val[a[0]], val[a[1]], val[a[2]], val[a[3]]);
  const __m128 y = _mm_setr_ps(b[0] < 0 ? 0.0f : val[b[0]], b[1] < 0 ? 0.0f : val[b[1]],
                               b[2] < 0 ? 0.0f : val[b[2]], b[3] < 0 ? 0.0f : val[b[3]]);
  __m128 r;
  const int ok = _mm_movemask_ps(crm::hypot_f4(x, y, r));
  _mm_storeu_ps(out, r);
  if (ok != 0xF)
    for (int j = 0; j < 4; ++j)
      if (!(ok >> j & 1))
        out[j] = b[j] < 0 ? fabs_(val[a[j]]) : rtraits<float>::hypot(val[a[j]], val[b[j]]);
}

// The steps in the plan's order, four at a time within each height.
template <class W> real_t<W> nrm_lanes(const Plan &p, const W *x, std::vector<real_t<W>> &v) {
  using R = real_t<W>;
  const R *in = reinterpret_cast<const R *>(x);
  const int ns = static_cast<int>(p.a.size());
  v.resize(static_cast<std::size_t>(p.nin + ns));
  std::copy(in, in + p.nin, v.begin());
  R *val = v.data();
  for (int k0 = 0; k0 < ns;) {
    int k1 = k0;
    while (k1 < ns && p.height[k1] == p.height[k0]) ++k1;
    int k = k0;
    for (; k + 4 <= k1; k += 4) hyp4(val, &p.a[k], &p.b[k], val + p.nin + k);
    if (k < k1) {
      // The last steps of the height, the first of them repeated.
      int a[4], b[4];
      R out[4];
      for (int j = 0; j < 4; ++j) {
        const int s = k + j < k1 ? k + j : k;
        a[j] = p.a[s];
        b[j] = p.b[s];
      }
      hyp4(val, a, b, out);
      for (int j = 0; k + j < k1; ++j) val[p.nin + k + j] = out[j];
    }
    k0 = k1;
  }
  return val[p.nin + ns - 1];
}

// The same tree for several columns at once, lane j holding column j:
// every step is one hypotenuse of all lanes.  The columns' parts are first
// transposed into slots of L values (slot i: part i of every column), slot
// NIN holds zeros (the second operand of an entry alone: the lanes give
// hypot(x, 0) = |x| exactly, and a lane they leave takes |x|), and step k
// writes slot NIN + 1 + k; so every operand is one aligned vector load.
template <class R, int L> struct ColLanes;
template <> struct ColLanes<double, 4> {
  using V = __m256d;
  static V load(const double *p) { return _mm256_load_pd(p); }
  static void store(double *p, V v) { _mm256_store_pd(p, v); }
  static int hyp(V x, V y, V &r) { return _mm256_movemask_pd(crm::hypot_d4(x, y, r)); }
  static void transpose(V *r) { lanes::L<double>::transpose4(r); }
  static V loadu(const double *p) { return _mm256_loadu_pd(p); }
};
template <> struct ColLanes<float, 4> {
  using V = __m128;
  static V load(const float *p) { return _mm_load_ps(p); }
  static void store(float *p, V v) { _mm_store_ps(p, v); }
  static int hyp(V x, V y, V &r) { return _mm_movemask_ps(crm::hypot_f4(x, y, r)); }
  static void transpose(V *r) { _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]); }
  static V loadu(const float *p) { return _mm_loadu_ps(p); }
};
template <> struct ColLanes<float, 8> {
  using V = __m256;
  static V load(const float *p) { return _mm256_load_ps(p); }
  static void store(float *p, V v) { _mm256_store_ps(p, v); }
  static int hyp(V x, V y, V &r) {
    __m128 lo, hi;
    const int a = _mm_movemask_ps(
        crm::hypot_f4(_mm256_castps256_ps128(x), _mm256_castps256_ps128(y), lo));
    const int b = _mm_movemask_ps(
        crm::hypot_f4(_mm256_extractf128_ps(x, 1), _mm256_extractf128_ps(y, 1), hi));
    r = _mm256_set_m128(hi, lo);
    return a | b << 4;
  }
  static void transpose(V *r) { lanes::L<float>::transpose(r); }
  static V loadu(const float *p) { return _mm256_loadu_ps(p); }
};

// The slots of a plan's operands (see above), built once per plan.
struct Slots {
  int n = -1;
  bool cx = false;
  std::vector<int> a, b;
};
inline void make_slots(const Plan &p, Slots &s) {
  const int ns = static_cast<int>(p.a.size());
  auto slot = [&](int v) { return v < 0 ? p.nin : (v < p.nin ? v : v + 1); };
  s.a.resize(ns);
  s.b.resize(ns);
  for (int k = 0; k < ns; ++k) {
    s.a[k] = slot(p.a[k]);
    s.b[k] = slot(p.b[k]);
  }
  s.n = p.n;
  s.cx = p.cx;
}

// A buffer of R on a 64-byte boundary, kept between calls.
template <class R> struct SlotBuf {
  std::vector<R> raw;
  R *get(std::size_t len) {
    if (raw.size() < len + 16) raw.resize(len + 16);
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(raw.data());
    return raw.data() + ((64 - a % 64) % 64) / sizeof(R);
  }
};

template <class R, int L>
void nrm_colsL(const Plan &p, const Slots &sl, const R *const *in, R *out, SlotBuf<R> &buf) {
  using C = ColLanes<R, L>;
  using V = typename C::V;
  const int ns = static_cast<int>(sl.a.size()), nin = p.nin;
  R *val = buf.get(static_cast<std::size_t>(L) * static_cast<std::size_t>(nin + 1 + ns));
  // The parts, L rows at a time transposed.
  int i = 0;
  for (; i + L <= nin; i += L) {
    V r[L];
    for (int j = 0; j < L; ++j) r[j] = C::loadu(in[j] + i);
    C::transpose(r);
    for (int j = 0; j < L; ++j) C::store(val + static_cast<std::size_t>(L) * (i + j), r[j]);
  }
  for (; i < nin; ++i)
    for (int j = 0; j < L; ++j) val[static_cast<std::size_t>(L) * i + j] = in[j][i];
  for (int j = 0; j < L; ++j) val[static_cast<std::size_t>(L) * nin + j] = R(0);
  R *node = val + static_cast<std::size_t>(L) * (nin + 1);
  const int *sa = sl.a.data(), *sb = sl.b.data();
  for (int k = 0; k < ns; ++k) {
    const V x = C::load(val + static_cast<std::size_t>(L) * sa[k]);
    const V y = C::load(val + static_cast<std::size_t>(L) * sb[k]);
    V r;
    const int ok = C::hyp(x, y, r);
    R *o = node + static_cast<std::size_t>(L) * k;
    C::store(o, r);
    if (ok != (1 << L) - 1) {
      alignas(32) R xs[L], ys[L];
      C::store(xs, x);
      C::store(ys, y);
      for (int j = 0; j < L; ++j)
        if (!(ok >> j & 1))
          o[j] = sb[k] == nin ? fabs_(xs[j]) : rtraits<R>::hypot(xs[j], ys[j]);
    }
  }
  for (int j = 0; j < L; ++j) out[j] = node[static_cast<std::size_t>(L) * (ns - 1) + j];
}

// Below this length the recursion is as fast.
constexpr int kLanesFrom = 16;
}  // namespace

template <class W>
real_t<W> nrmf(const int &n, const W *x) {
  using R = real_t<W>;
  if (n < 0) return -R(0);
  if (n == 0) return R(0);
  if constexpr (std::is_same_v<R, float> || std::is_same_v<R, double>) {
    if (n >= kLanesFrom) {
      // One plan per length and thread, kept for the next call (a solver
      // takes every norm of a run with the same length).
      thread_local Plan plan;
      thread_local std::vector<R> vals;
      try {
        if (plan.n != n || plan.cx != is_complex_v<W>) plan = make_plan(n, is_complex_v<W>);
        return nrm_lanes<W>(plan, x, vals);
      } catch (const std::bad_alloc &) {
        plan = Plan();
      }
    }
  }
  return nrm(n, x);
}

template <class W>
void nrmf_cols(int n, int k, const W *const *cols, real_t<W> *out) {
  using R = real_t<W>;
  if constexpr (std::is_same_v<R, float> || std::is_same_v<R, double>) {
    if (n >= kLanesFrom && k >= 2) {
      thread_local Plan plan;
      thread_local Slots slots;
      thread_local SlotBuf<R> buf;
      try {
        if (plan.n != n || plan.cx != is_complex_v<W>) plan = make_plan(n, is_complex_v<W>);
        if (slots.n != n || slots.cx != is_complex_v<W>) make_slots(plan, slots);
        // Groups of as many columns as the lanes hold (binary32: eight, or
        // four when no more are left); a last group of fewer columns
        // repeats its last one.
        for (int j0 = 0; j0 < k;) {
          constexpr int wide = std::is_same_v<R, float> ? 8 : 4;
          const int lw = k - j0 > 4 ? wide : 4;
          const R *in[8];
          R o[8];
          for (int j = 0; j < lw; ++j)
            in[j] = reinterpret_cast<const R *>(cols[j0 + j < k ? j0 + j : k - 1]);
          if (lw == 8) {
            if constexpr (std::is_same_v<R, float>) nrm_colsL<R, 8>(plan, slots, in, o, buf);
          } else {
            nrm_colsL<R, 4>(plan, slots, in, o, buf);
          }
          for (int j = 0; j < lw && j0 + j < k; ++j) out[j0 + j] = o[j];
          j0 += lw;
        }
        return;
      } catch (const std::bad_alloc &) {
        plan = Plan();
        slots = Slots();
      }
    }
  }
  for (int j = 0; j < k; ++j) out[j] = nrmf<W>(n, cols[j]);
}

template <class W>
void cnrmf(const int &m, const int &n, const W *g, const int &ldg,
           real_t<W> *sv, const int *ix, int &info) {
  using R = real_t<W>;
  info = (ldg < m) ? -4 : 0;
  if (n < 0) info = -2;
  if (m < 0) info = -1;
  if (info < 0) return;
  const R h = rtraits<R>::huge();
  // The norms in groups of columns; the finiteness tests in order.
  constexpr int kg = 64;
  const W *cols[kg];
  for (int k0 = 0; k0 < n; k0 += kg) {
    const int nk = n - k0 < kg ? n - k0 : kg;
    for (int j = 0; j < nk; ++j) cols[j] = g + at(0, ix[k0 + j] - 1, ldg);
    nrmf_cols<W>(m, nk, cols, sv + k0);
  }
  for (int k = 0; k < n; ++k)
    if (!(sv[k] <= h)) info = k + 1;
}

#define QZT_NRMF_INSTANTIATE(NAME, W)                               \
  template real_t<W> nrmf<W>(const int &, const W *);               \
  template void nrmf_cols<W>(int, int, const W *const *, real_t<W> *);
QZT_NRMF_ENTRIES(QZT_NRMF_INSTANTIATE)
#define QZT_CNRMF_INSTANTIATE(NAME, W)                                                  \
  template void cnrmf<W>(const int &, const int &, const W *, const int &, real_t<W> *, \
                         const int *, int &);
QZT_CNRMF_ENTRIES(QZT_CNRMF_INSTANTIATE)

}  // namespace osj

#define QZT_NRMF_DEFINE(NAME, W) \
  extern "C" QZT_NRMF_SIGNATURE(NAME, W) { return osj::nrmf<W>(*n, x); }
QZT_NRMF_ENTRIES(QZT_NRMF_DEFINE)
#define QZT_CNRMF_DEFINE(NAME, W) \
  extern "C" QZT_CNRMF_SIGNATURE(NAME, W) { osj::cnrmf<W>(*m, *n, g, *ldg, sv, ix, *info); }
QZT_CNRMF_ENTRIES(QZT_CNRMF_DEFINE)
