// skw_fixture.h: skew-symmetric test matrices with a chosen spectrum, and
// the reference singular values of LAPACK's DGESVD (32-bit index build).
//
// A = Q B Q^T in binary128, B block diagonal with the 2 x 2 blocks
// [0 s; -s 0] (each s a pair of singular values), Q a product of random
// reflectors; then made exactly skew ((a_ij - a_ji)/2 and its negation) and
// rounded once to binary64, which keeps it exactly skew.
#ifndef SKW_FIXTURE_H
#define SKW_FIXTURE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qzt/testing/matrix.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

extern "C" void dgesvd_(const char *jobu, const char *jobvt, const std::int32_t *m,
                        const std::int32_t *n, double *a, const std::int32_t *lda, double *s,
                        double *u, const std::int32_t *ldu, double *vt, const std::int32_t *ldvt,
                        double *work, const std::int32_t *lwork, std::int32_t *info,
                        std::size_t, std::size_t);

namespace skwt {

using qt::quad;

// s holds one value per 2 x 2 block; the rank is 2 * s.size() <= n.
inline std::vector<double> skew_matrix(int n, const std::vector<quad> &s, std::uint64_t seed) {
  qt::Lcg g(seed);
  const qt::QMat q = qt::orthogonal(n, g);
  qt::QMat b(n, n);
  for (std::size_t t = 0; t < s.size(); ++t) {
    const int i = static_cast<int>(2 * t);
    b(i, i + 1) = s[t];
    b(i + 1, i) = -s[t];
  }
  const qt::QMat a = qt::mul(qt::mul(q, b), qt::transpose(q));
  std::vector<double> r(static_cast<std::size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i) {
      const double x = static_cast<double>((a(i, j) - a(j, i)) / 2);
      r[i + static_cast<std::size_t>(j) * n] = x;
      r[j + static_cast<std::size_t>(i) * n] = -x;
    }
  return r;
}

// Singular values of the n x n matrix a (leading dimension n), descending.
inline std::vector<double> singular_values(int n, std::vector<double> a) {
  std::vector<double> s(static_cast<std::size_t>(std::max(n, 1)));
  if (n == 0) return {};
  std::int32_t nn = n, lwork = -1, info = 0, one = 1;
  double wq = 0, dummy = 0;
  dgesvd_("N", "N", &nn, &nn, a.data(), &nn, s.data(), &dummy, &one, &dummy, &one, &wq, &lwork,
          &info, 1, 1);
  lwork = static_cast<std::int32_t>(wq);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  dgesvd_("N", "N", &nn, &nn, a.data(), &nn, s.data(), &dummy, &one, &dummy, &one, work.data(),
          &lwork, &info, 1, 1);
  return s;
}

}  // namespace skwt

#endif  // SKW_FIXTURE_H
