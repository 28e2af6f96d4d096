// kg_test.h: helpers of the zkgrun tests: complex binary128 2x2 and N x N
// arithmetic (plain formulas, independent of the solver) and bit tests.
#ifndef KG_TEST_H
#define KG_TEST_H

#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "zkg.h"

namespace kgt {

using zkg::i32;
using zkg::zc;
using quad = __float128;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kEps = 0x1p-53;  // half an ulp of 1

struct qc {
  // The zero defaults matter: mul accumulates into a fresh QM and diag fills only its diagonal.
  quad re = 0, im = 0;
};
inline qc operator+(qc a, qc b) { return {a.re + b.re, a.im + b.im}; }
inline qc operator-(qc a, qc b) { return {a.re - b.re, a.im - b.im}; }
inline qc operator*(qc a, qc b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline qc conj(qc a) { return {a.re, -a.im}; }
// Widening double to binary128 is exact, so a comparison starts from the very values the solver
// stored.
inline qc toq(zc z) { return {z.re, z.im}; }
inline quad qabs2(qc a) { return a.re * a.re + a.im * a.im; }

// Column-major complex binary128 matrix.
struct QM {
  int n = 0;
  std::vector<qc> a;
  explicit QM(int n_ = 0) : n(n_), a(static_cast<std::size_t>(n_) * n_) {}
  // Indices count from 0 and are not checked: with n = 3, element (1, 2) is a[2 * 3 + 1] = a[7].
  qc &operator()(int i, int j) { return a[static_cast<std::size_t>(j) * n + i]; }
  qc operator()(int i, int j) const { return a[static_cast<std::size_t>(j) * n + i]; }
  // Reads n * n consecutive elements, so the source's leading dimension must equal n.
  static QM from(const zc *z, int n) {
    QM m(n);
    for (std::size_t k = 0; k < m.a.size(); ++k) m.a[k] = toq(z[k]);
    return m;
  }
};

// Both factors must be square and of the same order, since only x.n sets the loop bounds.
inline QM mul(const QM &x, const QM &y) {
  QM z(x.n);
  for (int j = 0; j < x.n; ++j)
    for (int k = 0; k < x.n; ++k) {
      const qc b = y(k, j);
      for (int i = 0; i < x.n; ++i) z(i, j) = z(i, j) + x(i, k) * b;
    }
  return z;
}
inline QM adj(const QM &x) {
  QM t(x.n);
  for (int j = 0; j < x.n; ++j)
    for (int i = 0; i < x.n; ++i) t(j, i) = conj(x(i, j));
  return t;
}
inline QM diag(const std::vector<quad> &d) {
  QM m(static_cast<int>(d.size()));
  for (int i = 0; i < m.n; ++i) m(i, i) = {d[i], 0};
  return m;
}
inline quad fro(const QM &x) {
  quad s = 0;
  for (const qc &v : x.a) s += qabs2(v);
  return sqrtq(s);
}
// The loop runs over x's elements, so y must have at least as many.
inline quad fro_diff(const QM &x, const QM &y) {
  quad s = 0;
  for (std::size_t k = 0; k < x.a.size(); ++k) s += qabs2(x.a[k] - y.a[k]);
  return sqrtq(s);
}

// Comparing patterns tells -0.0 from 0.0, which == treats as equal, and lets NaN payloads be
// checked although a NaN never equals itself.
inline std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, 8);
  return b;
}

}  // namespace kgt

#endif  // KG_TEST_H
