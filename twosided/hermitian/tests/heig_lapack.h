// heig_lapack.h: what the Hermitian Jacobi tests take from LAPACK (64-bit
// integers): the eigenvalues of ZHEEV and CHEEV, and Hermitian matrices of
// a given spectrum from the test-matrix library's ZLATMS and CLATMS.
#ifndef HEIG_LAPACK_H
#define HEIG_LAPACK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "heig_test.h"
#include "lapack64.h"

namespace ht {

using i64 = std::int64_t;

// LAPACK's Hermitian eigensolver by element type.
inline void heev(const i64 *n, C<double> *a, double *w, C<double> *work, const i64 *lw,
                 double *rw, i64 *info) {
  zheev_("N", "U", n, a, n, w, work, lw, rw, info, 1, 1);
}
inline void heev(const i64 *n, C<float> *a, float *w, C<float> *work, const i64 *lw, float *rw,
                 i64 *info) {
  cheev_("N", "U", n, a, n, w, work, lw, rw, info, 1, 1);
}

// The eigenvalues of ZHEEV (CHEEV), ascending.
template <class R> std::vector<R> heev(i64 n, std::vector<C<R>> a) {
  std::vector<R> w(n), rw(3 * n + 3);
  const i64 lw = 4 * n + 4;
  std::vector<C<R>> work(lw);
  i64 info = 0;
  heev(&n, a.data(), w.data(), work.data(), &lw, rw.data(), &info);
  EXPECT_EQ(info, 0);
  return w;
}

inline void latms(i64 n, i64 *iseed, double *d, i64 mode, double cond, C<double> *a,
                  C<double> *work, i64 *info) {
  const double one = 1;
  const i64 band = n - 1;
  zlatms_(&n, &n, "U", iseed, "H", d, &mode, &cond, &one, &band, &band, "N", a, &n, work, info,
          1, 1, 1);
}
inline void latms(i64 n, i64 *iseed, float *d, i64 mode, double cond, C<float> *a,
                  C<float> *work, i64 *info) {
  const float one = 1, c = static_cast<float>(cond);
  const i64 band = n - 1;
  clatms_(&n, &n, "U", iseed, "H", d, &mode, &c, &one, &band, &band, "N", a, &n, work, info, 1,
          1, 1);
}

// A full Hermitian n x n matrix of the library's MODE (1: one eigenvalue 1,
// the others 1/COND; 2: one 1/COND, the others 1; 3: geometric; 4:
// arithmetic; 5: random logarithms between 1/COND and 1), each eigenvalue
// with a random sign, under a random unitary similarity (uniform entries).
template <class R> std::vector<C<R>> latms_hermitian(int n, int mode, double cond, int seed) {
  i64 iseed[4] = {seed % 4096, (7 * seed) % 4096, 11, 2 * (seed % 2048) + 1}, info = 0;
  std::vector<R> d(n);
  std::vector<C<R>> a(static_cast<std::size_t>(n) * n), work(3 * static_cast<std::size_t>(n));
  latms(n, iseed, d.data(), mode, cond, a.data(), work.data(), &info);
  EXPECT_EQ(info, 0);
  return a;
}

}  // namespace ht

#endif  // HEIG_LAPACK_H
