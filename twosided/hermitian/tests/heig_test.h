// heig_test.h: fixtures and references of the Hermitian Jacobi tests:
// random Hermitian matrices (with an exactly zero imaginary diagonal), the
// unitarity and residual of an eigendecomposition evaluated in binary128
// independently of the driver, reference eigenvalues by binary128 Jacobi
// sweeps, and the number layouts from MPFR's digits.
#ifndef HEIG_TEST_H
#define HEIG_TEST_H

#include <quadmath.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "q128.h"
#include "qzt/cx.h"
#include "qzt/testing/oracle.h"

namespace ht {

using quad = __float128;
template <class R> using C = qzt::cx<R>;

inline std::size_t at(int i, int j, int ld) {
  return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(ld);
}

// A full Hermitian n x n matrix (both triangles), parts uniform in [-1, 1).
template <class R> std::vector<C<R>> random_hermitian(int n, std::uint64_t seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<C<R>> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    a[at(j, j, n)] = {R(u(g)), R(0)};
    for (int i = 0; i < j; ++i) {
      const C<R> z{R(u(g)), R(u(g))};
      a[at(i, j, n)] = z;
      a[at(j, i, n)] = {z.re, -z.im};
    }
  }
  return a;
}

// A full Hermitian matrix of small integer parts, full of ties: equal
// moduli (also (3,4) against (5,0)), equal and signed-zero diagonal entries.
template <class R> std::vector<C<R>> tie_hermitian(int n, std::uint64_t seed) {
  static const C<R> off[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {1, 1}, {-1, 1}, {2, 0}, {0, -2},
                             {3, 4}, {5, 0}, {0, -5}, {-4, 3}, {1, -1}, {0, 0}, {2, 0}, {-2, 0}};
  static const R dg[] = {R(0), -R(0), R(1), R(-1), R(2), R(5), R(0), R(1)};
  std::mt19937_64 g(seed);
  std::vector<C<R>> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    a[at(j, j, n)] = {dg[g() % 8], R(0)};
    for (int i = 0; i < j; ++i) {
      const C<R> z = off[g() % 16];
      a[at(i, j, n)] = z;
      a[at(j, i, n)] = {z.re, -z.im};
    }
  }
  return a;
}

inline quad qabs2(quad re, quad im) { return re * re + im * im; }

// max |(U^H U - I)(i,j)| in binary128.
template <class R> quad unitarity(int n, const C<R> *u, int ldu) {
  quad worst = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      quad re = i == j ? -1 : 0, im = 0;
      for (int k = 0; k < n; ++k) {
        const C<R> x = u[at(k, i, ldu)], y = u[at(k, j, ldu)];
        re += quad(x.re) * y.re + quad(x.im) * y.im;
        im += quad(x.re) * y.im - quad(x.im) * y.re;
      }
      const quad e = sqrtq(qabs2(re, im));
      worst = e > worst ? e : worst;
    }
  return worst;
}

// ||A U - U diag(lam)||_F / ||A||_F in binary128, A a full Hermitian n x n
// matrix (leading dimension n), lam exact (binary128) eigenvalues.
template <class R>
quad residual(int n, const C<R> *a, const C<R> *u, const std::vector<quad> &lam) {
  quad num = 0, den = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      den += qabs2(a[at(i, j, n)].re, a[at(i, j, n)].im);
      quad re = -quad(u[at(i, j, n)].re) * lam[j], im = -quad(u[at(i, j, n)].im) * lam[j];
      for (int k = 0; k < n; ++k) {
        const C<R> x = a[at(i, k, n)], y = u[at(k, j, n)];
        re += quad(x.re) * y.re - quad(x.im) * y.im;
        im += quad(x.re) * y.im + quad(x.im) * y.re;
      }
      num += qabs2(re, im);
    }
  return den == 0 ? sqrtq(num) : sqrtq(num / den);
}

// ||A||_F of a full n x n matrix, in binary128.
template <class R> quad frobenius(int n, const C<R> *a) {
  quad s = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n) * n; ++k) s += qabs2(a[k].re, a[k].im);
  return sqrtq(s);
}

// The eigenvalues of a full Hermitian n x n matrix (leading dimension n),
// from the largest down, by cyclic Jacobi sweeps in binary128 (crmath's
// value type, faster than the platform's operators) until every
// off-diagonal entry is below 2^-120 ||A||_F: a reference far more
// accurate than the binary64 and binary32 solvers under test.
template <class R> std::vector<quad> reference_eigenvalues(int n, const C<R> *a0) {
  using Q = crq::q128;
  const Q zero(0.0), one(1.0), two(2.0);
  auto sqrt = [](Q x) { return cr_sqrtq(x); };
  auto abs = [zero](Q x) { return x < zero ? -x : x; };
  std::vector<Q> re(static_cast<std::size_t>(n) * n), im(re.size());
  for (std::size_t k = 0; k < re.size(); ++k) re[k] = Q(a0[k].re), im[k] = Q(a0[k].im);
  const Q small = Q(frobenius(n, a0) * quad(0x1p-120));
  for (int sweep = 0; sweep < 60; ++sweep) {
    bool rotated = false;
    for (int q = 1; q < n; ++q)
      for (int p = 0; p < q; ++p) {
        const Q br = re[at(p, q, n)], bi = im[at(p, q, n)], b = sqrt(br * br + bi * bi);
        if (!(b > small)) continue;
        rotated = true;
        // V = [[c, s w], [-s conj(w), c]] on columns p and q, w = b/|b|,
        // t = s/c the root of t^2 + 2 tau t - 1 = 0 of modulus at most 1.
        const Q wr = br / b, wi = bi / b;
        const Q tau = (re[at(q, q, n)] - re[at(p, p, n)]) / (two * b);
        const Q t = (tau < zero ? -one : one) / (abs(tau) + sqrt(one + tau * tau));
        const Q c = one / sqrt(one + t * t), s = t * c;
        for (int k = 0; k < n; ++k) {
          if (k == p || k == q) continue;
          const Q xr = re[at(k, p, n)], xi = im[at(k, p, n)];
          const Q yr = re[at(k, q, n)], yi = im[at(k, q, n)];
          // Column p: c x - s conj(w) y; column q: s w x + c y.
          const Q pr = c * xr - s * (wr * yr + wi * yi), pi = c * xi - s * (wr * yi - wi * yr);
          const Q qr = s * (wr * xr - wi * xi) + c * yr, qi = s * (wr * xi + wi * xr) + c * yi;
          re[at(k, p, n)] = pr, im[at(k, p, n)] = pi, re[at(p, k, n)] = pr, im[at(p, k, n)] = -pi;
          re[at(k, q, n)] = qr, im[at(k, q, n)] = qi, re[at(q, k, n)] = qr, im[at(q, k, n)] = -qi;
        }
        re[at(p, p, n)] -= t * b;
        re[at(q, q, n)] += t * b;
        re[at(p, q, n)] = im[at(p, q, n)] = re[at(q, p, n)] = im[at(q, p, n)] = zero;
      }
    if (!rotated) break;
  }
  std::vector<quad> lam(n);
  for (int i = 0; i < n; ++i) lam[i] = static_cast<quad>(re[at(i, i, n)]);
  std::sort(lam.begin(), lam.end(), [](quad x, quad y) { return x > y; });
  return lam;
}

}  // namespace ht

#endif  // HEIG_TEST_H
