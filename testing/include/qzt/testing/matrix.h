// matrix.h: binary128 test matrices built with plain binary128 arithmetic,
// independently of the solvers they check: a small deterministic generator,
// column-major matrices, random orthogonal and J-orthogonal matrices, and
// matrices with a known SVD (hyperbolic SVD for a signature J), rounded to
// the working types as the programs store them; lists of binary128 values.
#ifndef QZT_TESTING_MATRIX_H
#define QZT_TESTING_MATRIX_H

#include <quadmath.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qt {

using quad = __float128;

// A small deterministic generator of the tests' own (64-bit LCG), uniform on
// [-1, 1) in binary128.
class Lcg {
 public:
  explicit Lcg(std::uint64_t s) : x_(s * 2862933555777941757ULL + 3037000493ULL) {}
  quad uni() {
    x_ = x_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<quad>(static_cast<std::int64_t>(x_ >> 11)) * 0x1p-52Q - 1;
  }

 private:
  std::uint64_t x_;
};

// Column-major binary128 matrix.
struct QMat {
  int m = 0, n = 0;
  std::vector<quad> a;
  QMat(int m_, int n_) : m(m_), n(n_), a(static_cast<std::size_t>(m_) * n_, 0) {}
  quad &operator()(int i, int j) { return a[static_cast<std::size_t>(j) * m + i]; }
  quad operator()(int i, int j) const { return a[static_cast<std::size_t>(j) * m + i]; }
};

inline QMat identity(int n) {
  QMat e(n, n);
  for (int i = 0; i < n; ++i) e(i, i) = 1;
  return e;
}

// A random orthogonal n x n matrix: the product of n Householder reflections
// with random vectors, applied to the identity in binary128.
inline QMat orthogonal(int n, Lcg &g) {
  QMat q = identity(n);
  std::vector<quad> v(n);
  for (int k = 0; k < n; ++k) {
    quad nn = 0;
    for (int i = 0; i < n; ++i) {
      v[i] = g.uni();
      nn += v[i] * v[i];
    }
    for (int j = 0; j < n; ++j) {  // q(:,j) -= 2 v (v^T q(:,j)) / (v^T v)
      quad d = 0;
      for (int i = 0; i < n; ++i) d += v[i] * q(i, j);
      const quad f = 2 * d / nn;
      for (int i = 0; i < n; ++i) q(i, j) -= f * v[i];
    }
  }
  return q;
}

inline QMat mul(const QMat &x, const QMat &y) {
  QMat z(x.m, y.n);
  for (int j = 0; j < y.n; ++j)
    for (int k = 0; k < x.n; ++k) {
      const quad b = y(k, j);
      for (int i = 0; i < x.m; ++i) z(i, j) += x(i, k) * b;
    }
  return z;
}

inline QMat transpose(const QMat &x) {
  QMat t(x.n, x.m);
  for (int j = 0; j < x.n; ++j)
    for (int i = 0; i < x.m; ++i) t(j, i) = x(i, j);
  return t;
}

// G = U(:, 1:n) * diag(s) * W with U an orthogonal m x m matrix.
inline QMat usw(const QMat &u, const std::vector<quad> &s, const QMat &w) {
  const int n = static_cast<int>(s.size());
  QMat us(u.m, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < u.m; ++i) us(i, j) = u(i, j) * s[j];
  return mul(us, w);
}

// A J-orthogonal n x n matrix (V^T J V = J, J = diag(+I_jpos, -I)): a product
// of hyperbolic rotations across the two blocks and trigonometric rotations
// within them, with moderate angles.
inline QMat j_orthogonal(int n, int jpos, Lcg &g, int nrot) {
  QMat v = identity(n);
  for (int r = 0; r < nrot; ++r) {
    int p = static_cast<int>((g.uni() + 1) / 2 * n), q = static_cast<int>((g.uni() + 1) / 2 * n);
    p = std::min(p, n - 1);
    q = std::min(q, n - 1);
    if (p == q) continue;
    if (p > q) std::swap(p, q);
    const bool hyp = p < jpos && jpos <= q;
    const quad t = g.uni() * (hyp ? 0.6Q : 1.0Q);
    quad c, s;
    if (hyp) {
      c = 1 / sqrtq(1 - t * t);
      s = t * c;
    } else {
      c = 1 / sqrtq(1 + t * t);
      s = t * c;
    }
    for (int i = 0; i < n; ++i) {  // columns p, q of v times the 2x2 block
      const quad x = v(i, p), y = v(i, q);
      if (hyp) {
        v(i, p) = c * x + s * y;
        v(i, q) = s * x + c * y;
      } else {
        v(i, p) = c * x - s * y;
        v(i, q) = s * x + c * y;
      }
    }
  }
  return v;
}

// A test matrix in binary128, real part and (for complex data) imaginary part.
struct Input {
  QMat re, im;
  std::vector<quad> s;  // the known values, per block (+ then -), or empty
};

// G = U diag(s) W, W = V^T (trigonometric) or W = J V^T J = V^-1 for a
// J-orthogonal V; complex data: rows and columns multiplied by phases.
inline Input known(int m, int n, int jpos, bool cplx, std::uint64_t start, quad smax) {
  Lcg g(start);
  const QMat u = orthogonal(m, g);
  std::vector<quad> s(n);
  for (int j = 0; j < n; ++j) s[j] = powq(smax, -static_cast<quad>(j) / (n > 1 ? n - 1 : 1));
  QMat w(n, n);
  if (jpos == n) {
    w = transpose(orthogonal(n, g));
  } else {
    const QMat v = j_orthogonal(n, jpos, g, 2 * n);
    w = transpose(v);  // J V^T J
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        if ((i < jpos) != (j < jpos)) w(i, j) = -w(i, j);
  }
  Input in{usw(u, s, w), QMat(m, n), s};
  if (cplx) {
    std::vector<quad> th(m), ph(n);
    for (auto &x : th) x = g.uni() * 3;
    for (auto &x : ph) x = g.uni() * 3;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        const quad a = in.re(i, j), t = th[i] + ph[j];
        in.re(i, j) = a * cosq(t);
        in.im(i, j) = a * sinq(t);
      }
  }
  return in;
}

template <class R>
inline std::vector<R> round_to(const QMat &g) {
  std::vector<R> r(g.a.size());
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = static_cast<R>(g.a[k]);
  return r;
}

// Interleaves real and imaginary parts: a complex matrix (re, im) as stored.
template <class R>
inline std::vector<R> round_to_cplx(const QMat &re, const QMat &im) {
  std::vector<R> r(re.a.size() * 2);
  for (std::size_t k = 0; k < re.a.size(); ++k) {
    r[2 * k] = static_cast<R>(re.a[k]);
    r[2 * k + 1] = static_cast<R>(im.a[k]);
  }
  return r;
}

// Binary128 values made from binary64 ones (exactly), as a list.
inline std::vector<quad> quads(std::initializer_list<double> v) {
  std::vector<quad> q;
  for (double x : v) q.push_back(x);
  return q;
}

// x with seven significant digits, for the messages of failed checks.
inline std::string qstr(quad x) {
  char b[64];
  quadmath_snprintf(b, sizeof b, "%.6Qe", x);
  return b;
}

}  // namespace qt

#endif  // QZT_TESTING_MATRIX_H
