// genusage.h: usage lines that several generator families print alike.
#ifndef GEN_GENUSAGE_H
#define GEN_GENUSAGE_H

#include <string_view>
#include <vector>

namespace gen_common {

// Lines 2 to 12 of the usage block of the generators whose command line is
// LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ] (eigenproblem, hyperbolic SVD).
inline const std::vector<std::string_view> &lambda_usage() {
  static const std::vector<std::string_view> lines = {
      ">> COMMAND LINE (INPUT) ARGUMENTS <<",
      "LAMBDA  : \\Lambda_A; 1, 2, 3, or FILENAME",
      "IDIST123: 1 [uniform (0,1)], 2 [uniform(-1,1)], or 3 [normal(0,1)]",
      "FILENAME: LAMBDA.txt: max 252 chars, >= N lines [each line = one real value]",
      "SEEDIX  : index of hard-coded pRNG seed (see seedix); 1 or 2",
      "N       : order of the output matrix: > 0",
      "FILE    : output file name prefix: max 252 chars",
      "LAMBDA  ; LAMBDA_PARAMS if LAMBDA is IDIST123",
      " EPS    : \\lambda'_i survives iff |\\lambda'_i| > EPS",
      " SCALE  : final \\lambda_i = \\lambda'_i * SCALE",
      "<< OUTPUT DATASETS >>",
  };
  return lines;
}

}  // namespace gen_common

#endif  // GEN_GENUSAGE_H
