// td_util.h: helpers of the generator and checker tests: the test support's
// scratch folder with the arguments of a run given as one text, binary128
// lists, and LAPACK's double-precision eigenvalue and SVD routines as
// references.
#ifndef TD_TEST_UTIL_H
#define TD_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lapack64.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace tdt {

using qt::RunResult;

// A scratch folder whose runs take their arguments as one text, split as sh
// splits words ('' an empty argument).
class Scratch : public qt::Scratch {
 public:
  using qt::Scratch::Scratch;
  RunResult run(const std::string &prog, std::string_view args) const {
    return qt::Scratch::run(prog, qt::words(args));
  }
};
using i64 = std::int64_t;
using quad = __float128;


// Eigenvalues of the symmetric n x n matrix a, ascending.
inline std::vector<double> sym_eigenvalues(std::vector<double> a, i64 n) {
  std::vector<double> w(n);
  i64 lwork = 64 * n, info = 0;
  std::vector<double> work(lwork);
  dsyev_("N", "L", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return w;
}

// Singular values of the m x n matrix a, descending.
inline std::vector<double> singular_values(std::vector<double> a, i64 m, i64 n) {
  std::vector<double> s(n);
  i64 lwork = 16 * (m + n), info = 0, one = 1;
  std::vector<double> work(lwork);
  double dummy = 0;
  dgesvd_("N", "N", &m, &n, a.data(), &m, s.data(), &dummy, &one, &dummy, &one, work.data(),
          &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return s;
}

// The bytes of a binary128 value (exact: built from a binary64 one).
inline std::vector<quad> quads(std::initializer_list<double> v) {
  std::vector<quad> q;
  for (double x : v) q.push_back(x);
  return q;
}

// stderr without the trailing line end.
inline std::string err_text(const RunResult &r) {
  std::string e = r.err;
  while (!e.empty() && e.back() == '\n') e.pop_back();
  return e;
}

}  // namespace tdt

#endif  // TD_TEST_UTIL_H
