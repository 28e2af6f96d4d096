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

// A free-form line of 64-bit integers (without its line end): each value a
// blank and the digits right-aligned in 20 characters.
inline std::string free_ints(std::initializer_list<i64> v) {
  std::string line;
  for (i64 x : v) {
    const std::string d = std::to_string(x);
    line += std::string(21 - d.size(), ' ') + d;
  }
  return line;
}
inline std::string free_status(i64 v) { return free_ints({v}); }

// Lines 2 to 12 of the usage block of the generators whose command line is
// LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ], as printed.
inline const std::string kLambdaUsage =
    " >> COMMAND LINE (INPUT) ARGUMENTS <<\n"
    " LAMBDA  : \\Lambda_A; 1, 2, 3, or FILENAME\n"
    " IDIST123: 1 [uniform (0,1)], 2 [uniform(-1,1)], or 3 [normal(0,1)]\n"
    " FILENAME: LAMBDA.txt: max 252 chars, >= N lines [each line = one real value]\n"
    " SEEDIX  : index of hard-coded pRNG seed (see seedix); 1 or 2\n"
    " N       : order of the output matrix: > 0\n"
    " FILE    : output file name prefix: max 252 chars\n"
    " LAMBDA  ; LAMBDA_PARAMS if LAMBDA is IDIST123\n"
    "  EPS    : \\lambda'_i survives iff |\\lambda'_i| > EPS\n"
    "  SCALE  : final \\lambda_i = \\lambda'_i * SCALE\n"
    " << OUTPUT DATASETS >>\n";

// A run that stops: its whole standard error, exit status 0.
struct ErrCase {
  std::string prog, args, err;
};
inline void expect_errors(const Scratch &s, const std::vector<ErrCase> &cases) {
  for (const ErrCase &c : cases) {
    const RunResult r = s.run(c.prog, c.args);
    EXPECT_EQ(r.status, 0) << c.prog << " " << c.args;
    EXPECT_EQ(r.err, c.err) << c.prog << " " << c.args;
  }
}

// stderr without the trailing line end.
inline std::string err_text(const RunResult &r) {
  std::string e = r.err;
  while (!e.empty() && e.back() == '\n') e.pop_back();
  return e;
}

}  // namespace tdt

#endif  // TD_TEST_UTIL_H
