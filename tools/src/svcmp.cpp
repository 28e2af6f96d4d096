// svcmp.cpp: the SVD residual tables.  See svcmp.h.
#include "svcmp.h"

#include <cstdint>
#include <string>

#include "chk_common.h"
#include "dataset/sets.h"
#include "osj_types.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

namespace {

using dataset::alloc_zeroed;
using dataset::Buf;
using i64 = std::int64_t;

// u times s, both parts of a complex u: one rounded product each.
inline q128 scaled(q128 u, q128 s) { return u * s; }
inline qcx scaled(const qcx &u, q128 s) { return {u.re * s, u.im * s}; }

// c + a b, one binary128 fused multiply-add; complex: four, on the values
// before the step, the term -Im a Im b (Im a Re b) entering first.
// (crmath's exact fma, cr_fmaq's bits and flags, inline.)
[[gnu::always_inline]] inline q128 fma_step(q128 a, q128 b, q128 c) { return crq::fma(a, b, c); }
inline qcx fma_step(const qcx &a, const qcx &b, const qcx &c) {
  return {crq::fma(a.re, b.re, crq::fma(-a.im, b.im, c.re)),
          crq::fma(a.re, b.im, crq::fma(a.im, b.re, c.im))};
}

// The same step when a and b are the exact widenings of binary64 (binary32)
// values: their product is exact in binary128, so each fused multiply-add
// is the exact-product addition, cr_fmaq((Q)a, (Q)b, c) bit for bit.
[[gnu::always_inline]] inline q128 fma_step_exact(double a, double b, q128 c) { return crq::fma_dd(a, b, c); }
template <class R>
qcx fma_step_exact(const qzt::cx<R> &a, const qzt::cx<R> &b, const qcx &c) {
  return {crq::fma_dd(a.re, b.re, crq::fma_dd(-a.im, b.im, c.re)),
          crq::fma_dd(a.re, b.im, crq::fma_dd(a.im, b.re, c.im))};
}

// C(1:M,1:N) += A(1:M,1:N) B(1:N,1:N), all column-major with leading
// dimensions M, N, M: every C(i,j) takes its N terms
// C(i,j) = step(A(i,k), B(k,j), C(i,j)) in the order k = 1..N, added to what
// it held.  A is given transposed (AT, N x M, leading dimension N), so that
// an entry's factors lie side by side; four entries of a row are formed
// together, each in its own order, so that their steps overlap.
template <class A, class B, class C, class Step>
void multiply_add(i64 m, i64 n, const A *at, const B *b, C *c, Step step) {
  for (i64 i = 0; i < m; ++i) {
    const A *ai = at + i * n;
    i64 j = 0;
    for (; j + 4 <= n; j += 4) {
      const B *b0 = b + j * n, *b1 = b0 + n, *b2 = b1 + n, *b3 = b2 + n;
      C *c0 = c + i + j * m;
      C s0 = c0[0], s1 = c0[m], s2 = c0[2 * m], s3 = c0[3 * m];
      for (i64 k = 0; k < n; ++k) {
        const A a = ai[k];
        s0 = step(a, b0[k], s0);
        s1 = step(a, b1[k], s1);
        s2 = step(a, b2[k], s2);
        s3 = step(a, b3[k], s3);
      }
      c0[0] = s0, c0[m] = s1, c0[2 * m] = s2, c0[3 * m] = s3;
    }
    for (; j < n; ++j) {
      const B *bj = b + j * n;
      C s = c[i + j * m];
      for (i64 k = 0; k < n; ++k) s = step(ai[k], bj[k], s);
      c[i + j * m] = s;
    }
  }
}

// AT := A^T (no conjugation) for an M x N A.
template <class A>
void transpose(i64 m, i64 n, const A *a, A *at) {
  for (i64 k = 0; k < n; ++k)
    for (i64 i = 0; i < m; ++i) at[k + i * n] = a[i + k * m];
}

}  // namespace

