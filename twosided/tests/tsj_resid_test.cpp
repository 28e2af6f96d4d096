// The higher-precision multiply of the residual check (?MMMSQ, every named
// member) against its definition evaluated one MPFR operation at a time:
// C(k,i) takes its terms in the order j = 1..P, each by one fused
// multiply-add; the shapes and the calls that change nothing.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "mmmsq.h"
#include "qzt/testing/oracle.h"

namespace {

using qzt::cx;
using quad = __float128;

// C + A B by the definition: per entry the terms j = 1..P in order, each a
// rounded fused multiply-add (complex: the term -Im a Im b, respectively
// Im a Re b, first).
template <class R>
void ref(int p, int q, const std::vector<R> &a, const std::vector<R> &b, std::vector<R> &c) {
  qt::Op<R> o;
  for (int i = 0; i < q; ++i)
    for (int k = 0; k < q; ++k)
      for (int j = 0; j < p; ++j) c[k + i * q] = o.fma(a[k + j * q], b[j + i * p], c[k + i * q]);
}
template <class R>
void ref(int p, int q, const std::vector<cx<R>> &a, const std::vector<cx<R>> &b,
         std::vector<cx<R>> &c) {
  qt::Op<R> o;
  for (int i = 0; i < q; ++i)
    for (int k = 0; k < q; ++k)
      for (int j = 0; j < p; ++j) {
        const cx<R> x = a[k + j * q], y = b[j + i * p];
        cx<R> &z = c[k + i * q];
        z = {o.fma(x.re, y.re, o.fma(-x.im, y.im, z.re)), o.fma(x.re, y.im, o.fma(x.im, y.re, z.im))};
      }
}

template <class W> std::vector<W> draw(std::size_t n, std::mt19937_64 &g) {
  std::vector<W> v(n);
  for (W &x : v) x = qt::random_in<W>(g, -3, 3);
  return v;
}

template <class W> bool same(const std::vector<W> &x, const std::vector<W> &y) {
  if (x.size() != y.size()) return false;
  for (std::size_t k = 0; k < x.size(); ++k)
    if (!qt::same(x[k], y[k])) return false;
  return true;
}

// One member: Q x P times P x Q added to C, twice (the second call adds the
// product again), for P below, equal to and above Q; Q = 0 touches nothing
// and P = 0 leaves C as it was.
template <class W, class F> void check(F member) {
  std::mt19937_64 g(31);
  for (const auto &[p, q] : {std::pair{3, 5}, std::pair{5, 5}, std::pair{7, 4}, std::pair{1, 1}}) {
    const std::vector<W> a = draw<W>(static_cast<std::size_t>(q) * p, g),
                         b = draw<W>(static_cast<std::size_t>(p) * q, g);
    std::vector<W> c = draw<W>(static_cast<std::size_t>(q) * q, g), want = c;
    for (int call = 0; call < 2; ++call) {
      member(&p, &q, a.data(), &q, b.data(), &p, c.data(), &q);
      ref(p, q, a, b, want);
      EXPECT_TRUE(same(c, want)) << p << " " << q << " call " << call;
    }
  }
  const std::vector<W> a = draw<W>(4, g), b = draw<W>(4, g), c0 = draw<W>(4, g);
  std::vector<W> c = c0;
  const int ld = 2;
  for (const auto &[p, q] : {std::pair{2, 0}, std::pair{2, -1}, std::pair{0, 2}, std::pair{-3, 2}}) {
    member(&p, &q, a.data(), &ld, b.data(), &ld, c.data(), &ld);
    EXPECT_TRUE(same(c, c0)) << p << " " << q;
  }
}

TEST(TsjMmmsq, EveryMemberFollowsTheDefinition) {
  check<double>(DMMMSQ);
  check<quad>(XMMMSQ);
  check<quad>(QMMMSQ);
  check<cx<double>>(ZMMMSQ);
  check<cx<quad>>(WMMMSQ);
  check<cx<quad>>(YMMMSQ);
}

}  // namespace
