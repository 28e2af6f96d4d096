// READCL of the eigenproblem and hyperbolic-SVD generators: see readcl.h.
#include "readcl.h"

#include "seeds.h"
#include "genlam.h"

namespace gen_eig {

template <class R>
void READCL(const gen_common::GenFrame &FR, std::string &LAMBDA, i64 &SEEDIX, i64 &N,
            std::string &FILE, i64 &IDIST, R &EPS, R &SCALE, i64 &INFO) {
  // The outputs all get a value before the first return, so a caller that sees an error still
  // holds defined zeros and blanks.
  SEEDIX = N = IDIST = INFO = 0;
  EPS = SCALE = 0;
  LAMBDA.assign(FR.textlen(), ' ');
  FILE.assign(FR.textlen(), ' ');
  if (FR.too_few(4)) {
    INFO = 1;
    return;
  }
  if (!FR.fetch(1, LAMBDA)) {
    INFO = -1;
    return;
  }
  // IDIST 0 means that LAMBDA is not one of the distribution codes; lambda_start then hands its
  // text to txtlam instead of drawing a spectrum.
  IDIST = gen_common::GenFrame::code_of(LAMBDA, "123");
  // The chain stops at the first bad argument, and within a test the range check runs only on a
  // fetched value. With IDIST 0 it ends before EPS and SCALE, which stay 0.
  if (!FR.fetch_int(2, SEEDIX) || SEEDIX < 1) INFO = -2;
  else if (!FR.fetch_int(3, N) || N < 1) INFO = -3;
  else if (!FR.fetch(4, FILE)) INFO = -4;
  else if (IDIST == 0) INFO = 0;
  else if (!FR.fetch_real(5, EPS) || gen_common::eps_refused(IDIST, EPS)) INFO = -5;
  else if (!FR.fetch_real(6, SCALE) || gen_common::scale_refused(SCALE, false)) INFO = -6;
}

template <class R>
gen_common::Array<R> lambda_start(const gen_common::GenFrame &FR, i64 &N, std::string &FILE,
                                  i64 *ISEED) {
  using gen_common::Step;
  std::string LAMBDA;
  i64 SEEDIX, IDIST, INFO;
  R EPS, SCALE;
  READCL<R>(FR, LAMBDA, SEEDIX, N, FILE, IDIST, EPS, SCALE, INFO);
  if (INFO != 0) FR.stop(Step::readcl, INFO, "READCL");
  // READCL only checked SEEDIX >= 1, so 3 gets this far and is refused here with -1. The seed must
  // be in place before genlam, which draws from it; the txtlam branch leaves it as set here.
  gen_common::SEEDIX(SEEDIX, ISEED, INFO);
  if (INFO != 0) FR.stop(Step::seed, INFO, "SEEDIX");
  auto lambda = gen_common::zeroed<R>(N, "LAMBDA");
  i64 npos = 0;
  if (IDIST != 0)
    gen_common::genlam<R>(N, ISEED, IDIST, EPS, SCALE, lambda.get(), npos, INFO);
  else
    gen_common::txtlam<R>(LAMBDA, N, lambda.get(), npos, INFO);
  if (INFO != 0) FR.stop(Step::spectrum, INFO, "LAMBDA");
  return lambda;
}

// R is the real type of the eigenvalues, so float and double also serve the complex programs.
template gen_common::Array<float> lambda_start<float>(const gen_common::GenFrame &, i64 &,
                                                      std::string &, i64 *);
template gen_common::Array<double> lambda_start<double>(const gen_common::GenFrame &, i64 &,
                                                        std::string &, i64 *);
template void READCL<float>(const gen_common::GenFrame &, std::string &, i64 &, i64 &,
                            std::string &, i64 &, float &, float &, i64 &);
template void READCL<double>(const gen_common::GenFrame &, std::string &, i64 &, i64 &,
                             std::string &, i64 &, double &, double &, i64 &);

}  // namespace gen_eig