template <class T>
int svcmp() {
  using R = osj::real_t<T>;
  using W = decltype(widen(T{}));
  const std::string usage = usage_line(" M N FN");
  if (rt::arg_count() != 3) rt::stop(usage);
  const std::int32_t m = rt::read_i32(number_arg(1));
  if (m < 1) rt::stop("M");
  const std::int32_t n = rt::read_i32(number_arg(2));
  if (n < 1 || n > m) rt::stop("N");
  const std::string fn = name_arg(3, "OPEN(Y)");
  const i64 M = m, N = n, mn = M * N, nn = N * N;

  const Buf<T> g = dataset::read_new_set<T>(fn, ".Y", mn, "G");
  Buf<T> zv = dataset::read_new_set<T>(fn, ".ZZ", nn, "Z");  // Z, later V
  const Buf<T> u = dataset::read_new_set<T>(fn, ".YU", mn, "U");
  const Buf<R> sigma = dataset::read_new_set<R>(fn, ".SY", N, "SIGMA");

  Buf<W> gq = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "GQ");
  Buf<W> wq = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "WQ");
  Buf<W> rq = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "RQ");
  Buf<q128> cr = alloc_zeroed<q128>(static_cast<std::uint64_t>(N), "CR");

  // ||G||_F, GQ = G.
  q128 gnorm = 0;
  for (i64 k = 0; k < mn; ++k) {
    gq[k] = widen(g[k]);
    gnorm = fold(gnorm, gq[k]);
  }
  // WQ = Z, RQ = -U Sigma.
  for (i64 k = 0; k < nn; ++k) wq[k] = widen(zv[k]);
  for (i64 j = 0; j < N; ++j) {
    const q128 s = widen(-sigma[j]);
    for (i64 i = 0; i < M; ++i) rq[i + j * M] = scaled(widen(u[i + j * M]), s);
  }
  // GQ = G - U Sigma Z.
  {
    Buf<W> rt = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "RT");
    transpose(M, N, rq.get(), rt.get());
    multiply_add(M, N, rt.get(), wq.get(), gq.get(),
                 [](const W &a, const W &b, const W &c) { return fma_step(a, b, c); });
  }
  // ||G - U Sigma Z||_F, GQ restored to G on the way.
  q128 rnorm = 0;
  for (i64 k = 0; k < mn; ++k) {
    rnorm = fold(rnorm, gq[k]);
    gq[k] = widen(g[k]);
  }
  const q128 global = relative(rnorm, gnorm);

  // V into the buffer that held Z; WQ = V.
  dataset::read_set(fn, ".YV", zv.get(), nn);
  for (i64 k = 0; k < nn; ++k) wq[k] = widen(zv[k]);
  // RQ = G V - U Sigma.  GQ and WQ hold the exact widenings of G and V,
  // whose values are taken as they are.
  {
    Buf<T> gt = alloc_zeroed<T>(static_cast<std::uint64_t>(mn), "GT");
    transpose(M, N, g.get(), gt.get());
    multiply_add(M, N, gt.get(), zv.get(), rq.get(),
                 [](const T &a, const T &b, const W &c) { return fma_step_exact(a, b, c); });
  }
  // Column residuals.
  for (i64 j = 0; j < N; ++j) {
    q128 c = 0;
    for (i64 i = 0; i < M; ++i) c = fold(c, rq[i + j * M]);
    cr[j] = relative(c, widen(sigma[j]));
  }

  write_flushed("\"j\", \"||(G*V)j - (U*\u03a3)j||_F / \u03a3j\"");
  Largest largest;
  for (i64 j = 0; j < N; ++j) {
    write_row<R>(j + 1, cr[j]);
    largest.take(cr[j], static_cast<std::int32_t>(j + 1));
  }
  write_row<R>(-largest.index, largest.value);
  write_row<R>(0, global);
  return 0;
}

template int svcmp<float>();
template int svcmp<double>();
template int svcmp<qzt::cx<float>>();
template int svcmp<qzt::cx<double>>();

}  // namespace tools
