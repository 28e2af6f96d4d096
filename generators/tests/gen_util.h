// gen_util.h: helpers of the generator tests: the usage block and free-form
// lines that the generators print, and the shared test support under the
// names these tests use (runs with their arguments as one text, binary128
// lists, LAPACK's eigenvalues and singular values as references).
#ifndef GEN_TEST_UTIL_H
#define GEN_TEST_UTIL_H

#include <cstdint>
#include <string>

#include "qzt/testing/lapack.h"
#include "qzt/testing/matrix.h"
#include "qzt/testing/textrun.h"

namespace gent {

using i64 = std::int64_t;
using quad = __float128;
using Scratch = qt::TextScratch;
using qt::ErrCase;
using qt::expect_errors;
using qt::quads;
using qt::RunResult;
using qt::singular_values;
using qt::sym_eigenvalues;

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

}  // namespace gent

#endif  // GEN_TEST_UTIL_H
