// Singular values of the SVD generators.
//
//   SGENSV(N, ISEED, IDIST, EPS, SCALE, SIGMA, INFO), DGENSV (binary64)
//     N values |x| of x = SLARND (DLARND)(IDIST) that are above EPS, in the
//     order drawn, times SCALE.  INFO: 0; -1 N < 0; -2 bad seed; -3 IDIST not
//     1 or 3; -4 EPS refused; -5 SCALE refused (not above 0, not finite);
//     i > 0 when value i could not be made (2^31 draws in a row below EPS,
//     or not finite after SCALE).
//   STXTSV(FN, N, SIGMA, INFO), DTXTSV: N values from the spectrum text file
//     FN (trailing blanks dropped).  INFO: 0; -1 no such file; -2 N < 0;
//     i > 0 value i is not above 0 or not finite (reading stops there).
#ifndef TMKSING_GENSV_H
#define TMKSING_GENSV_H

#include <string_view>

#include "gentypes.h"

namespace gen_svd {

using gen_common::i64;

template <class R>
void gensv(i64 n, i64 *iseed, i64 idist, R eps, R scale, R *sigma, i64 &info,
           std::uint64_t limit);
template <class R>
void txtsv(std::string_view fn, i64 n, R *sigma, i64 &info);

void SGENSV(const i64 &N, i64 *ISEED, const i64 &IDIST, const float &EPS, const float &SCALE,
            float *SIGMA, i64 &INFO);
void DGENSV(const i64 &N, i64 *ISEED, const i64 &IDIST, const double &EPS, const double &SCALE,
            double *SIGMA, i64 &INFO);
void STXTSV(std::string_view FN, const i64 &N, float *SIGMA, i64 &INFO);
void DTXTSV(std::string_view FN, const i64 &N, double *SIGMA, i64 &INFO);

}  // namespace gen_svd

#endif  // TMKSING_GENSV_H
