// lapack.h: LAPACK's binary64 eigenvalues and singular values as references
// of the tests.  The 64-bit-index LAPACK: a test that includes this links
// qzt_lapack64 and has generators/common (lapack64.h) on its include path.
#ifndef QZT_TESTING_LAPACK_H
#define QZT_TESTING_LAPACK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lapack64.h"

namespace qt {

// Eigenvalues of the symmetric n x n matrix a, ascending.
inline std::vector<double> sym_eigenvalues(std::vector<double> a, std::int64_t n) {
  std::vector<double> w(n);
  std::int64_t lwork = 64 * n, info = 0;
  std::vector<double> work(lwork);
  dsyev_("N", "L", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return w;
}

// Singular values of the m x n matrix a, descending.
inline std::vector<double> singular_values(std::vector<double> a, std::int64_t m,
                                           std::int64_t n) {
  std::vector<double> s(n);
  std::int64_t lwork = 16 * (m + n), info = 0, one = 1;
  std::vector<double> work(lwork);
  double dummy = 0;
  dgesvd_("N", "N", &m, &n, a.data(), &m, s.data(), &dummy, &one, &dummy, &one, work.data(),
          &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return s;
}

}  // namespace qt

#endif  // QZT_TESTING_LAPACK_H
