// genlam.h: random spectra and spectrum text files of the generators.
//
//   DGENLAM(N, ISEED, IDIST, EPS, SCALE, LAMBDA, NPOS, INFO)    binary64
//   SGENLAM (the same list in binary32)
//     N      in      number of values
//     ISEED  in/out  seed of LAPACK's test-matrix generator
//     IDIST  in      1 uniform (0,1), 2 uniform (-1,1), 3 normal (0,1)
//     EPS    in      a draw survives when its magnitude is above EPS
//     SCALE  in      factor applied to every survivor (not when it is 1)
//     LAMBDA out     the N survivors in the order drawn, times SCALE
//     NPOS   out     survivors above 0, counted before SCALE
//     INFO   out     0; -1 N < 0; -2 bad seed; -3 bad IDIST; -4 EPS
//                    refused; -5 SCALE refused; i > 0 when value i could
//                    not be made: 2^31 draws in a row without a survivor,
//                    or not finite after SCALE
//   DTXTLAM(FN, N, LAMBDA, NPOS, INFO), STXTLAM: N values from the spectrum
//     text file FN (trailing blanks dropped), one per line; INFO -1 no such
//     file, -2 N < 0, i > 0 value i is not finite (reading stops there).
//     A file that cannot be opened, ends early or holds a non-number is a
//     run-time error.
//
// EPS is refused when it is below 0 (an ordered comparison: a NaN raises the
// invalid flag), not finite, or at least 1 for the uniform codes 1 and 2, on
// which no draw could survive.  SCALE is refused when it is 0 (or, where the
// caller asks for a positive one, not above 0) or not finite.
#ifndef GEN_SPECTRA_H
#define GEN_SPECTRA_H

#include <memory>
#include <string_view>

#include "gentypes.h"

namespace rt {
class TextReader;
}

namespace gen_common {

// DLARND for binary64, SLARND for binary32.
template <class R>
R larnd(i64 idist, i64 *iseed);

// Consecutive rejected draws after which a random spectrum gives up.
inline constexpr std::uint64_t kDrawLimit = std::uint64_t(1) << 31;

// Draws x = LARND(idist) (its magnitude when `magnitude`) until |x| > eps;
// false when `limit` draws in a row were rejected (x then holds the last).
template <class R>
bool draw_above(i64 idist, i64 *iseed, R eps, bool magnitude, R &x, std::uint64_t limit);

// The refusals of EPS and SCALE shared by every argument reader and random
// spectrum routine (see above).
template <class R>
bool eps_refused(i64 idist, R eps);
template <class R>
bool scale_refused(R scale, bool positive);

// The bodies, with the draw limit as a parameter for the tests.
template <class R>
void genlam(i64 n, i64 *iseed, i64 idist, R eps, R scale, R *lambda, i64 &npos, i64 &info,
            std::uint64_t limit = kDrawLimit);
template <class R>
void txtlam(std::string_view fn, i64 n, R *lambda, i64 &npos, i64 &info);

// The checks and the open of every spectrum text file reader: INFO -1 when
// no file FN (trailing blanks dropped) exists, else -2 for N < 0, and no
// reader; else INFO 0 and the file opened for reading value by value (a
// failed open is a run-time error).
std::unique_ptr<rt::TextReader> txtopen(std::string_view fn, i64 n, i64 &info);

// The spectrum text file reader shared with the SVD family: N values of R
// from FN; INFO -1 no such file, -2 N < 0, i > 0 the first value that is not
// finite (or, when `positive`, not above 0), where reading stops.
template <class R>
void txtread(std::string_view fn, i64 n, R *v, bool positive, i64 &info);
// v(1..n) times scale unless scale is 1; INFO i > 0 for the first product
// that is not finite, else unchanged.
template <class R>
void scale_values(i64 n, R scale, R *v, i64 &info);

void DGENLAM(const i64 &N, i64 *ISEED, const i64 &IDIST, const double &EPS, const double &SCALE,
             double *LAMBDA, i64 &NPOS, i64 &INFO);
void SGENLAM(const i64 &N, i64 *ISEED, const i64 &IDIST, const float &EPS, const float &SCALE,
             float *LAMBDA, i64 &NPOS, i64 &INFO);
void DTXTLAM(std::string_view FN, const i64 &N, double *LAMBDA, i64 &NPOS, i64 &INFO);
void STXTLAM(std::string_view FN, const i64 &N, float *LAMBDA, i64 &NPOS, i64 &INFO);

}  // namespace gen_common

#endif  // GEN_SPECTRA_H
